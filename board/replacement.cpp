// Replacing a board file without ever leaving it half written, and keeping
// a second name for a file while it stays in place.

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "board/data_file.h"
#include "board/file_block.h"
#include "board/temporary_file.h"

namespace zenta {

namespace {

// The new file of a table that only counts: it keeps the length written and
// nothing else, so reading it back finds nothing.
class CountingFile final : public host::HostFile {
public:
    std::size_t read_at(std::uint64_t, char*, std::size_t) override { return 0; }
    std::size_t write_at(std::uint64_t offset, const char*, std::size_t count) override {
        size_ = std::max(size_, offset + count);
        return count;
    }
    std::uint64_t size() override { return size_; }
    void truncate(std::uint64_t length) override { size_ = length; }
    void sync() override {}

private:
    std::uint64_t size_ = 0;
};

bool name_taken(const BoardError& e) {
    return e.code() == ErrorCode::FileExists;
}

}  // namespace

void copy_bytes(host::HostFile& in, host::HostFile& out) {
    std::vector<char> chunk(kBlockSize);
    std::uint64_t offset = 0;
    for (;;) {
        const std::size_t got = in.read_at(offset, chunk.data(), chunk.size());
        if (got > 0 && out.write_at(offset, chunk.data(), got) < got) raise(ErrorCode::DiskFull);
        offset += got;
        if (got < chunk.size()) return;
    }
}

bool publish_if_free(host::FileSystem& fs, const std::string& temp, const std::string& target) {
    bool linked = false;
    try {
        fs.link(temp, target);
        linked = true;
    } catch (const BoardError& e) {
        if (name_taken(e)) return false;
    }
    if (linked) {
        // The new file has its name; the temporary's goes with the same
        // directory sync. A removal that fails fails the caller, which
        // tries it once more: the new file then stays under its name,
        // whole, as after a run that stopped.
        fs.remove(temp);
        return true;
    }
    // A host or file system without hard links (FAT, some network shares).
    try {
        fs.rename_no_replace(temp, target);
        return true;
    } catch (const BoardError& e) {
        if (name_taken(e)) return false;
    }
    // Neither: the bytes go into a file made under the name, which the
    // create takes only while it is free. A run stopped during the copy
    // leaves that file partial; a failure removes it.
    const std::uint32_t mode = fs.stat(temp).mode;
    host::Opened made = fs.try_open(target, host::Access::Write, host::Creation::CreateNew, 0600);
    if (made.failure) {
        if (made.failure->code == ErrorCode::FileExists) return false;
        throw BoardError(std::move(*made.failure));
    }
    try {
        const auto in = fs.open(temp, host::Access::Read, host::Creation::MustExist);
        copy_bytes(*in, *made.file);
        fs.set_mode(target, mode);
        made.file->sync();
        made.file.reset();
    } catch (...) {
        made.file.reset();
        try {
            fs.remove(target);
        } catch (...) {
        }
        throw;
    }
    fs.remove(temp);
    return true;
}

DataFiles::TempFile DataFiles::create_temp(const std::string& target) {
    for (;;) {
        Temporary made = create_temporary_beside(fs_, target, temp_counter_);
        TempFile temp{std::move(made.path), std::move(made.handle), nullptr};
        // Busy: the clean-up of another run took it between the create and
        // this lock, and removes it; this run tries the next name.
        if (lock_if_free(temp)) return temp;
    }
}

std::string stale_removed_notice(const std::string& host_path) {
    return "removed " + host_path + ", left behind by an earlier run that did not finish";
}

bool DataFiles::lock_if_free(TempFile& temp) {
    try {
        temp.lock = fs_.lock(temp.path, host::LockMode::Exclusive);
        return temp.lock != nullptr;
    } catch (const BoardError&) {
        return true;  // a host without locks: the temporary goes unlocked
    }
}

void DataFiles::clean_stale_temporaries(const std::string& dir) noexcept {
    // Only a matter of tidiness: a directory that cannot be listed, or a
    // temporary that cannot be had, stays as it is.
    try {
        if (std::find(cleaned_dirs_.begin(), cleaned_dirs_.end(), dir) != cleaned_dirs_.end()) {
            return;
        }
        cleaned_dirs_.push_back(dir);
        for (const std::string& name : paths_.names_in(dir, is_temporary_name)) {
            const std::string path = host::join_path(dir, name);
            try {
                if (fs_.stat(path).kind != host::EntryKind::File) continue;
                const std::unique_ptr<host::HostLock> lock =
                    fs_.lock(path, host::LockMode::Exclusive);
                if (!lock) continue;  // its run is still at work
                fs_.remove(path);
                if (tell_stale_removed_) tell_stale_removed_(path);
            } catch (const BoardError&) {
            }
        }
    } catch (...) {
    }
}

void DataFiles::remove_quietly(const std::string& host_path) noexcept {
    try {
        fs_.remove(host_path);
    } catch (...) {
    }
}

Replacement DataFiles::open_replacement(std::string_view path, int number, OpenMode mode,
                                        int record_length) try {
    if (mode != OpenMode::Output && mode != OpenMode::Record) raise(ErrorCode::BadFileMode);
    check_new(number, mode, record_length);
    std::string target = paths_.to_host(path);
    std::string temp;
    std::unique_ptr<host::HostFile> handle;
    std::unique_ptr<host::HostLock> lock;
    if (writes_ == Writes::Counted) {
        // Where the real run's create of the temporary would fail for want
        // of a directory to hold it (ENOENT on the way, ENOTDIR).
        if (!host::directory_there(fs_, target)) {
            raise(Failure{ErrorCode::PathNotFound, std::string(path), target});
        }
        handle = std::make_unique<CountingFile>();
    } else {
        clean_stale_temporaries(host::parent_of(target));
        TempFile made;
        try {
            made = create_temp(target);
        } catch (const BoardError& e) {
            // The temporary's name is the host's own: the failure is told
            // by the target's, as the dry run tells it.
            raise(Failure{e.code(), std::string(path), target});
        }
        temp = std::move(made.path);
        handle = std::move(made.handle);
        lock = std::move(made.lock);
    }
    try {
        enter(number, mode, record_length, path, temp, std::move(handle), host::Access::ReadWrite)
            .pending = DataFile::Pending{std::move(target), ++replacements_, std::move(lock)};
    } catch (...) {
        handle.reset();
        if (writes_ == Writes::ToDisk) remove_quietly(temp);
        throw;
    }
    return Replacement(*this, number, replacements_);
} catch (BoardError& e) {
    e.about(path);
    throw;
}

std::vector<DataFile>::iterator DataFiles::find(const Replacement& replacement) {
    const auto it = place(replacement.number_);
    const bool same =
        it != files_.end() && it->pending && it->pending->serial == replacement.serial_;
    return same ? it : files_.end();
}

Kept DataFiles::ready(const Replacement& replacement) {
    const auto it = find(replacement);
    if (it == files_.end()) raise(ErrorCode::BadFileNumber);
    DataFile& f = *it;
    if (f.pending->ready) return Kept::InPlace;
    const std::string& target = f.pending->target;
    const std::optional<host::EntryInfo>& seen = replacement.seen_;
    try {
        flush_block(f);
        if (writes_ == Writes::Counted) {
            const host::EntryInfo old = fs_.stat(target);
            if (seen && !same_version(*seen, old)) {
                forget(it);  // discarded: the board's own file stays
                return Kept::LeftAsFound;
            }
            // Where the real run's rename would fail: onto a directory.
            if (old.kind == host::EntryKind::Directory) raise(ErrorCode::PathFileAccess);
            f.pending->ready = true;
            return Kept::InPlace;
        }
        // The bits before the sync, so the sync makes them durable with the
        // bytes: after a power cut the new file never has other bits.
        const host::EntryInfo old = fs_.stat(target);
        if (old.kind == host::EntryKind::File) {
            fs_.set_mode(f.host_path, old.mode);
        } else if (replacement.mode_if_new_) {
            fs_.set_mode(f.host_path, *replacement.mode_if_new_);
        }
        f.handle->sync();
        // The target is compared once the new file is durable: a sync takes
        // a while, and what the board wrote meanwhile is then seen too.
        if (seen && !same_version(*seen, fs_.stat(target))) {
            forget(it);  // discarded: the board's own file stays
            return Kept::LeftAsFound;
        }
    } catch (const BoardError& e) {
        // What failed is the replacement of the target, whichever step it
        // was: told by the target's names (the temporary's is the host's
        // own), as the dry run tells it.
        Failure failure(e.code(), f.dos_path, target);
        forget(it);  // discarded
        raise(std::move(failure));
    } catch (...) {
        forget(it);  // discarded
        throw;
    }
    f.pending->ready = true;
    return Kept::InPlace;
}

Kept DataFiles::keep(const Replacement& replacement, DirectorySync when) {
    if (ready(replacement) == Kept::LeftAsFound) return Kept::LeftAsFound;
    const auto it = find(replacement);
    DataFile& f = *it;
    const std::string target = f.pending->target;
    const std::string temp = f.host_path;
    const std::optional<host::EntryInfo>& seen = replacement.seen_;
    if (writes_ == Writes::Counted) {
        forget(it);
        return Kept::InPlace;
    }
    try {
        if (seen && seen->kind == host::EntryKind::Missing) {
            if (!publish_if_free(fs_, temp, target)) {
                forget(it);
                return Kept::LeftAsFound;
            }
        } else {
            fs_.rename(temp, target);
        }
    } catch (const BoardError& e) {
        Failure failure(e.code(), f.dos_path, target);
        forget(it);  // discarded
        raise(std::move(failure));
    } catch (...) {
        forget(it);  // discarded
        throw;
    }
    f.pending.reset();  // in place: nothing left to discard
    forget(it);
    std::string dir = host::parent_of(target);
    if (when == DirectorySync::Deferred) {
        defer_sync(std::move(dir));
        return Kept::InPlace;
    }
    // Its own directory synced last: what was put in place before it is
    // durable first, so a power cut never keeps it and loses one of those.
    std::erase(deferred_dirs_, dir);
    deferred_dirs_.push_back(std::move(dir));
    sync_deferred_directories();
    return Kept::InPlace;
}

void DataFiles::discard(const Replacement& replacement) noexcept {
    const auto it = find(replacement);
    if (it != files_.end()) forget(it);  // else closed already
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
    TempFile made = create_temp(to);
    const std::string temp = made.path;
    std::unique_ptr<host::HostFile>& out = made.handle;
    try {
        const auto in = fs_.open(from, host::Access::Read, host::Creation::MustExist);
        copy_bytes(*in, *out);
        fs_.set_mode(temp, mode);  // before the sync, which makes the bits durable too
        out->sync();
        out.reset();
        fs_.rename(temp, to);
    } catch (...) {
        out.reset();
        remove_quietly(temp);
        throw;
    }
}

void DataFiles::keep_as_backup(std::string_view original, std::string_view backup) try {
    const std::string from = paths_.to_host(original);
    const std::string to = paths_.to_host(backup);
    // A FIFO, socket or device in the backup's place is a file that cannot
    // be opened; a file or directory there is a name in use.
    const host::EntryKind there = fs_.stat(to).kind;
    if (there == host::EntryKind::Other) {
        raise(Failure{ErrorCode::PathFileAccess, std::string(backup), to});
    }
    if (there != host::EntryKind::Missing) {
        raise(Failure{ErrorCode::FileExists, std::string(backup), to});
    }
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
    defer_sync(host::parent_of(to));
} catch (BoardError& e) {
    e.about(original);
    throw;
}

bool same_version(const host::EntryInfo& seen, const host::EntryInfo& now) {
    return seen.kind == now.kind && seen.device == now.device && seen.inode == now.inode &&
           seen.size == now.size && seen.modified_ns == now.modified_ns;
}

Replacement::Replacement(Replacement&& other) noexcept
    : files_(std::exchange(other.files_, nullptr)),
      number_(other.number_),
      serial_(other.serial_),
      mode_if_new_(other.mode_if_new_),
      seen_(other.seen_) {}

Replacement& Replacement::operator=(Replacement&& other) noexcept {
    if (this != &other) {
        discard();
        files_ = std::exchange(other.files_, nullptr);
        number_ = other.number_;
        serial_ = other.serial_;
        mode_if_new_ = other.mode_if_new_;
        seen_ = other.seen_;
    }
    return *this;
}

Replacement::~Replacement() {
    discard();
}

Kept Replacement::make_ready() {
    if (files_ == nullptr) raise(ErrorCode::BadFileNumber);
    try {
        const Kept kept = files_->ready(*this);
        if (kept == Kept::LeftAsFound) files_ = nullptr;  // discarded
        return kept;
    } catch (...) {
        files_ = nullptr;  // discarded
        throw;
    }
}

Kept Replacement::keep(DirectorySync when) {
    if (files_ == nullptr) raise(ErrorCode::BadFileNumber);
    // Decided either way: a keep that fails has discarded the new file.
    return std::exchange(files_, nullptr)->keep(*this, when);
}

void Replacement::discard() noexcept {
    if (files_ != nullptr) std::exchange(files_, nullptr)->discard(*this);
}

}  // namespace zenta
