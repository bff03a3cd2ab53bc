// A file system under which someone else writes to the board while a run
// works: the board's own program adding an upload to a catalogue, posting a
// message, or a sysop saving a settings file.
//
// WritesBehindFileSystem forwards every operation to the file system it
// wraps; once, just before the first operation that `at` picks, it runs
// `write` (which changes files of the board directly, behind the run's
// back) and then forwards that operation as usual; a moment with `times`
// above 1 comes again before as many picked operations. `happened()` tells
// whether the moment came.
#pragma once

#include <functional>
#include <string>

#include "os/file_system_wrapper.h"

namespace testing_support {

// An operation as the moment picks it: its name ("open", "stat", "rename",
// "link" for a place by link, "remove") and the path it is on.
struct BehindMoment {
    std::function<bool(const std::string& operation, const std::string& path)> at;
    std::function<void()> write;
    int times = 1;  // how many of the picked operations it comes before
};

// The moment a new file whose name holds `name_part` is created (the
// temporary of a replacement beside the file it replaces).
std::function<bool(const std::string&, const std::string&)> when_created(std::string name_part);
// The moment of the first `operation` on a path holding `path_part`.
std::function<bool(const std::string&, const std::string&)> when(std::string operation,
                                                                 std::string path_part);

class WritesBehindFileSystem final : public zenta::host::FileSystemWrapper {
public:
    WritesBehindFileSystem(zenta::host::FileSystem& inner, BehindMoment moment)
        : FileSystemWrapper(inner), moment_(std::move(moment)) {}

    bool happened() const { return happened_ > 0; }

    // An open is "create" when it makes a new file, "open" otherwise.
    std::unique_ptr<zenta::host::HostFile> open(const std::string& path,
                                                const zenta::host::Opening& how,
                                                zenta::host::HostDir* in = nullptr) override;
    zenta::host::EntryInfo stat(const std::string& path) override;
    void remove(const std::string& path) override;
    void rename(const std::string& from, const std::string& to) override;
    // A look at a name ("stat").
    zenta::host::EntryInfo entry_in(zenta::host::HostDir& in, const std::string& name) override;
    // A rename ("rename", or "link" for a link) named by where it goes.
    void place(zenta::host::HostDir& from, const std::string& from_name, zenta::host::HostDir& to,
               const std::string& to_name, zenta::host::Placement how) override;
    void remove_in(zenta::host::HostDir& in, const std::string& name,
                   zenta::host::EntryKind kind) override;

private:
    void before(const std::string& operation, const std::string& path);

    BehindMoment moment_;
    int happened_ = 0;
};

}  // namespace testing_support
