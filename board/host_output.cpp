#include "board/host_output.h"

#include <memory>

#include "base/error.h"
#include "board/temporary_file.h"

namespace zenta {

namespace {}  // namespace

std::string absolute_host_path(std::string_view current_dir, std::string_view given) {
    if (given.starts_with('/')) return std::string(given);
    return host::join_path(std::string(current_dir), given);
}

void check_host_file(host::FileSystem& fs, const std::string& host_path) {
    if (fs.stat(host::parent_of(host_path)).kind != host::EntryKind::Directory) {
        raise(ErrorCode::PathNotFound);
    }
    if (fs.stat(host_path).kind == host::EntryKind::Directory) raise(ErrorCode::PathFileAccess);
}

void put_host_file(host::FileSystem& fs, const std::string& host_path, std::string_view bytes) {
    unsigned counter = 0;
    Temporary made = create_temporary_beside(fs, host_path, counter);
    const std::string& temp = made.path;
    std::unique_ptr<host::HostFile>& file = made.handle;
    try {
        if (file->write_at(0, bytes.data(), bytes.size()) < bytes.size()) {
            raise(ErrorCode::DiskFull);
        }
        // The bits before the sync, which makes them durable with the bytes.
        const host::EntryInfo old = fs.stat(host_path);
        if (old.kind == host::EntryKind::File) fs.set_mode(temp, old.mode);
        file->sync();
        file.reset();
        fs.rename(temp, host_path);
    } catch (...) {
        file.reset();
        try {
            fs.remove(temp);
        } catch (...) {
        }
        throw;
    }
    fs.sync_dir(host::parent_of(host_path));
}

}  // namespace zenta
