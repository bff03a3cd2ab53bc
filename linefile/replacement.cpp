// Replacing a board file without ever leaving it half written, and keeping
// a second name for a file while it stays in place.

#include <algorithm>
#include <string>
#include <vector>

#include "linefile/data_file.h"
#include "linefile/file_block.h"

namespace linefile {

namespace {

constexpr int kTempAttempts = 1000;  // names tried before giving up with 58

std::string join(const std::string& dir, const std::string& name) {
    return dir.ends_with('/') ? dir + name : dir + "/" + name;
}

}  // namespace

std::unique_ptr<host::HostFile> DataFiles::create_temp(const std::string& target,
                                                       std::string& temp_path) {
    // A leading dot and the ".new" suffix: no DOS name of the board looks
    // like this, so the file is never taken for one of its own.
    const std::string dir = host::parent_of(target);
    const std::string stem = "." + host::name_of(target) + ".new";
    for (int attempt = 1;; ++attempt) {
        temp_path = join(dir, stem + std::to_string(++temp_counter_));
        std::unique_ptr<host::HostFile> handle;
        try {
            handle = fs_.open(temp_path, host::Access::ReadWrite, host::Creation::CreateNew);
        } catch (const BoardError& e) {
            if (e.code() != ErrorCode::FileExists || attempt >= kTempAttempts) throw;
            continue;
        }
        try {
            paths_.note_created(temp_path);
        } catch (...) {
            handle.reset();
            try {
                fs_.remove(temp_path);
            } catch (...) {
            }
            throw;
        }
        return handle;
    }
}

void DataFiles::discard(DataFile& f) noexcept {
    f.handle.reset();
    try {
        fs_.remove(f.host_path);
    } catch (...) {
    }
    try {
        paths_.note_removed(f.host_path);
    } catch (...) {
    }
}

void DataFiles::open_replacement(std::string_view path, int number, OpenMode mode,
                                 int record_length) {
    if (mode != OpenMode::Output && mode != OpenMode::Record) raise(ErrorCode::BadFileMode);
    check_new(number, mode, record_length);
    std::string target = paths_.to_host(path);
    std::string temp;
    auto handle = create_temp(target, temp);
    try {
        enter(number, mode, record_length, temp, std::move(handle), host::Access::ReadWrite)
            .replaces = std::move(target);
    } catch (...) {
        handle.reset();
        try {
            fs_.remove(temp);
            paths_.note_removed(temp);
        } catch (...) {
        }
        throw;
    }
}

void DataFiles::commit_replacement(int number, DirectorySync when) {
    const auto it = files_.find(number);
    if (it == files_.end()) raise(ErrorCode::BadFileNumber);
    DataFile& f = it->second;
    if (!f.replaces || f.committed) raise(ErrorCode::BadFileMode);
    const std::string target = *f.replaces;
    const std::string temp = f.host_path;
    try {
        flush_block(f);
        // The bits before the sync, so the sync makes them durable with the
        // bytes: after a power cut the new file never has other bits.
        const host::EntryInfo old = fs_.stat(target);
        if (old.kind == host::EntryKind::File) fs_.set_mode(temp, old.mode);
        f.handle->sync();
        fs_.rename(temp, target);
    } catch (...) {
        discard(f);
        forget(it);
        throw;
    }
    f.committed = true;
    forget(it);
    paths_.note_removed(temp);
    paths_.note_created(target);
    std::string dir = host::parent_of(target);
    if (when == DirectorySync::Deferred) {
        defer_sync(std::move(dir));
        return;
    }
    // Its own directory synced last: what was put in place before it is
    // durable first, so a power cut never keeps it and loses one of those.
    std::erase(deferred_dirs_, dir);
    deferred_dirs_.push_back(std::move(dir));
    sync_deferred_directories();
}

void DataFiles::defer_sync(std::string dir) {
    if (std::find(deferred_dirs_.begin(), deferred_dirs_.end(), dir) == deferred_dirs_.end()) {
        deferred_dirs_.push_back(std::move(dir));
    }
}

void DataFiles::sync_deferred_directories() {
    // A directory whose sync fails is reported once, by this call; the ones
    // after it wait for the next.
    while (!deferred_dirs_.empty()) {
        const std::string dir = std::move(deferred_dirs_.front());
        deferred_dirs_.erase(deferred_dirs_.begin());
        fs_.sync_dir(dir);
    }
}

void DataFiles::copy_durably(const std::string& from, const std::string& to, std::uint32_t mode) {
    std::string temp;
    auto out = create_temp(to, temp);
    try {
        const auto in = fs_.open(from, host::Access::Read, host::Creation::MustExist);
        std::vector<char> chunk(kBlockSize);
        std::uint64_t offset = 0;
        for (;;) {
            const std::size_t got = in->read_at(offset, chunk.data(), chunk.size());
            if (got > 0 && out->write_at(offset, chunk.data(), got) < got) {
                raise(ErrorCode::DiskFull);
            }
            offset += got;
            if (got < chunk.size()) break;
        }
        fs_.set_mode(temp, mode);  // before the sync, which makes the bits durable too
        out->sync();
        out.reset();
        fs_.rename(temp, to);
    } catch (...) {
        out.reset();
        try {
            fs_.remove(temp);
        } catch (...) {
        }
        try {
            paths_.note_removed(temp);
        } catch (...) {
        }
        throw;
    }
    paths_.note_removed(temp);
}

void DataFiles::keep_as_backup(std::string_view original, std::string_view backup) {
    const std::string from = paths_.to_host(original);
    const std::string to = paths_.to_host(backup);
    if (fs_.stat(to).kind != host::EntryKind::Missing) raise(ErrorCode::FileExists);
    const host::EntryInfo info = fs_.stat(from);
    if (info.kind == host::EntryKind::Missing) raise_missing(from);
    if (info.kind != host::EntryKind::File) raise(ErrorCode::PathFileAccess);
    try {
        fs_.link(from, to);
    } catch (const BoardError& e) {
        if (e.code() == ErrorCode::FileExists) throw;
        copy_durably(from, to, info.mode);
    }
    // The sync of the directory waits: the backup is made to be followed by
    // the commit of the new file in the same directory, whose sync makes
    // both names durable at once (a journal keeps them in order, so a power
    // cut never finds the new file in place without the backup).
    paths_.note_created(to);
    defer_sync(host::parent_of(to));
}

}  // namespace linefile
