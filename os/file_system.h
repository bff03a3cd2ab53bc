// The host file system as the board layer sees it: host paths (absolute, "/"
// separated, already resolved from DOS paths by DosPaths), byte files opened
// as RAII handles, and the few directory operations the programs need. Every
// implementation promises:
// * A failure throws zenta::BoardError with the board's code and the host
//   path it failed on (none for a file already open). The real one turns
//   errno into that code in exactly one function, `code_for_errno` below;
//   nothing else in the programs looks at errno.
// * A file, directory or lock handle does not outlive the file system that
//   gave it.
// * No conversion of bytes, ever.
// * An open never waits: a FIFO, socket or device at the path (or a
//   directory) is no board file, and its open fails with 75.
// * Every operation counts as one "operation" for the fault-injecting test
//   file systems, so each is small and single-purpose.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/error.h"

namespace zenta::host {

// Symlink only from `entry_in`, which does not follow the last name;
// `stat` does.
enum class EntryKind { Missing, File, Directory, Symlink, Other };

struct EntryInfo {
    EntryKind kind = EntryKind::Missing;
    std::uint32_t mode = 0;  // permission bits (07777)
    std::uint64_t size = 0;
    // Which file it is and when it last changed (its bytes, and anything at
    // all, such as a modification time set back): together with the size
    // they tell whether a file is still the one that was read.
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t modified_ns = 0;
    std::int64_t changed_ns = 0;
    // Changed so lately that a change within the file system's timestamp
    // resolution could still leave both times as they are: only its bytes
    // then tell a same-size change.
    bool recent = false;
    std::uint32_t owner = 0;  // user and group ids
    std::uint32_t group = 0;
    std::uint64_t links = 0;
};

// How `place` puts a file under a name in a directory.
enum class Placement {
    Replace,    // rename: whatever has the name is replaced, in one step
    Link,       // a second name (hard link): never replaces; 58 when taken
    NoReplace,  // rename that never replaces (RENAME_NOREPLACE): 58 when taken
};

enum class Access { Read, Write, ReadWrite };

enum class Creation {
    MustExist,     // fail with 53 (or 76) when missing
    OpenOrCreate,  // create empty when missing, keep contents otherwise
    Truncate,      // create when missing, empty it otherwise
    CreateNew,     // fail with 58 when it exists (temporary files)
};

// How `open` opens a file: what its handle may do, what becomes of a file
// that is there or missing, and the permission bits of one it creates.
struct Opening {
    Access access = Access::Read;
    Creation creation = Creation::MustExist;
    std::uint32_t new_mode = 0666;
};

class HostFile {
public:
    // `found` is what the open found at the path, once it had the file.
    explicit HostFile(const EntryInfo& found) : found_(found) {}
    virtual ~HostFile() = default;  // closes the handle
    // The file as it was when it was opened (the stat of the open file, which
    // the open makes to know it is a regular file): its length then, which
    // is what a listed file's check takes, and which file it is.
    const EntryInfo& found() const { return found_; }
    // How many bytes were read; fewer than asked means the end of the file.
    virtual std::size_t read_at(std::uint64_t offset, char* into, std::size_t count) = 0;
    // How many bytes were stored; fewer than asked means the disk filled up
    // (the caller reports code 61). Other failures throw.
    virtual std::size_t write_at(std::uint64_t offset, const char* from, std::size_t count) = 0;
    // The file's length now, asked of the host at each call: the live board
    // writes its files while the programs run.
    virtual std::uint64_t size() = 0;
    virtual void truncate(std::uint64_t length) = 0;
    virtual void sync() = 0;  // data durable on disk (fsync)
    // What the open file is now (fstat): never another file at its name.
    virtual EntryInfo info() = 0;
    // Owner and group, then permission bits, on the open file itself
    // (fchown, fchmod), never by name.
    virtual void set_owner(std::uint32_t owner, std::uint32_t group) = 0;
    virtual void set_mode(std::uint32_t mode) = 0;

private:
    EntryInfo found_;
};

// A directory kept at hand to open many of its files by name (`open_dir`).
class HostDir {
public:
    explicit HostDir(std::string path) : path_(std::move(path)) {}
    virtual ~HostDir() = default;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// How a run holds a lock on an entry: alone (a run that changes the board)
// or beside other shared holders (a run that only reads).
enum class LockMode { Exclusive, Shared };

// Whether a lock's file is only opened, or made when it is missing.
enum class LockFile { MustExist, MadeWhenMissing };

// A lock taken with FileSystem::lock; released when destroyed. The kernel
// drops it when the process ends, however it ends, and programs the run
// starts do not inherit it.
class HostLock {
public:
    virtual ~HostLock() = default;
};

// Every operation is pure virtual: an implementation (and the read-only
// guard above all) decides about each one, so none is inherited by chance.
// FileSystemWrapper forwards them all for a file system that changes a few.
class FileSystem {
public:
    virtual ~FileSystem() = default;

