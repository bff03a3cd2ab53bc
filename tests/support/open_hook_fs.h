// A forwarding file system whose three opens meet in one place.
//
// The test file systems that change what an open does (count or fail it,
// track the file it gives, write behind the run's back first) change all
// three opens alike: `open`, `try_open` and `try_open_in` relative to a
// held directory (and `try_length_in`, which opens as try_open_in does).
// OpenHookFileSystem takes those and hands each to one hook, `open_file`, with the open as it was
// asked and a call that makes it, unchanged, on the file system beneath; every other operation
// forwards as FileSystemWrapper forwards it. A file system derived from it
// overrides `open_file` and whatever else it changes.
//
// The hook gives back an open's failure as try_open does; `open` then
// throws it. A failure that the call beneath throws (open's, or anything
// the hook lets pass) goes up unchanged.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "os/file_system_wrapper.h"

namespace testing_support {

class OpenHookFileSystem : public zenta::host::FileSystemWrapper {
public:
    using FileSystemWrapper::FileSystemWrapper;

    std::unique_ptr<zenta::host::HostFile> open(const std::string& path, zenta::host::Access access,
                                                zenta::host::Creation creation,
                                                std::uint32_t new_mode = 0666) final;
    zenta::host::Opened try_open(const std::string& path, zenta::host::Access access,
                                 zenta::host::Creation creation,
                                 std::uint32_t new_mode = 0666) final;
    zenta::host::Opened try_open_in(zenta::host::HostDir& dir, const std::string& path,
                                    zenta::host::Access access, zenta::host::Creation creation,
                                    std::uint32_t new_mode = 0666) final;
    // The open for reading it is, through try_open_in and so the hook, and
    // the length of the file that gives.
    zenta::host::Measured try_length_in(zenta::host::HostDir& dir, const std::string& path) final;

protected:
    // One open as it was asked, whichever of the three it came through.
    struct OpenRequest {
        const std::string& path;
        zenta::host::Access access;
        zenta::host::Creation creation;
        std::uint32_t new_mode;
    };
    using Beneath = std::function<zenta::host::Opened()>;

    // Every open comes here; `beneath()` makes it on the inner file system.
    // The default only does that.
    virtual zenta::host::Opened open_file(const OpenRequest& request, const Beneath& beneath);
};

}  // namespace testing_support
