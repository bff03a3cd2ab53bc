#include "board/put_in_place.h"

#include <memory>
#include <utility>
#include <vector>

#include "base/error.h"
#include "board/file_block.h"
#include "board/file_owner.h"
#include "board/replacement.h"

namespace zenta {

namespace {

std::string read_all(host::HostFile& file) {
    std::string bytes;
    std::vector<char> chunk(kBlockSize);
    for (std::uint64_t offset = 0;;) {
        const std::size_t got = file.read_at(offset, chunk.data(), chunk.size());
        bytes.append(chunk.data(), got);
        offset += got;
        if (got < chunk.size()) return bytes;
    }
}

// Whether the target is still what the request saw, checked after the new
// file is durable and just before it is put in place: a held file must
// still have the name, identity, size, modification and change times it
// had at the read, and its bytes where it changed so lately that a
// same-size change could hide within the timestamp resolution.
bool still_as_read(host::FileSystem& fs, const Temporary& temp, const PutRequest& request) {
    if (!request.over && !request.seen) return true;
    host::EntryInfo now = fs.entry_in(*temp.target_dir, temp.target_name);
    // A link is replaced itself; what was read is the file it names.
    if (now.kind == host::EntryKind::Symlink) now = fs.stat(temp.target_path());
    if (!request.over) {
        if (request.seen->kind == host::EntryKind::Missing) {
            return now.kind == host::EntryKind::Missing;
        }
        return same_version(*request.seen, now);
    }
    const HeldFile& held = *request.over;
    if (held.seen.kind == host::EntryKind::Missing || !held.file) {
        return now.kind == host::EntryKind::Missing;
    }
    // The name still the file held, and the file as it was read.
    if (now.kind != host::EntryKind::File || now.device != held.seen.device ||
        now.inode != held.seen.inode) {
        return false;
    }
    if (!same_version(held.seen, held.file->info())) return false;
    return !held.bytes || read_all(*held.file) == *held.bytes;
}

// The old file's bytes copied to "old" in the private directory, durable,
// with the old file's owner and bits, for a host that cannot link.
void copy_old(host::FileSystem& fs, Temporary& temp, const PutRequest& request,
              const host::EntryInfo& old, const host::RunUser& user) {
    std::unique_ptr<host::HostFile> opened;
    host::HostFile* from = request.over ? request.over->file.get() : nullptr;
    if (from == nullptr) {
        opened = fs.open(temp.target_path(), {host::Access::Read, host::Creation::MustExist});
        from = opened.get();
    }
    const std::unique_ptr<host::HostFile> out =
        fs.open(temp.path_of(temp.old_name), {host::Access::ReadWrite, host::Creation::CreateNew},
                temp.dir.get());
    const std::string bytes = read_all(*from);
    if (out->write_at(0, bytes.data(), bytes.size()) < bytes.size()) {
        raise(ErrorCode::DiskFull);
    }
    apply_owner(*out, owner_for(old, old, std::nullopt, user));
    out->sync();
}

// Where the host can neither link nor rename without replacing: the bytes
// written into a file created under the target's name, which the create
// takes only while it is free (O_EXCL). A failure removes that file; a run
// stopped during the copy may leave it partial.
bool write_new_name(host::FileSystem& fs, Temporary& temp, const FileOwner& owner) {
    std::unique_ptr<host::HostFile> made;
    try {
        made = fs.open(temp.target_path(), {host::Access::Write, host::Creation::CreateNew, 0600},
                       temp.target_dir.get());
    } catch (const BoardError& e) {
        if (e.code() == ErrorCode::FileExists) return false;
        throw;
    }
    try {
        copy_bytes(*temp.handle, *made);
        apply_owner(*made, owner);
        made->sync();
    } catch (...) {
        made.reset();
        try {
            fs.remove_in(*temp.target_dir, temp.target_name, host::EntryKind::File);
        } catch (...) {
        }
        throw;
    }
    return true;
}

// The new file under the target's name, only while that name is free: a
// link, else (a host that cannot link) a rename that never replaces, else
// its bytes copied under the name.
bool place_new_name(host::FileSystem& fs, Temporary& temp, const FileOwner& owner) {
    for (const host::Placement how : {host::Placement::Link, host::Placement::NoReplace}) {
        try {
            fs.place(*temp.dir, temp.target_name, *temp.target_dir, temp.target_name, how);
            return true;
        } catch (const BoardError& e) {
            if (e.code() == ErrorCode::FileExists) return false;
        }
    }
    return write_new_name(fs, temp, owner);
}

// The old file's second name, made in the private directory and renamed
// over the backup's name (a rename replaces whatever has the name, a
// symlink too, and never follows it). A failure is told by the backup's
// host path.
void make_backup(host::FileSystem& fs, Temporary& temp, const PutRequest& request,
                 const host::EntryInfo& old, bool linked, const host::RunUser& user) {
    temp.old_name = *request.backup;
    try {
        if (linked) {
            // A backup is never a symlink: the bytes the link named.
            copy_old(fs, temp, request, old, user);
        } else {
            try {
                fs.place(*temp.target_dir, temp.target_name, *temp.dir, temp.old_name,
                         host::Placement::Link);
            } catch (const BoardError& e) {
                if (e.code() == ErrorCode::FileExists) throw;
                copy_old(fs, temp, request, old, user);
            }
        }
        fs.place(*temp.dir, temp.old_name, *temp.target_dir, *request.backup,
                 host::Placement::Replace);
    } catch (const BoardError& e) {
        raise(Failure{e.code(), {}, host::join_path(temp.target_dir->path(), *request.backup)});
    }
}

}  // namespace

HeldFile hold_file(host::FileSystem& fs, const std::string& path) {
    HeldFile held;
    try {
        held.file = fs.open(path, {host::Access::Read, host::Creation::MustExist});
    } catch (const BoardError& e) {
        if (e.code() == ErrorCode::FileNotFound) return held;
        throw;
    }
    held.seen = held.file->info();
    if (held.seen.recent) held.bytes = read_all(*held.file);
    return held;
}

bool same_version(const host::EntryInfo& seen, const host::EntryInfo& now) {
    return seen.kind == now.kind && seen.device == now.device && seen.inode == now.inode &&
           seen.size == now.size && seen.modified_ns == now.modified_ns &&
           seen.changed_ns == now.changed_ns;
}

PutResult put_in_place(host::FileSystem& fs, Temporary& temp, const PutRequest& request,
                       const host::RunUser& user) {
    PutResult result;
    try {
        host::EntryInfo old = fs.entry_in(*temp.target_dir, temp.target_name);
        // A symlink find_target let pass is replaced by a file of its own,
        // with what the file it names has.
        const bool linked = old.kind == host::EntryKind::Symlink;
        if (linked) old = fs.stat(temp.target_path());
        if (old.kind != host::EntryKind::File && old.kind != host::EntryKind::Missing) {
            raise(Failure{ErrorCode::PathFileAccess, {}, temp.target_path()});
        }
        // Another writer's file under a name that was to be free: nothing of
        // it is taken, not even its owner or bits.
        if (request.keep_if_taken && old.kind != host::EntryKind::Missing) {
            result.kept = Kept::NameTaken;
            return result;
        }
        host::EntryInfo dir;
        if (old.kind == host::EntryKind::Missing) dir = fs.stat(temp.target_dir->path());
        FileOwner owner = owner_for(old, dir, request.mode_if_new, user);
        if (request.output && owner.mode) *owner.mode &= 0777;
        if (owner.refused) {
            discard_temporary(fs, temp);
            result.kept = Kept::LeftForOwner;
            result.owner = old.owner;
            return result;
        }
        result.owner_changed = owner.owner_changed;
        // Owner and bits before the sync, which makes them durable with the
        // bytes: after a power cut the new file never has others.
        apply_owner(*temp.handle, owner);
        temp.handle->sync();
        if (!still_as_read(fs, temp, request)) {
            discard_temporary(fs, temp);
            result.kept = Kept::LeftAsFound;
            return result;
        }
        if (request.backup && old.kind == host::EntryKind::File) {
            make_backup(fs, temp, request, old, linked, user);
        }
        if (request.new_name_only) {
            if (!place_new_name(fs, temp, owner)) {
                if (request.keep_if_taken) {
                    result.kept = Kept::NameTaken;
                    return result;
                }
                discard_temporary(fs, temp);
                result.kept = Kept::LeftAsFound;
                return result;
            }
        } else {
            fs.place(*temp.dir, temp.target_name, *temp.target_dir, temp.target_name,
                     host::Placement::Replace);
        }
    } catch (...) {
        discard_temporary(fs, temp);
        throw;
    }
    discard_temporary(fs, temp);  // the private directory, empty now
    if (request.sync_directory) fs.sync_dir(temp.target_dir->path());
    return result;
}

Target find_target(host::FileSystem& fs, const std::string& path) {
    const std::string dir_path = host::parent_of(path);
    const host::EntryInfo dir = fs.stat(dir_path);
    if (dir.kind != host::EntryKind::Directory) raise(Failure{ErrorCode::PathNotFound, {}, path});
    Target target{fs.open_dir(dir_path), host::name_of(path), {}};
    target.now = fs.entry_in(*target.dir, target.name);
    if (target.now.kind == host::EntryKind::Symlink) {
        // Only the sysop's own link is taken (as the kernel's protected
        // symlinks reason), and never one that points nowhere, which a
        // create would follow. It is replaced itself, never written through.
        if (target.now.owner != dir.owner) raise(Failure{ErrorCode::PathFileAccess, {}, path});
        target.now = fs.stat(path);
        if (target.now.kind == host::EntryKind::Missing) {
            raise(Failure{ErrorCode::PathFileAccess, {}, path});
        }
    }
    // A directory or FIFO at the name fails the keep, where a dry run
    // finds it too.
    return target;
}

}  // namespace zenta