    // The one open of a file. With `in`, a directory this file system's
    // open_dir gave that holds `path` directly, the real file system looks
    // up only the last name in the directory it holds open, not every
    // directory on the way: the directory found at open_dir is the one its
    // names are found in, even if it is renamed or replaced later, so a
    // HostDir is kept only while the directories on the way stay put (the
    // board's own: the live board only writes files in them, and the lock
    // keeps the other runs out). A `path` not directly in `in` is opened by
    // its whole path.
    virtual std::unique_ptr<HostFile> open(const std::string& path, const Opening& how,
                                           HostDir* in = nullptr) = 0;
    // The length of the regular file at `path` as `open` for reading finds
    // it, not kept open: for the check of a section's listed files, each
    // opened only to take its length. None when the name is not there in a
    // directory that is (the open's 53); every other failure throws as that
    // open does. This one is made of `open`, so a file system that changes
    // opens sees these too; the real one opens, stats and closes with no
    // file handle made.
    virtual std::optional<std::uint64_t> length_of(const std::string& path, HostDir* in = nullptr);
    // A directory for open's `in`; never fails (a directory that cannot be
    // had is still named, and its opens go by the whole path).
    virtual std::unique_ptr<HostDir> open_dir(const std::string& path) = 0;
    // Missing (no throw) when the entry does not exist; throws for other failures.
    virtual EntryInfo stat(const std::string& path) = 0;
    // Names in the directory, without "." and "..", in no particular order.
    virtual std::vector<std::string> list(const std::string& dir) = 0;
    // True when `list` may run on another thread while this file system is
    // used as usual, so a directory can be listed before it is needed. A
    // file system that counts or fails its operations in order says no, so
    // it sees every call on the caller's thread.
    virtual bool lists_concurrently() const = 0;
    virtual void remove(const std::string& path) = 0;
    // Replaces an existing `to` atomically (POSIX rename); the DOS rule that
    // a rename onto an existing name fails is the caller's.
    virtual void rename(const std::string& from, const std::string& to) = 0;
    // A new directory (`mode` less the umask); throws 58 when `path` exists.
    virtual void make_dir(const std::string& path, std::uint32_t mode = 0777) = 0;
    virtual void set_mode(const std::string& path, std::uint32_t mode) = 0;
    // Makes creations, renames and removals in the directory durable.
    virtual void sync_dir(const std::string& dir) = 0;
    // An advisory lock on the file or directory at `path`, taken without
    // waiting: the lock, or nullptr when another holder keeps it (busy).
    // Nothing is created; a missing entry throws 53 or 76, other failures
    // their codes. It keeps out others that take it, nothing else.
    virtual std::unique_ptr<HostLock> lock(const std::string& path, LockMode kind) = 0;

