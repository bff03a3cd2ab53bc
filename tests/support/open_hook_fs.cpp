/*
 * Sends each way of opening a file through the single virtual open_file, so a derived class
 * changes them all by overriding one method. Each entry point packs its arguments into a request
 * and a callable that repeats the same kind of open on the inner file system. Whether and when
 * that callable runs is up to the hook.
 */
#include "tests/support/open_hook_fs.h"

#include <optional>
#include <utility>

namespace testing_support {

using zenta::host::Access;
using zenta::host::Creation;
using zenta::host::HostDir;
using zenta::host::HostFile;
using zenta::host::Opened;

std::unique_ptr<HostFile> OpenHookFileSystem::open(const std::string& path, Access access,
                                                   Creation creation, std::uint32_t new_mode) {
    // The request refers to the caller's path and the callable captures by reference, so a hook
    // must not keep either after it returns.
    Opened opened = open_file({path, access, creation, new_mode}, [&] {
        return Opened{inner().open(path, access, creation, new_mode), std::nullopt};
    });
    // inner().open reports its failures by throwing, so an empty file here comes from the hook's
    // own answer. That answer must then carry a failure, because it is dereferenced unchecked.
    if (!opened.file) throw zenta::BoardError(std::move(*opened.failure));
    return std::move(opened.file);
}

Opened OpenHookFileSystem::try_open(const std::string& path, Access access, Creation creation,
                                    std::uint32_t new_mode) {
    return open_file({path, access, creation, new_mode},
                     [&] { return inner().try_open(path, access, creation, new_mode); });
}

Opened OpenHookFileSystem::try_open_in(HostDir& dir, const std::string& path, Access access,
                                       Creation creation, std::uint32_t new_mode) {
    // The held directory travels only inside the callable; the hook sees just the path.
    return open_file({path, access, creation, new_mode},
                     [&] { return inner().try_open_in(dir, path, access, creation, new_mode); });
}

zenta::host::Measured OpenHookFileSystem::try_length_in(HostDir& dir, const std::string& path) {
    // Goes through this class's own try_open_in, not the inner try_length_in, so the hook sees
    // this open too. The file closes again on return.
    Opened opened = try_open_in(dir, path, Access::Read, Creation::MustExist);
    if (!opened.file) return {0, std::move(opened.failure)};
    return {opened.file->size(), std::nullopt};
}

Opened OpenHookFileSystem::open_file(const OpenRequest&, const Beneath& beneath) {
    return beneath();
}

}  // namespace testing_support
