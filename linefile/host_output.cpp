/*
 * Replaces a host file by writing the new bytes to a temporary file beside it and renaming that
 * over the target, so a failed write leaves the old file as it was. check_host_file tests the
 * target's place without writing anything, and put_host_file does not call it. Failures raised
 * here travel as BoardError codes.
 */
#include "linefile/host_output.h"

#include <memory>

#include "linefile/error.h"

namespace linefile {

namespace {

constexpr int kTempAttempts = 1000;  // names tried before giving up with 58

std::string joined(const std::string& dir, const std::string& name) {
    return dir.ends_with('/') ? dir + name : dir + "/" + name;
}

// A new, empty temporary file beside `target`; its path goes to `temp`.
std::unique_ptr<host::HostFile> create_beside(host::FileSystem& fs, const std::string& target,
                                              std::string& temp) {
    const std::string stem = "." + host::name_of(target) + ".new";
    for (int attempt = 1;; ++attempt) {
        temp = joined(host::parent_of(target), stem + std::to_string(attempt));
        try {
            return fs.open(temp, host::Access::ReadWrite, host::Creation::CreateNew);
        } catch (const BoardError& e) {
            // Only a taken name earns another try; other errors, and the 1000th taken name, go to
            // the caller.
            if (e.code() != ErrorCode::FileExists || attempt >= kTempAttempts) throw;
        }
    }
}

}  // namespace

std::string absolute_host_path(std::string_view current_dir, std::string_view given) {
    if (given.starts_with('/')) return std::string(given);
    return joined(std::string(current_dir), std::string(given));
}

std::string meaning_and_code(ErrorCode code) {
    return std::string(code_meaning(code)) + " (" + std::to_string(code_number(code)) + ")";
}

void check_host_file(host::FileSystem& fs, const std::string& host_path) {
    if (fs.stat(host::parent_of(host_path)).kind != host::EntryKind::Directory) {
        raise(ErrorCode::PathNotFound);
    }
    if (fs.stat(host_path).kind == host::EntryKind::Directory) raise(ErrorCode::PathFileAccess);
}

void put_host_file(host::FileSystem& fs, const std::string& host_path, std::string_view bytes) {
    std::string temp;
    std::unique_ptr<host::HostFile> file = create_beside(fs, host_path, temp);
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
        // After an early failure the file is still held here; once the reset above has run, this
        // one does nothing.
        file.reset();
        // A failed removal is swallowed so that the rethrow below reports the first error.
        try {
            fs.remove(temp);
        } catch (...) {
        }
        throw;
    }
    // Outside the try because the temporary name is gone by now; an error here reaches the caller
    // with the new bytes already in place.
    fs.sync_dir(host::parent_of(host_path));
}

}  // namespace linefile