    // The calls below work by the names in directories held by open_dir
    // (or by make_private_dir), so nothing on the way is looked up again.
    //
    // A directory of this run alone, `name` in `in`: made with mode 0700,
    // held open and locked while the handle lives (a clean-up sees it is a
    // live run's). 58 when the name is taken.
    virtual std::unique_ptr<HostDir> make_private_dir(HostDir& in, const std::string& name) = 0;
    // The private directory `name` in `in` that a stopped run left, held
    // and locked, for its clean-up; nullptr when it is no directory of the
    // run's user (a symlink is not followed) or a live run holds its lock.
    virtual std::unique_ptr<HostDir> take_private_dir(HostDir& in, const std::string& name) = 0;
    // What is at `name` in `in`, a symlink itself (not followed); no name
    // is `in` itself.
    virtual EntryInfo entry_in(HostDir& in, const std::string& name) = 0;
    // Where the symlink `name` in `in` points (its text).
    virtual std::string link_target(HostDir& in, const std::string& name) = 0;
    // `from_name` in `from` put as `to_name` in `to`, as `how` says. A host
    // that cannot link, or cannot rename without replacing, throws a code
    // other than 58.
    virtual void place(HostDir& from, const std::string& from_name, HostDir& to,
                       const std::string& to_name, Placement how) = 0;
    // Removes the file (or, `kind` Directory, the empty directory) `name`
    // from `in`.
    virtual void remove_in(HostDir& in, const std::string& name, EntryKind kind) = 0;
    // The run lock's kind of lock: on the regular file at `path`, taken
    // without waiting: the lock, or nullptr when another holder keeps it.
    // The last name is never followed through a symbolic link, and anything
    // but a regular file there is refused (75). An Exclusive lock opens the
    // file for reading and writing, a Shared one for reading, so only those
    // who may open it so can hold it. A missing file throws 53 or 76, unless
    // `file` is MadeWhenMissing: then it is made (mode 0660, the group of its
    // directory, set on the new file's descriptor). Once locked, the file is
    // checked to be still the one at `path`, else the one there now is
    // locked instead. It keeps out others that take it, nothing else.
    virtual std::unique_ptr<HostLock> lock_file(const std::string& path, LockMode kind,
                                                LockFile file) = 0;
};

// The real thing: POSIX calls.
class PosixFileSystem final : public FileSystem {
public:
    // open, or openat in a held directory, then fstat.
    std::unique_ptr<HostFile> open(const std::string& path, const Opening& how,
                                   HostDir* in = nullptr) override;
    std::optional<std::uint64_t> length_of(const std::string& path, HostDir* in = nullptr) override;
    // An O_PATH descriptor of the directory, for openat.
    std::unique_ptr<HostDir> open_dir(const std::string& path) override;
    EntryInfo stat(const std::string& path) override;
    std::vector<std::string> list(const std::string& dir) override;
    // list touches nothing the other calls keep.
    bool lists_concurrently() const override { return true; }
    void remove(const std::string& path) override;
    void rename(const std::string& from, const std::string& to) override;
    void make_dir(const std::string& path, std::uint32_t mode = 0777) override;
    void set_mode(const std::string& path, std::uint32_t mode) override;
    void sync_dir(const std::string& dir) override;
    // flock on a read-only descriptor of the entry.
    std::unique_ptr<HostLock> lock(const std::string& path, LockMode kind) override;
    std::unique_ptr<HostDir> make_private_dir(HostDir& in, const std::string& name) override;
    std::unique_ptr<HostDir> take_private_dir(HostDir& in, const std::string& name) override;
    EntryInfo entry_in(HostDir& in, const std::string& name) override;
    std::string link_target(HostDir& in, const std::string& name) override;
    // Link: linkat; NoReplace: renameat2 with RENAME_NOREPLACE.
    void place(HostDir& from, const std::string& from_name, HostDir& to, const std::string& to_name,
               Placement how) override;
    void remove_in(HostDir& in, const std::string& name, EntryKind kind) override;
    // A whole-file record lock of the open file (an OFD lock, which NFS
    // keeps too), on a descriptor opened for what the lock needs.
    std::unique_ptr<HostLock> lock_file(const std::string& path, LockMode kind,
                                        LockFile file) override;
};

// Whether the directory that should hold `path` is there.
bool directory_there(FileSystem& fs, const std::string& path);
// The code for a missing entry at `path`: 53 (file not found) where the
// directory that should hold it is there, 76 (path not found) where it is not.
ErrorCode missing_code(FileSystem& fs, const std::string& path);

// errno of a failed call on `path` to the board's code. ENOENT is 53 when the
// directory that should hold `path` exists and 76 when it does not (an empty
// path stands for a file already open: 53); the rest by the table of the
// real file system. The one place errno is looked at.
ErrorCode code_for_errno(int err, const std::string& path);

// Where the last name of host path `path` starts when it names an entry
// directly in directory `dir` ("/a/b" in "/a": 3), else npos.
std::size_t name_start_in(const std::string& dir, const std::string& path);
// `name` in host directory `dir` ("/a" and "b" -> "/a/b", "/" and "b" ->
// "/b"); the _into form builds it in `path`, whose buffer is used again (a
// path is made for every listed file).
std::string join_path(const std::string& dir, std::string_view name);
void join_path_into(const std::string& dir, std::string_view name, std::string& path);
// Parent directory of a host path ("/a/b" -> "/a", "/a" -> "/").
std::string parent_of(const std::string& path);
// Last name of a host path.
std::string name_of(const std::string& path);

}  // namespace zenta::host
