// The board's file operations on a POSIX host, and the one translation of
// errno into the board's error codes.
#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>  // renameat2
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <limits>
#include <memory>
#include <string_view>
#include <utility>

#include "os/file_system.h"

namespace zenta::host {

namespace {

// Runs a system call again while a signal interrupts it; the result and
// errno are those of the last attempt.
template <class Call>
auto retrying(Call call) {
    for (;;) {
        const auto result = call();
        if (result != -1 || errno != EINTR) return result;
    }
}

// A failure on `path`, which goes with it (none for a file already open:
// its table entry knows it).
[[noreturn]] void fail(int err, const std::string& path) {
    throw BoardError(Failure{code_for_errno(err, path), {}, path});
}

// A failure that names a directory as a whole: a missing one is "path not
// found", not "file not found".
[[noreturn]] void fail_on_dir(int err, const std::string& dir) {
    const ErrorCode code = code_for_errno(err, dir);
    throw BoardError(
        Failure{code == ErrorCode::FileNotFound ? ErrorCode::PathNotFound : code, {}, dir});
}

// A failure of a call on two paths (rename, link). A missing entry is the
// source when the source is gone, else a directory on the way to the target.
[[noreturn]] void fail_on_pair(int err, const std::string& from, const std::string& to) {
    const ErrorCode code = code_for_errno(err, from);
    if (is_missing(code)) {
        struct stat st {};
        if (::stat(from.c_str(), &st) == 0) fail(err, to);
    }
    throw BoardError(Failure{code, {}, from});
}

off_t to_offset(std::uint64_t offset) {
    if (offset > static_cast<std::uint64_t>(std::numeric_limits<off_t>::max())) {
        throw BoardError(ErrorCode::PathFileAccess);  // beyond any file the host can hold
    }
    return static_cast<off_t>(offset);
}

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    Descriptor(Descriptor&& other) noexcept : fd_(other.release()) {}
    int get() const { return fd_; }
    // The descriptor, no longer closed here.
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

// The path code_for_errno is given for a failure on a file already open.
const std::string kOpenFile;

// How long after a change a file's times may still not have moved for a
// later one. A file system that keeps whole seconds (FAT's two, some network
// shares) shows no nanoseconds: two seconds, which also covers a network
// server's clock running a little apart. One with fine times moves them at
// every clock tick of the kernel's (at most 10 ms): 20 ms.
constexpr std::int64_t kCoarseResolutionNs = 2'000'000'000;
constexpr std::int64_t kFineResolutionNs = 20'000'000;

std::int64_t nanoseconds(const timespec& t) {
    return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

EntryInfo info_of(const struct stat& st) {
    EntryInfo info;
    info.kind = S_ISREG(st.st_mode)   ? EntryKind::File
                : S_ISDIR(st.st_mode) ? EntryKind::Directory
                : S_ISLNK(st.st_mode) ? EntryKind::Symlink
                                      : EntryKind::Other;
    info.mode = static_cast<std::uint32_t>(st.st_mode & 07777);
    info.size = static_cast<std::uint64_t>(st.st_size);
    info.device = static_cast<std::uint64_t>(st.st_dev);
    info.inode = static_cast<std::uint64_t>(st.st_ino);
    info.modified_ns = nanoseconds(st.st_mtim);
    info.changed_ns = nanoseconds(st.st_ctim);
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const std::int64_t latest = std::max(info.modified_ns, info.changed_ns);
    const bool coarse = st.st_mtim.tv_nsec == 0 && st.st_ctim.tv_nsec == 0;
    info.recent = nanoseconds(now) - latest < (coarse ? kCoarseResolutionNs : kFineResolutionNs);
    info.owner = static_cast<std::uint32_t>(st.st_uid);
    info.group = static_cast<std::uint32_t>(st.st_gid);
    info.links = static_cast<std::uint64_t>(st.st_nlink);
    return info;
}

class PosixFile final : public HostFile {
public:
    // No path is kept (a file is opened for every listed file): a failure
    // on the open file is told by its code alone.
    PosixFile(int fd, const EntryInfo& found) : HostFile(found), fd_(fd) {}

    std::size_t read_at(std::uint64_t offset, char* into, std::size_t count) override {
        make_blocking();
        std::size_t done = 0;
        while (done < count) {
            const ssize_t got = retrying([&] {
                return ::pread(fd_.get(), into + done, count - done, to_offset(offset + done));
            });
            if (got < 0) fail(errno, kOpenFile);
            if (got == 0) break;  // end of the file
            done += static_cast<std::size_t>(got);
        }
        return done;
    }

    std::size_t write_at(std::uint64_t offset, const char* from, std::size_t count) override {
        make_blocking();
        std::size_t done = 0;
        while (done < count) {
            const ssize_t put = retrying([&] {
                return ::pwrite(fd_.get(), from + done, count - done, to_offset(offset + done));
            });
            if (put < 0) {
                const ErrorCode code = code_for_errno(errno, kOpenFile);
                // The disk filled up part way: report what was stored.
                if (code == ErrorCode::DiskFull && done > 0) return done;
                throw BoardError(code);
            }
            if (put == 0) break;
            done += static_cast<std::size_t>(put);
        }
        return done;
    }

    std::uint64_t size() override {
        struct stat st {};
        if (::fstat(fd_.get(), &st) != 0) fail(errno, kOpenFile);
        return static_cast<std::uint64_t>(st.st_size);
    }

    void truncate(std::uint64_t length) override {
        if (retrying([&] { return ::ftruncate(fd_.get(), to_offset(length)); }) != 0) {
            fail(errno, kOpenFile);
        }
    }

    void sync() override {
        if (retrying([&] { return ::fsync(fd_.get()); }) != 0) fail(errno, kOpenFile);
    }

    EntryInfo info() override {
        struct stat st {};
        if (::fstat(fd_.get(), &st) != 0) fail(errno, kOpenFile);
        return info_of(st);
    }

    void set_owner(std::uint32_t owner, std::uint32_t group) override {
        if (::fchown(fd_.get(), static_cast<uid_t>(owner), static_cast<gid_t>(group)) != 0) {
            fail(errno, kOpenFile);
        }
    }

    void set_mode(std::uint32_t mode) override {
        if (::fchmod(fd_.get(), static_cast<mode_t>(mode & 07777)) != 0) fail(errno, kOpenFile);
    }

private:
    // The open's O_NONBLOCK cleared before the first read or write: most
    // listed files are only opened to take their length, and never pay.
    void make_blocking() {
        if (!nonblocking_) return;
        const int flags = ::fcntl(fd_.get(), F_GETFL);
        if (flags < 0 || ::fcntl(fd_.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) {
            fail(errno, kOpenFile);
        }
        nonblocking_ = false;
    }

    Descriptor fd_;
    bool nonblocking_ = true;
};

int open_flags(Access access, Creation creation) {
    // O_NONBLOCK: a FIFO, socket or device at a board file's name must not
    // hang the run in open(); the kind is looked at once it is open (a
    // regular file's descriptor is made blocking again before it is used).
    int flags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    switch (access) {
        case Access::Read:
            flags |= O_RDONLY;
            break;
        case Access::Write:
            flags |= O_WRONLY;
            break;
        case Access::ReadWrite:
            flags |= O_RDWR;
            break;
    }
    switch (creation) {
        case Creation::MustExist:
            break;
        case Creation::OpenOrCreate:
            flags |= O_CREAT;
            break;
        case Creation::Truncate:
            flags |= O_CREAT | O_TRUNC;
            break;
        case Creation::CreateNew:
            flags |= O_CREAT | O_EXCL;
            break;
    }
    return flags;
}

struct DirCloser {
    void operator()(DIR* dir) const { ::closedir(dir); }
};

}  // namespace

namespace {

class PosixDir final : public HostDir {
public:
    PosixDir(std::string path, int fd) : HostDir(std::move(path)), fd_(fd) {}
    int get() const { return fd_.get(); }

private:
    Descriptor fd_;
};

}  // namespace

std::unique_ptr<HostDir> PosixFileSystem::open_dir(const std::string& path) {
    const int fd = retrying([&] { return ::open(path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC); });
    // Without a descriptor the directory is named only; its opens go by path.
    if (fd < 0) return std::make_unique<HostDir>(path);
    return std::make_unique<PosixDir>(path, fd);
}

namespace {

// What stat found, or Missing; throws other failures.
EntryInfo entry_info(int result, const struct stat& st, const std::string& path) {
    if (result != 0) {
        // Nothing there, or no directory on the way: a missing entry.
        if (errno == ENOENT || errno == ENOTDIR) return {};
        fail(errno, path);
    }
    return info_of(st);
}

// The open of a regular file and its stat, for `open` and `length_of`; with
// `missing_is_none`, an invalid descriptor where the open's failure is 53.
Descriptor open_regular(const std::string& path, const Opening& how, HostDir* in, struct stat& st,
                        bool missing_is_none) {
    // By the last name in a held directory that holds the path directly,
    // else by the whole path.
    const auto* held = dynamic_cast<const PosixDir*>(in);
    const std::size_t name = held ? name_start_in(held->path(), path) : std::string::npos;
    const int flags = open_flags(how.access, how.creation);
    const auto mode = static_cast<mode_t>(how.new_mode);
    Descriptor fd(
        name == std::string::npos
            ? retrying([&] { return ::open(path.c_str(), flags, mode); })
            : retrying([&] { return ::openat(held->get(), path.c_str() + name, flags, mode); }));
    if (fd.get() < 0) {
        // A name missing from a directory held open: the directory is there,
        // so the file is what is not (no stat of the directory to tell).
        const int err = errno;
        const ErrorCode code = name != std::string::npos && err == ENOENT
                                   ? ErrorCode::FileNotFound
                                   : code_for_errno(err, path);
        if (code == ErrorCode::FileNotFound && missing_is_none) return fd;
        throw BoardError(Failure{code, {}, path});
    }
    if (::fstat(fd.get(), &st) != 0) fail(errno, path);
    // A directory, FIFO, socket or device opens on POSIX; as a board file it
    // is one that cannot be opened.
    if (!S_ISREG(st.st_mode)) throw BoardError(Failure{ErrorCode::PathFileAccess, {}, path});
    return fd;
}

}  // namespace

std::optional<std::uint64_t> FileSystem::length_of(const std::string& path, HostDir* in) {
    try {
        return open(path, {}, in)->found().size;
    } catch (const BoardError& e) {
        if (e.code() == ErrorCode::FileNotFound) return std::nullopt;
        throw;
    }
}

std::unique_ptr<HostFile> PosixFileSystem::open(const std::string& path, const Opening& how,
                                                HostDir* in) {
    struct stat st;
    Descriptor fd = open_regular(path, how, in, st, false);
    return std::make_unique<PosixFile>(fd.release(), info_of(st));
}

// Measured (bench/README.md, row `input_length`): a file handle made for
// each listed file's length takes areakeep /ALL/1/2/3 from 0.153 s to
// 0.165 s at 26 x 2000 (+7.8 %).
std::optional<std::uint64_t> PosixFileSystem::length_of(const std::string& path, HostDir* in) {
    struct stat st;
    const Descriptor fd = open_regular(path, {}, in, st, true);
    if (fd.get() < 0) return std::nullopt;
    return static_cast<std::uint64_t>(st.st_size);
}

EntryInfo PosixFileSystem::stat(const std::string& path) {
    struct stat st {};
    const int result = ::stat(path.c_str(), &st);
    return entry_info(result, st, path);
}

std::vector<std::string> PosixFileSystem::list(const std::string& dir) {
    const std::unique_ptr<DIR, DirCloser> handle(::opendir(dir.c_str()));
    if (!handle) fail_on_dir(errno, dir);
    std::vector<std::string> names;
    for (;;) {
        errno = 0;  // readdir reports a failure only through errno
        const dirent* entry = ::readdir(handle.get());
        if (entry == nullptr) {
            const int err = errno;
            if (err != 0) fail_on_dir(err, dir);
            break;
        }
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..") names.emplace_back(name);
    }
    return names;
}

void PosixFileSystem::remove(const std::string& path) {
    if (::unlink(path.c_str()) != 0) fail(errno, path);
}

void PosixFileSystem::rename(const std::string& from, const std::string& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) fail_on_pair(errno, from, to);
}

void PosixFileSystem::make_dir(const std::string& path, std::uint32_t mode) {
    if (::mkdir(path.c_str(), static_cast<mode_t>(mode & 07777)) != 0) fail(errno, path);
}

void PosixFileSystem::set_mode(const std::string& path, std::uint32_t mode) {
    if (::chmod(path.c_str(), static_cast<mode_t>(mode & 07777)) != 0) fail(errno, path);
}

void PosixFileSystem::sync_dir(const std::string& dir) {
    const int fd =
        retrying([&] { return ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
    if (fd < 0) fail_on_dir(errno, dir);
    const Descriptor handle(fd);
    if (retrying([&] { return ::fsync(handle.get()); }) != 0) fail_on_dir(errno, dir);
}

namespace {

// Holds the descriptor whose flock or record lock is the lock.
class PosixLock final : public HostLock {
public:
    explicit PosixLock(int fd) : fd_(fd) {}

private:
    // Closing releases the lock once no copy of the descriptor is left (a
    // child between fork and exec holds one briefly). No unlock: in a forked
    // child that unwinds it would free the lock its parent still means to
    // hold.
    Descriptor fd_;
};

// How often the file at the lock's name may be found replaced before the
// lock gives up (a file system that keeps changing it is no place to lock).
constexpr int kLockTries = 100;

bool same_file(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The lock's file made new in the home `home`: 0660, with the home's group.
// The new file is looked at through its descriptor before it is changed.
int make_lock_file(int home, const char* name, int flags, const std::string& path) {
    const int fd = retrying([&] { return ::openat(home, name, flags | O_CREAT | O_EXCL, 0660); });
    if (fd < 0) return fd;
    Descriptor made(fd);
    struct stat st {};
    struct stat home_st {};
    if (::fstat(made.get(), &st) != 0 || ::fstat(home, &home_st) != 0) fail(errno, path);
    if (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) fail(EACCES, path);
    // A user outside the home's group keeps the file in his own: the
    // lock then still keeps out everyone else.
    if (st.st_gid != home_st.st_gid &&
        ::fchown(made.get(), static_cast<uid_t>(-1), home_st.st_gid) != 0 && errno != EPERM) {
        fail(errno, path);
    }
    if (::fchmod(made.get(), 0660) != 0) fail(errno, path);
    return made.release();
}

}  // namespace

std::unique_ptr<HostLock> PosixFileSystem::lock(const std::string& path, LockMode kind) {
    // O_NONBLOCK: a FIFO of that name must not hang the run in open().
    const int fd = retrying(
        [&] { return ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK); });
    if (fd < 0) fail(errno, path);
    auto held = std::make_unique<PosixLock>(fd);  // closed on every way out
    const int how = (kind == LockMode::Exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB;
    if (retrying([&] { return ::flock(fd, how); }) == 0) return held;
    if (errno == EWOULDBLOCK) return nullptr;
    fail(errno, path);
}

namespace {

// The descriptor to give an *at call for `dir`, and the name to give it: a
// directory held open gives its descriptor and `name`; one only named gives
// the whole path, looked up from the current directory.
struct At {
    int fd;
    std::string name;
};

At at(const HostDir& dir, const std::string& name) {
    if (typeid(dir) == typeid(PosixDir)) return {static_cast<const PosixDir&>(dir).get(), name};
    return {AT_FDCWD, join_path(dir.path(), name)};
}

// The private directory `name` in `in` opened without following a symlink,
// checked to be a directory of this user with no access for anyone else,
// and locked exclusively (busy: nullptr).
std::unique_ptr<HostDir> hold_private(HostDir& in, const std::string& name) {
    const At where = at(in, name);
    const std::string path = join_path(in.path(), name);
    const int fd = retrying([&] {
        return ::openat(where.fd, where.name.c_str(),
                        O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    });
    if (fd < 0) fail(errno, path);
    auto held = std::make_unique<PosixDir>(path, fd);
    struct stat st {};
    if (::fstat(fd, &st) != 0) fail(errno, path);
    if (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() || (st.st_mode & 0077) != 0) {
        return nullptr;
    }
    if (retrying([&] { return ::flock(fd, LOCK_EX | LOCK_NB); }) != 0) {
        if (errno == EWOULDBLOCK) return nullptr;
        fail(errno, path);
    }
    return held;
}

}  // namespace

std::unique_ptr<HostDir> PosixFileSystem::make_private_dir(HostDir& in, const std::string& name) {
    const At where = at(in, name);
    if (::mkdirat(where.fd, where.name.c_str(), 0700) != 0) {
        fail(errno, join_path(in.path(), name));
    }
    // Made by this run, 0700: no one else can have put another in its place
    // (a directory of another user fails the check, and the make fails).
    std::unique_ptr<HostDir> held = hold_private(in, name);
    if (!held) fail(EEXIST, join_path(in.path(), name));
    return held;
}

std::unique_ptr<HostDir> PosixFileSystem::take_private_dir(HostDir& in, const std::string& name) {
    try {
        return hold_private(in, name);
    } catch (const BoardError&) {
        return nullptr;  // a symlink (ELOOP), a file (ENOTDIR), gone: not the run's
    }
}

EntryInfo PosixFileSystem::entry_in(HostDir& in, const std::string& name) {
    const At where = at(in, name);
    struct stat st {};
    // No name: the directory itself (the root, as a path "/" gives it).
    const int flags = AT_SYMLINK_NOFOLLOW | (where.name.empty() ? AT_EMPTY_PATH : 0);
    if (::fstatat(where.fd, where.name.c_str(), &st, flags) != 0) {
        const std::string path = join_path(in.path(), name);
        const ErrorCode code = code_for_errno(errno, path);
        if (code == ErrorCode::FileNotFound || code == ErrorCode::PathNotFound) return {};
        throw BoardError(Failure{code, {}, path});
    }
    return info_of(st);
}

std::string PosixFileSystem::link_target(HostDir& in, const std::string& name) {
    const At where = at(in, name);
    std::string text(256, '\0');
    for (;;) {
        const ssize_t got = ::readlinkat(where.fd, where.name.c_str(), text.data(), text.size());
        if (got < 0) fail(errno, join_path(in.path(), name));
        if (static_cast<std::size_t>(got) < text.size()) {
            text.resize(static_cast<std::size_t>(got));
            return text;
        }
        text.resize(text.size() * 2);
    }
}

void PosixFileSystem::place(HostDir& from, const std::string& from_name, HostDir& to,
                            const std::string& to_name, Placement how) {
    const At source = at(from, from_name);
    const At target = at(to, to_name);
    int done = 0;
    switch (how) {
        case Placement::Replace:
            done = ::renameat(source.fd, source.name.c_str(), target.fd, target.name.c_str());
            break;
        case Placement::Link:
            done = ::linkat(source.fd, source.name.c_str(), target.fd, target.name.c_str(), 0);
            break;
        case Placement::NoReplace:
            done = ::renameat2(source.fd, source.name.c_str(), target.fd, target.name.c_str(),
                               RENAME_NOREPLACE);
            break;
    }
    if (done != 0) {
        fail_on_pair(errno, join_path(from.path(), from_name), join_path(to.path(), to_name));
    }
}

void PosixFileSystem::remove_in(HostDir& in, const std::string& name, EntryKind kind) {
    const At where = at(in, name);
    const int flags = kind == EntryKind::Directory ? AT_REMOVEDIR : 0;
    if (::unlinkat(where.fd, where.name.c_str(), flags) != 0) {
        fail(errno, join_path(in.path(), name));
    }
}

std::unique_ptr<HostLock> PosixFileSystem::lock_file(const std::string& path, LockMode kind,
                                                     LockFile file) {
    const std::string home_path = parent_of(path);
    const std::string name = name_of(path);
    const int home_fd =
        retrying([&] { return ::open(home_path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC); });
    if (home_fd < 0) fail_on_dir(errno, home_path);
    const Descriptor home(home_fd);
    // O_NONBLOCK: a FIFO of that name must not hang the run in open().
    const int flags = (kind == LockMode::Exclusive ? O_RDWR : O_RDONLY) | O_CLOEXEC | O_NOCTTY |
                      O_NOFOLLOW | O_NONBLOCK;
    for (int tries = 0; tries < kLockTries; ++tries) {
        // Only a regular file is opened: never a device, FIFO or link.
        struct stat there {};
        int fd = -1;
        if (::fstatat(home.get(), name.c_str(), &there, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno != ENOENT || file == LockFile::MustExist) fail(errno, path);
            fd = make_lock_file(home.get(), name.c_str(), flags, path);
            if (fd < 0 && errno == EEXIST) continue;  // another run made it first
        } else {
            if (!S_ISREG(there.st_mode)) fail(S_ISLNK(there.st_mode) ? ELOOP : EACCES, path);
            fd = retrying([&] { return ::openat(home.get(), name.c_str(), flags); });
        }
        if (fd < 0) {
            if (errno == ENOENT) continue;  // gone between the look and the open
            fail(errno, path);
        }
        Descriptor held(fd);
        struct stat opened {};
        if (::fstat(held.get(), &opened) != 0) fail(errno, path);
        if (!S_ISREG(opened.st_mode)) fail(EACCES, path);
        struct flock range {};
        range.l_type = kind == LockMode::Exclusive ? F_WRLCK : F_RDLCK;
        range.l_whence = SEEK_SET;  // from byte 0 to the end, however long
        if (retrying([&] { return ::fcntl(held.get(), F_OFD_SETLK, &range); }) != 0) {
            if (errno == EAGAIN || errno == EACCES) return nullptr;
            fail(errno, path);
        }
        // Locked: but on the file still at that name? A lock on a file that
        // was removed or replaced meanwhile keeps out nobody.
        struct stat now {};
        if (::fstatat(home.get(), name.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0 &&
            same_file(now, opened)) {
            return std::make_unique<PosixLock>(held.release());
        }
    }
    fail(EBUSY, path);
}

ErrorCode code_for_errno(int err, const std::string& path) {
    switch (err) {
        case ENOENT: {
            // An open file that is gone is a missing file.
            if (path.empty()) return ErrorCode::FileNotFound;
            // A directory on the way that cannot be looked at is no directory.
            PosixFileSystem fs;
            try {
                return missing_code(fs, path);
            } catch (const BoardError&) {
                return ErrorCode::PathNotFound;
            }
        }
        case ENOTDIR:
            return ErrorCode::PathNotFound;
        case EACCES:
        case EPERM:
        case EISDIR:
            return ErrorCode::PathFileAccess;
        case EROFS:
        case EBUSY:
        case ETXTBSY:
            return ErrorCode::PermissionDenied;
        case ENOSPC:
        case EDQUOT:
            return ErrorCode::DiskFull;
        case EMFILE:
        case ENFILE:
            return ErrorCode::TooManyFiles;
        case EIO:
            return ErrorCode::MediaError;
        case ENAMETOOLONG:
        case EILSEQ:
            return ErrorCode::BadFileName;  // EILSEQ: a name the file system cannot hold
        case EXDEV:
            return ErrorCode::RenameAcrossDisks;
        case EEXIST:
            return ErrorCode::FileExists;
        case ENOMEM:
            return ErrorCode::OutOfMemory;
        case ENXIO:
        case ENODEV: {
            // What a FIFO without a reader or a socket gives an open: at a
            // board file's name it is a file that cannot be opened, not a
            // drive that is not there.
            struct stat st {};
            const bool special = !path.empty() && ::stat(path.c_str(), &st) == 0 &&
                                 !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode);
            return special ? ErrorCode::PathFileAccess : ErrorCode::DeviceUnavailable;
        }
        default:
            return ErrorCode::PathFileAccess;
    }
}

namespace {

// The last name of a host path as [first, last) with trailing "/" left out;
// first is npos when the path holds nothing but "/".
std::pair<std::size_t, std::size_t> last_name(const std::string& path) {
    const std::size_t end = path.find_last_not_of('/');
    if (end == std::string::npos) return {std::string::npos, std::string::npos};
    const std::size_t slash = path.find_last_of('/', end);
    return {slash == std::string::npos ? 0 : slash + 1, end + 1};
}

}  // namespace

void join_path_into(const std::string& dir, std::string_view name, std::string& path) {
    const bool slash = dir.empty() || dir.back() != '/';
    path.assign(dir);
    if (slash) path += '/';
    path += name;
}

std::string join_path(const std::string& dir, std::string_view name) {
    std::string path;
    join_path_into(dir, name, path);
    return path;
}

std::size_t name_start_in(const std::string& dir, const std::string& path) {
    const std::size_t start = dir.ends_with('/') ? dir.size() : dir.size() + 1;
    if (path.size() <= start || path.compare(0, dir.size(), dir) != 0 || path[start - 1] != '/' ||
        path.find('/', start) != std::string::npos) {
        return std::string::npos;
    }
    const std::string_view name = std::string_view(path).substr(start);
    return name == "." || name == ".." ? std::string::npos : start;
}

bool directory_there(FileSystem& fs, const std::string& path) {
    return fs.stat(parent_of(path)).kind == EntryKind::Directory;
}

ErrorCode missing_code(FileSystem& fs, const std::string& path) {
    return directory_there(fs, path) ? ErrorCode::FileNotFound : ErrorCode::PathNotFound;
}

std::string parent_of(const std::string& path) {
    if (path.empty()) return ".";
    const std::size_t first = last_name(path).first;
    if (first == std::string::npos) return "/";
    if (first == 0) return ".";  // a bare name lives in the current directory
    const std::size_t parent_end = path.find_last_not_of('/', first - 1);
    return parent_end == std::string::npos ? "/" : path.substr(0, parent_end + 1);
}

std::string name_of(const std::string& path) {
    const auto [first, last] = last_name(path);
    return first == std::string::npos ? "" : path.substr(first, last - first);
}

}  // namespace zenta::host
