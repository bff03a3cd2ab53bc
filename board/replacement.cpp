// Replacing a board file without ever leaving it half written, and keeping
// a second name for a file while it stays in place.

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "board/data_file.h"
#include "board/file_block.h"
#include "board/put_in_place.h"
#include "board/temporary_file.h"

namespace zenta {

namespace {

// The new file of a table that only counts: it keeps the length written and
// nothing else, so reading it back finds nothing.
class CountingFile final : public host::HostFile {
public:
    CountingFile() : host::HostFile(host::EntryInfo{.kind = host::EntryKind::File}) {}
    std::size_t read_at(std::uint64_t, char*, std::size_t) override { return 0; }
    std::size_t write_at(std::uint64_t offset, const char*, std::size_t count) override {
        size_ = std::max(size_, offset + count);
        return count;
    }
    std::uint64_t size() override { return size_; }
    void truncate(std::uint64_t length) override { size_ = length; }
    void sync() override {}
    host::EntryInfo info() override { return {}; }
    void set_owner(std::uint32_t, std::uint32_t) override {}
    void set_mode(std::uint32_t) override {}

private:
    std::uint64_t size_ = 0;
};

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

std::string stale_removed_notice(const std::string& host_path) {
    return "removed " + host_path + ", left behind by an earlier run that did not finish";
}

void DataFiles::clean_once(const std::string& dir) {
    if (std::find(cleaned_dirs_.begin(), cleaned_dirs_.end(), dir) != cleaned_dirs_.end()) return;
    cleaned_dirs_.push_back(dir);
    // From the listing the run keeps of the directory: a section of tens of
    // thousands of files is not listed a second time for it.
    try {
        clean_leftovers(fs_, dir, paths_.names_in(dir, is_leftover_name), user_,
                        tell_stale_removed_);
    } catch (const BoardError&) {
        // Only a matter of tidiness: a directory that cannot be listed stays.
    }
}

std::string owner_not_kept_notice(const std::string& host_path) {
    return "replaced " + host_path + " as user " + host::user_name(host::run_user().user) +
           ", who cannot keep its owner: the new file is this user's, and the board keeps its "
           "access through the file's group or mode";
}

Temporary DataFiles::make_temp(const std::string& target) {
    clean_once(host::parent_of(target));
    Target found = find_target(fs_, target);
    return make_temporary(fs_, std::move(found.dir), std::move(found.name), temp_counter_);
}

Replacement DataFiles::open_replacement(std::string_view path, int number, OpenMode mode,
                                        int record_length) {
    return annotated({path}, [&]() -> Replacement {
        if (mode != OpenMode::Output && mode != OpenMode::Record) raise(ErrorCode::BadFileMode);
        check_new(number, mode, record_length);
        std::string target = paths_.to_host(path);
        std::string temp_path;
        std::unique_ptr<host::HostFile> handle;
        Temporary temp;
        if (writes_ == Writes::Counted) {
            // Where the real run's create of the temporary would fail for want
            // of a directory to hold it (ENOENT on the way, ENOTDIR).
            if (!host::directory_there(fs_, target)) {
                raise(Failure{ErrorCode::PathNotFound, std::string(path), target});
            }
            handle = std::make_unique<CountingFile>();
        } else {
            try {
                temp = make_temp(target);
            } catch (const BoardError& e) {
                // The temporary's name is the host's own: the failure is told
                // by the target's, as the dry run tells it.
                raise(Failure{e.code(), std::string(path), target});
            }
            temp_path = temp.path_of(temp.target_name);
            handle = std::move(temp.handle);
        }
        try {
            enter(number, mode, record_length, path, temp_path, std::move(handle),
                  host::Access::ReadWrite)
                .pending = DataFile::Pending{std::move(target), ++replacements_, std::move(temp)};
        } catch (...) {
            handle.reset();
            if (temp.dir) discard_temporary(fs_, temp);
            throw;
        }
        return Replacement(*this, number, replacements_);
    });
}

std::vector<DataFile>::iterator DataFiles::find(const Replacement& replacement) {
    const auto it = place(replacement.number_);
    const bool same =
        it != files_.end() && it->pending && it->pending->serial == replacement.serial_;
    return same ? it : files_.end();
}

Kept DataFiles::keep(Replacement& replacement, DirectorySync when, bool stay_if_taken) {
    const auto it = find(replacement);
    if (it == files_.end()) raise(ErrorCode::BadFileNumber);
    DataFile& f = *it;
    const std::string target = f.pending->target;
    const std::optional<host::EntryInfo>& seen = replacement.seen_;
    PutResult put;
    try {
        flush_block(f);
        if (writes_ == Writes::Counted) {
            const host::EntryInfo old = fs_.stat(target);
            if (stay_if_taken && old.kind != host::EntryKind::Missing) return Kept::NameTaken;
            if (seen && !same_version(*seen, old)) {
                forget(it);  // discarded: the board's own file stays
                return Kept::LeftAsFound;
            }
            // Where the real run's rename would fail: onto a directory.
            if (old.kind == host::EntryKind::Directory) raise(ErrorCode::PathFileAccess);
            forget(it);
            return Kept::InPlace;
        }
        PutRequest request;
        request.over = replacement.held_;
        request.seen = seen;
        // A name that was free when it was looked at is taken only while it
        // is still free.
        const host::EntryKind was = replacement.held_ ? replacement.held_->seen.kind
                                    : seen            ? seen->kind
                                                      : host::EntryKind::File;
        request.new_name_only = stay_if_taken || was == host::EntryKind::Missing;
        request.keep_if_taken = stay_if_taken;
        request.mode_if_new = replacement.mode_if_new_;
        if (replacement.backup_) {
            request.backup = host::name_of(paths_.to_host(*replacement.backup_));
        }
        Temporary& temp = f.pending->temp;
        temp.handle = std::move(f.handle);
        put = put_in_place(fs_, temp, request, user_);
        if (put.kept == Kept::NameTaken) {
            f.handle = std::move(temp.handle);  // still open, for move_to
            return Kept::NameTaken;
        }
    } catch (const BoardError& e) {
        // What failed is the replacement of the target, whichever step it
        // was: told by the target's names (the temporary's is the host's
        // own), as the dry run tells it; the backup's by its own.
        const bool backup = replacement.backup_ && !e.failure().host_path.empty() &&
                            e.failure().host_path == paths_.to_host(*replacement.backup_);
        Failure failure = backup ? Failure(e.code(), *replacement.backup_, e.failure().host_path)
                                 : Failure(e.code(), f.dos_path, target);
        forget(it);  // discarded
        raise(std::move(failure));
    } catch (...) {
        forget(it);  // discarded
        throw;
    }
    f.pending.reset();  // decided: nothing left to discard
    forget(it);
    if (put.kept != Kept::InPlace) {
        replacement.owner_ = put.owner;
        return put.kept;
    }
    if (put.owner_changed && !owner_not_kept_told_) {
        owner_not_kept_told_ = true;
        if (tell_owner_not_kept_) tell_owner_not_kept_(target);
    }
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

void DataFiles::move_to(const Replacement& replacement, std::string_view path) try {
    const auto it = find(replacement);
    if (it == files_.end()) raise(ErrorCode::BadFileNumber);
    DataFile::Pending& pending = *it->pending;
    std::string target = paths_.to_host(path);
    if (host::parent_of(target) != host::parent_of(pending.target)) {
        raise(ErrorCode::RenameAcrossDisks);
    }
    if (writes_ == Writes::ToDisk) {
        // Renamed inside the run's own directory, where no other writer is.
        Temporary& temp = pending.temp;
        std::string name = host::name_of(target);
        fs_.place(*temp.dir, temp.target_name, *temp.dir, name, host::Placement::NoReplace);
        temp.target_name = std::move(name);
    }
    pending.target = std::move(target);
    it->dos_path = std::string(path);
} catch (BoardError& e) {
    e.about(path);
    throw;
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

void DataFiles::keep_as_backup(std::string_view original, std::string_view backup) {
    return annotated({original}, [&]() -> void {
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
        const std::unique_ptr<host::HostDir> from_dir = fs_.open_dir(host::parent_of(from));
        const std::unique_ptr<host::HostDir> to_dir = fs_.open_dir(host::parent_of(to));
        try {
            fs_.place(*from_dir, host::name_of(from), *to_dir, host::name_of(to),
                      host::Placement::Link);
        } catch (const BoardError& e) {
            if (e.code() == ErrorCode::FileExists) throw;
            copy_as_new(from, to, info.mode);
        }
        // The sync of the directory waits: the backup is made to be followed by
        // the commit of the new file in the same directory, whose sync makes
        // both names durable at once (a journal keeps them in order, so a power
        // cut never finds the new file in place without the backup).
        defer_sync(host::parent_of(to));
    });
}

void DataFiles::check_backup_name(std::string_view backup) {
    return annotated({backup}, [&]() -> void {
        const std::string to = paths_.to_host(backup);
        const std::unique_ptr<host::HostDir> dir = fs_.open_dir(host::parent_of(to));
        host::EntryInfo there = fs_.entry_in(*dir, host::name_of(to));
        // A link is replaced itself, never followed; but one to nothing or to a
        // directory is no backup of the sysop's to take.
        if (there.kind == host::EntryKind::Symlink) {
            there = fs_.stat(to);
            if (there.kind == host::EntryKind::Missing) there.kind = host::EntryKind::Directory;
        }
        if (there.kind == host::EntryKind::Other) {
            raise(Failure{ErrorCode::PathFileAccess, std::string(backup), to});
        }
        if (there.kind == host::EntryKind::Directory) {
            raise(Failure{ErrorCode::FileExists, std::string(backup), to});
        }
    });
}

void DataFiles::copy_as_new(const std::string& from, const std::string& to, std::uint32_t mode) {
    Temporary temp = make_temp(to);
    try {
        const auto in = fs_.open(from, {host::Access::Read, host::Creation::MustExist});
        std::vector<char> chunk(kBlockSize);
        for (std::uint64_t offset = 0;;) {
            const std::size_t got = in->read_at(offset, chunk.data(), chunk.size());
            if (got > 0 && temp.handle->write_at(offset, chunk.data(), got) < got) {
                raise(ErrorCode::DiskFull);
            }
            offset += got;
            if (got < chunk.size()) break;
        }
    } catch (...) {
        discard_temporary(fs_, temp);
        throw;
    }
    PutRequest request;
    request.new_name_only = true;
    request.mode_if_new = mode;
    if (put_in_place(fs_, temp, request, user_).kept != Kept::InPlace) {
        raise(Failure{ErrorCode::FileExists, {}, to});
    }
}

Replacement::Replacement(Replacement&& other) noexcept
    : files_(std::exchange(other.files_, nullptr)),
      number_(other.number_),
      serial_(other.serial_),
      mode_if_new_(other.mode_if_new_),
      seen_(other.seen_),
      held_(other.held_),
      backup_(std::move(other.backup_)),
      owner_(other.owner_) {}

Replacement& Replacement::operator=(Replacement&& other) noexcept {
    if (this != &other) {
        discard();
        files_ = std::exchange(other.files_, nullptr);
        number_ = other.number_;
        serial_ = other.serial_;
        mode_if_new_ = other.mode_if_new_;
        seen_ = other.seen_;
        held_ = other.held_;
        backup_ = std::move(other.backup_);
        owner_ = other.owner_;
    }
    return *this;
}

Replacement::~Replacement() {
    discard();
}

Kept Replacement::keep_under_free_name(DirectorySync when) {
    if (files_ == nullptr) raise(ErrorCode::BadFileNumber);
    DataFiles* files = std::exchange(files_, nullptr);
    const Kept kept = files->keep(*this, when, true);
    if (kept == Kept::NameTaken) files_ = files;  // still open, for move_to
    return kept;
}

void Replacement::move_to(std::string_view path) {
    if (files_ == nullptr) raise(ErrorCode::BadFileNumber);
    files_->move_to(*this, path);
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
