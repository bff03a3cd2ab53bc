// The POSIX file system on a real scratch directory, and the errno table.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "os/file_system.h"
#include "tests/support/board_dir.h"

namespace zenta::host {
namespace {

using testing_support::board_code_of;
using testing_support::BoardDir;

// The effective user decides here, as it does for the host's own permission checks.
bool running_as_root() {
    return ::geteuid() == 0;
}

// ---------------------------------------------------------------- errno table

struct ErrnoCase {
    int err;
    ErrorCode code;
};

TEST(CodeForErrno, MapsEveryHostReasonOntoTheBoardTable) {
    // ENOENT has no row, since its code depends on the path and not on the number alone; the next
    // test covers it.
    const ErrnoCase cases[] = {
        {ENOTDIR, ErrorCode::PathNotFound},     {EACCES, ErrorCode::PathFileAccess},
        {EPERM, ErrorCode::PathFileAccess},     {EISDIR, ErrorCode::PathFileAccess},
        {EROFS, ErrorCode::PermissionDenied},   {EBUSY, ErrorCode::PermissionDenied},
        {ETXTBSY, ErrorCode::PermissionDenied}, {ENOSPC, ErrorCode::DiskFull},
        {EDQUOT, ErrorCode::DiskFull},          {EMFILE, ErrorCode::TooManyFiles},
        {ENFILE, ErrorCode::TooManyFiles},      {EIO, ErrorCode::MediaError},
        {ENAMETOOLONG, ErrorCode::BadFileName}, {EILSEQ, ErrorCode::BadFileName},
        {EXDEV, ErrorCode::RenameAcrossDisks},  {EEXIST, ErrorCode::FileExists},
        {ENOMEM, ErrorCode::OutOfMemory},       {ENXIO, ErrorCode::DeviceUnavailable},
        {ENODEV, ErrorCode::DeviceUnavailable}, {EINVAL, ErrorCode::PathFileAccess},
        {ELOOP, ErrorCode::PathFileAccess},     {EAGAIN, ErrorCode::PathFileAccess},
    };
    for (const ErrnoCase& c : cases) {
        EXPECT_EQ(code_for_errno(c.err, "/tmp/x"), c.code) << "errno " << c.err;
    }
}

TEST(CodeForErrno, MissingEntryIsFileOrPathByWhetherItsDirectoryExists) {
    const BoardDir dir;
    dir.write("FILE.DAT", "x");
    EXPECT_EQ(code_for_errno(ENOENT, dir.at("MISSING.DAT")), ErrorCode::FileNotFound);
    EXPECT_EQ(code_for_errno(ENOENT, dir.at("NODIR/MISSING.DAT")), ErrorCode::PathNotFound);
    // A file where a directory should be is no directory either.
    EXPECT_EQ(code_for_errno(ENOENT, dir.at("FILE.DAT/MISSING.DAT")), ErrorCode::PathNotFound);
    // No path: a file already open, which is what went.
    EXPECT_EQ(code_for_errno(ENOENT, ""), ErrorCode::FileNotFound);
}

TEST(HostPathNames, ParentAndName) {
    // The edge cases are the root, which is its own parent and has an empty name, a slash at the
    // end, which is dropped, and a bare name, whose parent is ".". Doubled slashes are removed
    // only next to the name: "//a//b" gives "//a".
    const struct {
        const char* path;
        const char* parent;
        const char* name;
    } cases[] = {
        {"/a/b", "/a", "b"},         {"/a", "/", "a"},       {"/", "/", ""},
        {"/a/b/", "/a", "b"},        {"//a//b", "//a", "b"}, {"name", ".", "name"},
        {"/a/b.dat", "/a", "b.dat"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parent_of(c.path), c.parent) << c.path;
        EXPECT_EQ(name_of(c.path), c.name) << c.path;
    }
}

// ------------------------------------------------------------- on a real board

class PosixFs : public ::testing::Test {
protected:
    BoardDir dir;
    PosixFileSystem fs;

    // The code an open fails with, or std::nullopt when it succeeds. The file is closed again at
    // once, but what the open created or emptied stays so.
    std::optional<ErrorCode> open_code(const std::string& relative, Access access,
                                       Creation creation) {
        return board_code_of([&] { fs.open(dir.at(relative), {access, creation}); });
    }
};

// What an open gave: the file, or the failure it threw.
struct Outcome {
    std::unique_ptr<HostFile> file;
    std::optional<zenta::Failure> failure;
};

// Turns a thrown BoardError into a value so that two opens can be compared side by side. Other
// exceptions pass through and fail the test. A null in means an open by path alone.
Outcome outcome(FileSystem& fs, const std::string& path, const Opening& how,
                HostDir* in = nullptr) {
    try {
        return {fs.open(path, how, in), std::nullopt};
    } catch (const zenta::BoardError& e) {
        return {nullptr, e.failure()};
    }
}

// One open and the code it must fail with; std::nullopt stands for an open that succeeds.
struct OpenCase {
    const char* name;
    std::string relative;
    Access access;
    Creation creation;
    std::optional<ErrorCode> code;
};

TEST_F(PosixFs, OpenFailuresCarryTheBoardCodes) {
    dir.write("FILE.DAT", "data");
    dir.make_dir("SUB");
    // Longer than the 255 bytes that common file systems allow for one name, so the host refuses
    // it with ENAMETOOLONG.
    const std::string long_name(300, 'N');
    const OpenCase cases[] = {
        {"missing file", "MISSING.DAT", Access::Read, Creation::MustExist, ErrorCode::FileNotFound},
        {"missing directory", "NODIR/X.DAT", Access::Read, Creation::MustExist,
         ErrorCode::PathNotFound},
        {"create in missing directory", "NODIR/X.DAT", Access::Write, Creation::Truncate,
         ErrorCode::PathNotFound},
        {"file used as directory", "FILE.DAT/X.DAT", Access::Read, Creation::MustExist,
         ErrorCode::PathNotFound},
        {"directory for reading", "SUB", Access::Read, Creation::MustExist,
         ErrorCode::PathFileAccess},
        {"directory for writing", "SUB", Access::ReadWrite, Creation::OpenOrCreate,
         ErrorCode::PathFileAccess},
        {"new file over existing", "FILE.DAT", Access::Write, Creation::CreateNew,
         ErrorCode::FileExists},
        {"name too long", long_name, Access::Read, Creation::MustExist, ErrorCode::BadFileName},
        {"existing file", "FILE.DAT", Access::Read, Creation::MustExist, std::nullopt},
    };
    for (const OpenCase& c : cases) {
        EXPECT_EQ(open_code(c.relative, c.access, c.creation), c.code) << c.name;
        // The failure names the host path it failed on.
        const Outcome opened = outcome(fs, dir.at(c.relative), {c.access, c.creation});
        if (opened.failure) {
            EXPECT_EQ(opened.failure->host_path, dir.at(c.relative)) << c.name;
        }
    }
}

// How many descriptors this process has open now.
std::ptrdiff_t open_descriptors() {
    return std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                         std::filesystem::directory_iterator());
}

TEST_F(PosixFs, AnOpenInADirectoryGivesWhatAnOpenByPathGives) {
    dir.write("FILE.DAT", "data");
    dir.make_dir("SUB");
    dir.write("SUB/INNER.DAT", "inner");
    const std::unique_ptr<HostDir> board = fs.open_dir(dir.path());
    // Opening a missing directory does not throw. It gives a HostDir that only carries the name,
    // and the failure appears when a file is opened in it.
    const std::unique_ptr<HostDir> missing = fs.open_dir(dir.at("NODIR"));
    const struct {
        const char* name;
        HostDir* in;
        std::string relative;
        Access access;
        Creation creation;
    } cases[] = {
        {"existing file", board.get(), "FILE.DAT", Access::Read, Creation::MustExist},
        {"missing file", board.get(), "MISSING.DAT", Access::Read, Creation::MustExist},
        {"directory", board.get(), "SUB", Access::Read, Creation::MustExist},
        {"new file", board.get(), "NEW.DAT", Access::Write, Creation::CreateNew},
        {"existing for a new one", board.get(), "FILE.DAT", Access::Write, Creation::CreateNew},
        {"not directly in it", board.get(), "SUB/INNER.DAT", Access::Read, Creation::MustExist},
        {"in a missing directory", missing.get(), "NODIR/X.DAT", Access::Read, Creation::MustExist},
        {"the directory itself", board.get(), ".", Access::Read, Creation::MustExist},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.at(c.relative);
        const Outcome by_path = outcome(fs, path, {c.access, c.creation});
        // The open by path has just created the file, and the second CreateNew would find it there
        // and fail with FileExists. Where the first open failed, by_path.file is null and the
        // existing FILE.DAT is left alone.
        if (c.creation == Creation::CreateNew && by_path.file) ::unlink(path.c_str());
        const Outcome in_dir = outcome(fs, path, {c.access, c.creation}, c.in);
        // Compares the whole failure. When both opens succeed, both sides are empty and equal.
        EXPECT_EQ(in_dir.failure, by_path.failure);
        EXPECT_EQ(in_dir.file == nullptr, by_path.file == nullptr);
        if (in_dir.file && by_path.file) {
            EXPECT_EQ(in_dir.file->size(), by_path.file->size());
            // What the open found is the file as it is.
            EXPECT_EQ(in_dir.file->found().size, by_path.file->size());
            // The same inode as the name has now, so the open in the directory reached the file
            // that the path leads to.
            EXPECT_EQ(in_dir.file->found().inode, fs.stat(path).inode);
        }
    }
    EXPECT_EQ(board->path(), dir.path());
}

TEST_F(PosixFs, ALengthIsWhatAReadingOpenFindsAndNoneWhereTheOpenIs53) {
    dir.write("FILE.DAT", "data");
    dir.make_dir("SUB");
    dir.write("SUB/INNER.DAT", "inner");
    const std::unique_ptr<HostDir> board = fs.open_dir(dir.path());
    const std::unique_ptr<HostDir> missing = fs.open_dir(dir.at("NODIR"));
    // Taken after both directories are open, so that the descriptors they hold are in both counts.
    const auto before = open_descriptors();
    // Each name is asked for in three ways: by path, in the held board, and in a directory that
    // does not exist. Some names are not directly in the directory given, and the answer must
    // still agree with the open.
    for (HostDir* in : {static_cast<HostDir*>(nullptr), board.get(), missing.get()}) {
        for (const char* relative :
             {"FILE.DAT", "MISSING.DAT", "SUB", "SUB/INNER.DAT", "NODIR/X.DAT", "FILE.DAT/X.DAT"}) {
            SCOPED_TRACE(std::string(relative) + (in ? " in " + in->path() : " by path"));
            const std::string path = dir.at(relative);
            const Outcome opened = outcome(fs, path, {}, in);
            std::optional<std::uint64_t> length;
            std::optional<zenta::Failure> failure;
            try {
                length = fs.length_of(path, in);
            } catch (const zenta::BoardError& e) {
                failure = e.failure();
            }
            // There are three outcomes. A file that opens gives its length, a missing file gives
            // no length and no error, and any other failure is thrown just as the open throws it.
            if (opened.file) {
                EXPECT_EQ(length, opened.file->found().size);
            } else if (opened.failure == ErrorCode::FileNotFound) {
                EXPECT_EQ(length, std::nullopt);
                EXPECT_EQ(failure, std::nullopt);
            } else {
                EXPECT_EQ(failure, opened.failure);
            }
        }
    }
    // Every opened file has gone out of scope by now, so a higher count could only come from a
    // descriptor that was not closed.
    EXPECT_EQ(open_descriptors(), before);
}

TEST_F(PosixFs, AnOpenThatFailsOrIsClosedLeavesNoDescriptorOpen) {
    dir.write("FILE.DAT", "data");
    const std::unique_ptr<HostDir> board = fs.open_dir(dir.path());
    const auto before = open_descriptors();
    // An open that succeeds, one that finds nothing, and a directory. POSIX lets a directory be
    // opened for reading, so a refusal after that has to close the descriptor first.
    for (const char* name : {"FILE.DAT", "MISSING.DAT", "."}) {
        SCOPED_TRACE(name);
        // The result is dropped, which closes the file, if there is one, at the end of this
        // statement.
        outcome(fs, dir.at(name), {}, board.get());
        EXPECT_EQ(open_descriptors(), before);
    }
    EXPECT_EQ(fs.open(dir.at("FILE.DAT"), {}, board.get())->found().size, 4u);
}

TEST_F(PosixFs, ADirectoryHeldOpenIsTheOneItsNamesAreFoundIn) {
    // What the contract says to keep a HostDir only while nothing moves it.
    dir.write("OLD/FILE.DAT", "data");
    const std::unique_ptr<HostDir> held = fs.open_dir(dir.at("OLD"));
    fs.rename(dir.at("OLD"), dir.at("MOVED"));
    // By path the lookup starts from the old name, which is gone. The held directory is looked in
    // directly, so the next open still finds FILE.DAT although the same old path is given.
    EXPECT_EQ(outcome(fs, dir.at("OLD/FILE.DAT"), {}).failure, ErrorCode::PathNotFound);
    EXPECT_EQ(outcome(fs, dir.at("OLD/FILE.DAT"), {}, held.get()).failure, std::nullopt);
    // A name it does not hold is a missing file of that directory.
    EXPECT_EQ(outcome(fs, dir.at("OLD/NONE.DAT"), {}, held.get()).failure, ErrorCode::FileNotFound);
}

TEST_F(PosixFs, AnOpenFileGivesItsLengthAndBytes) {
    dir.write("FILE.DAT", "data");
    const auto file = fs.open(dir.at("FILE.DAT"), {Access::Read, Creation::MustExist});
    EXPECT_EQ(file->size(), 4u);
    // Filled with a character that is not in the file, so bytes that were not read would show.
    std::string back(4, '?');
    EXPECT_EQ(file->read_at(0, back.data(), 4), 4u);
    EXPECT_EQ(back, "data");
    // A failed open that would have emptied a file changes nothing.
    dir.make_dir("SUB");
    // Truncate on a directory fails with 75, and the file held open next to it keeps its four
    // bytes.
    EXPECT_EQ(open_code("SUB", Access::Write, Creation::Truncate), ErrorCode::PathFileAccess);
    EXPECT_EQ(file->size(), 4u);
}

TEST_F(PosixFs, SizeIsTheLengthNowWhatTheOpenFoundIsTheLengthThen) {
    // The live board writes a file the run holds open: the size follows it.
    dir.write("FILE.DAT", "data");
    const auto file = fs.open(dir.at("FILE.DAT"), {Access::Read, Creation::MustExist});
    dir.write("FILE.DAT", "longer data");
    // The size has moved from 4 to 11 with the new contents, while found() below keeps the 4 of
    // the moment of opening.
    EXPECT_EQ(file->size(), 11u);
    EXPECT_EQ(file->found().size, 4u);
    // Writes through the file system's own handle too.
    const auto other = fs.open(dir.at("FILE.DAT"), {Access::Write, Creation::MustExist});
    // Offset 11 is the present end, so this adds one byte and the first handle must report 12.
    other->write_at(11, "!", 1);
    EXPECT_EQ(file->size(), 12u);
}

TEST_F(PosixFs, RefusedAccessIs75WhenPermissionsApply) {
    if (running_as_root()) GTEST_SKIP() << "permission bits do not bind root";
    dir.write("RO/FILE.DAT", "data");
    dir.set_mode("RO/FILE.DAT", 0444);
    EXPECT_EQ(open_code("RO/FILE.DAT", Access::Write, Creation::MustExist),
              ErrorCode::PathFileAccess);
    // Creating and removing names needs write permission on the directory, not on the file. The
    // file's own mode is tried first, while RO can still be written to.
    dir.set_mode("RO", 0555);
    EXPECT_EQ(open_code("RO/NEW.DAT", Access::Write, Creation::Truncate),
              ErrorCode::PathFileAccess);
    EXPECT_EQ(board_code_of([&] { fs.remove(dir.at("RO/FILE.DAT")); }), ErrorCode::PathFileAccess);
}

TEST_F(PosixFs, CreationModes) {
    dir.write("KEEP.DAT", "keep");
    dir.write("EMPTY.DAT", "gone");
    // None of these handles is kept: the open alone has to leave KEEP.DAT as it is, empty
    // EMPTY.DAT and create the other two.
    fs.open(dir.at("KEEP.DAT"), {Access::ReadWrite, Creation::OpenOrCreate});
    fs.open(dir.at("EMPTY.DAT"), {Access::Write, Creation::Truncate});
    fs.open(dir.at("NEW.DAT"), {Access::ReadWrite, Creation::OpenOrCreate, 0600});
    fs.open(dir.at("FRESH.DAT"), {Access::Write, Creation::CreateNew});
    EXPECT_EQ(dir.read("KEEP.DAT"), "keep");
    EXPECT_EQ(dir.read("EMPTY.DAT"), "");
    EXPECT_EQ(dir.read("NEW.DAT"), "");
    // Compares the owner's bits only, which are those the mode given to the open asked for.
    EXPECT_EQ(dir.mode("NEW.DAT") & 0700, 0600u);
    EXPECT_TRUE(dir.exists("FRESH.DAT"));
}

TEST_F(PosixFs, BytesGoThroughUnchanged) {
    // The length is given because the text holds a zero byte, at which a plain string literal
    // would end. The other bytes are ones that a text mode might change or take for the end of the
    // file.
    const std::string bytes("A\r\nB\n\0\x1a\xff\r", 9);
    {
        auto file = fs.open(dir.at("RAW.DAT"), {Access::ReadWrite, Creation::Truncate});
        EXPECT_EQ(file->write_at(0, bytes.data(), bytes.size()), bytes.size());
        // Past the end: the gap reads as zero bytes.
        EXPECT_EQ(file->write_at(20, "Z", 1), 1u);
        // One byte at offset 20 makes 21. Bytes 9 to 19 were never written, which are the 11 zero
        // bytes expected before the Z.
        EXPECT_EQ(file->size(), 21u);
        std::string back(30, '?');
        EXPECT_EQ(file->read_at(0, back.data(), back.size()), 21u);  // short: end of file
        EXPECT_EQ(back.substr(0, 9), bytes);
        EXPECT_EQ(back.substr(9, 12), std::string(11, '\0') + "Z");
        // Reading from beyond the end gives a count of zero, not an error.
        EXPECT_EQ(file->read_at(100, back.data(), 4), 0u);
        file->truncate(3);
        file->sync();
        EXPECT_EQ(file->size(), 3u);
    }
    // Read after the block has closed the file. The truncation to 3 keeps "A\r\n", with its line
    // end as written.
    EXPECT_EQ(dir.read("RAW.DAT"), "A\r\n");
}

TEST_F(PosixFs, SizeFollowsEveryChangeMadeThroughTheFileSystem) {
    // The length the open found answers until something moves it; every
    // way this file system can move it is tried on a file held open.
    using Watched = std::unique_ptr<HostFile>;
    // Each change gets the file system, the handle being watched and its path. The size is what
    // the watched handle must report afterwards, counted from the five bytes of "12345".
    const struct {
        const char* name;
        std::function<void(PosixFileSystem&, Watched&, const std::string&)> change;
        std::uint64_t size;
    } cases[] = {
        {"nothing since the open", [](auto&, auto&, auto&) {}, 5},
        {"a write through the handle",
         [](auto&, Watched& file, auto&) { file->write_at(5, "678", 3); }, 8},
        {"a write through another handle",
         [](PosixFileSystem& fs, auto&, const std::string& path) {
             // A write at offset 10 leaves a gap after the first five bytes and makes the length
             // 11, not 6.
             fs.open(path, {Access::ReadWrite, Creation::MustExist})->write_at(10, "x", 1);
         },
         11},
        {"a truncation through another handle",
         [](PosixFileSystem& fs, auto&, const std::string& path) {
             // OpenOrCreate does not empty the file, so the length of 2 comes from the truncation
             // alone.
             fs.open(path, {Access::Write, Creation::OpenOrCreate})->truncate(2);
         },
         2},
        {"an open that empties it",
         [](PosixFileSystem& fs, auto&, const std::string& path) {
             fs.open(path, {Access::Write, Creation::Truncate});
         },
         0},
        {"a write to another file, then one to this",
         [](PosixFileSystem& fs, auto&, const std::string& path) {
             // A write to another file must not use up the watched handle's notice of a change:
             // the write that follows, of 2 bytes at offset 5, still has to show as 7.
             fs.open(path + ".OTHER", {Access::Write, Creation::Truncate})->write_at(0, "abc", 3);
             fs.open(path, {Access::Write, Creation::MustExist})->write_at(5, "67", 2);
         },
         7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts the five bytes back before the open, so each row starts with a handle that found a
        // length of 5.
        dir.write("SIZED.DAT", "12345");
        const std::string path = dir.at("SIZED.DAT");
        Watched file = fs.open(path, {Access::ReadWrite, Creation::MustExist});
        c.change(fs, file, path);
        EXPECT_EQ(file->size(), c.size);
        // A second question must not fall back to the length that the open found.
        EXPECT_EQ(file->size(), c.size) << "asked again";
        EXPECT_EQ(fs.stat(path).size, c.size) << "what the disk holds";
    }
}

TEST_F(PosixFs, SizeAfterAChangeIsReadFromTheDiskEachTime) {
    dir.write("SIZED.DAT", "12345");
    auto file = fs.open(dir.at("SIZED.DAT"), {Access::ReadWrite, Creation::MustExist});
    // This write ends the use of the length found at the open, which the later append from outside
    // depends on to be seen.
    file->write_at(5, "6", 1);
    EXPECT_EQ(file->size(), 6u);
    // Grown by something other than this file system: seen at once, since
    // the length the open found no longer stands.
    {
        // Appends through a plain stream, past the file system under test. The block closes the
        // stream, so the three bytes are in the file before the size is asked: 6 + 3 = 9.
        std::ofstream more(dir.at("SIZED.DAT"), std::ios::binary | std::ios::app);
        more << "789";
    }
    EXPECT_EQ(file->size(), 9u);
}

// A file system of a few pages, mounted for the test where the host lets
// it (a device such as /dev/full is no board file, so it cannot stand in).
class TinyDisk {
public:
    // Mounting usually needs privileges. A refusal is kept in mounted_ and not thrown, so the test
    // can skip itself.
    explicit TinyDisk(const BoardDir& dir) : path_(dir.at("tiny")) {
        std::filesystem::create_directory(path_);
        mounted_ = ::mount("tiny", path_.c_str(), "tmpfs", 0, "size=16k") == 0;
    }
    // Unmounts only what was mounted. Files on the disk must be closed by then, because the host
    // refuses to unmount a file system in use.
    ~TinyDisk() {
        if (mounted_) ::umount(path_.c_str());
    }
    // A copy would unmount the same path a second time.
    TinyDisk(const TinyDisk&) = delete;
    TinyDisk& operator=(const TinyDisk&) = delete;
    bool mounted() const { return mounted_; }
    std::string at(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
    bool mounted_ = false;
};

TEST_F(PosixFs, WriteOnAFullDiskThrows61) {
    const TinyDisk disk(dir);
    if (!disk.mounted()) GTEST_SKIP() << "no small file system can be mounted here";
    // Declared after the disk and so closed before it: locals are destroyed in reverse order, and
    // the unmount needs the file closed.
    auto full = fs.open(disk.at("X.DAT"), {Access::Write, Creation::Truncate});
    const std::string chunk(4096, 'x');
    // Fill what the disk holds: up to a write that stores less, or none.
    std::uint64_t at = 0;
    // With 16k of room, at most four chunks of 4096 bytes fit. The bound of 1 MiB ends the loop
    // should the disk turn out not to be limited.
    for (std::size_t stored = chunk.size(); stored == chunk.size() && at < (1u << 20);
         at += stored) {
        // A write that throws never assigns stored. Without the reset the old 4096 would stand,
        // and the loop would go on and move at past bytes that were not written.
        stored = 0;
        // The code is not looked at, since a failure here only means that the disk is full. With
        // stored at zero, at stays on the end of what was written.
        board_code_of([&] { stored = full->write_at(at, chunk.data(), chunk.size()); });
    }
    // A write that finds no room at all throws.
    EXPECT_EQ(board_code_of([&] { full->write_at(at, "abc", 3); }), ErrorCode::DiskFull);
}

TEST_F(PosixFs, OpenedFilesAreNotInheritedByPrograms) {
    auto file = fs.open(dir.at("X.DAT"), {Access::Write, Creation::Truncate});
    // The newest descriptor of this process is the one just opened.
    int newest = -1;
    // Each entry is a link named after a descriptor and pointing to its file, so the one wanted is
    // found by its target. This needs a board path without symlinks in it, as the host gives the
    // resolved one.
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        const int fd = std::stoi(entry.path().filename().string());
        const std::string target = std::filesystem::read_symlink(entry.path()).string();
        if (target == dir.at("X.DAT")) newest = fd;
    }
    if (newest < 0) GTEST_SKIP() << "no /proc/self/fd";
    // With FD_CLOEXEC set, the host closes the descriptor when a child process starts another
    // program.
    EXPECT_NE(::fcntl(newest, F_GETFD) & FD_CLOEXEC, 0);
}

TEST_F(PosixFs, StatTellsKindSizeAndModeAndMissingWithoutThrowing) {
    dir.write("FILE.DAT", "12345");
    dir.set_mode("FILE.DAT", 0640);
    dir.make_dir("SUB");
    const EntryInfo file = fs.stat(dir.at("FILE.DAT"));
    EXPECT_EQ(file.kind, EntryKind::File);
    EXPECT_EQ(file.size, 5u);
    // Just the permission bits: the file type that the host keeps in the same number is not part
    // of mode.
    EXPECT_EQ(file.mode, 0640u);
    EXPECT_EQ(fs.stat(dir.at("SUB")).kind, EntryKind::Directory);
    EXPECT_EQ(fs.stat("/dev/null").kind, EntryKind::Other);
    // A missing name, a missing directory and a file in a directory's place all count as Missing.
    // Opens of the last two give PathNotFound, but stat does not throw for them.
    for (const char* missing : {"MISSING.DAT", "NODIR/X.DAT", "FILE.DAT/X.DAT"}) {
        EXPECT_EQ(fs.stat(dir.at(missing)).kind, EntryKind::Missing) << missing;
    }
}

// The one look at a name that does not follow a symlink there, with the
// link's text: in a directory held open, and in one named only (its open
// failed, or a name's directory is missing), as the output rule and the
// hold of a catalogue look at a path.
TEST_F(PosixFs, EntryInADirectoryIsTheNameItselfAndALinkGivesItsText) {
    dir.write("FILE.DAT", "12345");
    dir.make_dir("SUB");
    // 309 characters. The link's text is never followed here, so it does not matter that no
    // directory could have so long a name.
    const std::string long_text = std::string(300, 'x') + "/FILE.DAT";  // past a first read
    std::filesystem::create_symlink("FILE.DAT", dir.at("LINK"));
    std::filesystem::create_symlink("NOWHERE", dir.at("DANGLING"));
    std::filesystem::create_symlink(long_text, dir.at("LONG"));
    for (const bool held : {true, false}) {
        SCOPED_TRACE(held ? "held" : "named only");
        // The second form is built from the path alone, without opening it, which is what an
        // open_dir that failed leaves a caller with.
        const std::unique_ptr<HostDir> in =
            held ? fs.open_dir(dir.path()) : std::make_unique<HostDir>(dir.path());
        EXPECT_EQ(fs.entry_in(*in, "FILE.DAT").kind, EntryKind::File);
        EXPECT_EQ(fs.entry_in(*in, "FILE.DAT").size, 5u);
        EXPECT_EQ(fs.entry_in(*in, "SUB").kind, EntryKind::Directory);
        // The kind is that of the link itself, so a link to a file, one to nothing and one that
        // cannot be resolved look the same.
        for (const char* link : {"LINK", "DANGLING", "LONG"}) {
            EXPECT_EQ(fs.entry_in(*in, link).kind, EntryKind::Symlink) << link;
        }
        EXPECT_EQ(fs.link_target(*in, "LINK"), "FILE.DAT");
        EXPECT_EQ(fs.link_target(*in, "DANGLING"), "NOWHERE");
        EXPECT_EQ(fs.link_target(*in, "LONG"), long_text);
        EXPECT_EQ(fs.entry_in(*in, "MISSING.DAT").kind, EntryKind::Missing);
        EXPECT_EQ(board_code_of([&] { fs.link_target(*in, "FILE.DAT"); }),
                  ErrorCode::PathFileAccess);  // no link (EINVAL)
    }
    // A directory missing on the way, or a file in its place: nothing there.
    for (const char* missing : {"NODIR", "FILE.DAT"}) {
        // Neither open_dir throws, although one name is missing and the other is a file.
        const std::unique_ptr<HostDir> in = fs.open_dir(dir.at(missing));
        EXPECT_EQ(fs.entry_in(*in, "X.DAT").kind, EntryKind::Missing) << missing;
    }
    EXPECT_EQ(fs.entry_in(*fs.open_dir("/dev"), "null").kind, EntryKind::Other);
    // The root has no name in a parent: parent_of gives "/" and name_of gives an empty string. An
    // empty name therefore has to mean the directory itself.
    EXPECT_EQ(fs.entry_in(*fs.open_dir(parent_of("/")), name_of("/")).kind, EntryKind::Directory);
}

TEST_F(PosixFs, ListGivesEveryNameOnce) {
    dir.write("b.dat", "");
    dir.write("A.DAT", "");
    dir.make_dir("Sub");
    std::vector<std::string> names = fs.list(dir.path());
    // The host gives names in no fixed order. Sorted by byte value, capitals come before small
    // letters. The exact comparison also shows that "." and ".." are left out.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"A.DAT", "Sub", "b.dat"}));
    EXPECT_EQ(board_code_of([&] { fs.list(dir.at("NODIR")); }), ErrorCode::PathNotFound);
    // A file cannot be listed and is reported like a missing directory.
    EXPECT_EQ(board_code_of([&] { fs.list(dir.at("b.dat")); }), ErrorCode::PathNotFound);
}

TEST_F(PosixFs, RemoveAndRename) {
    dir.write("OLD.DAT", "old");
    dir.write("OTHER.DAT", "other");
    dir.make_dir("SUB");
    EXPECT_EQ(board_code_of([&] { fs.remove(dir.at("MISSING.DAT")); }), ErrorCode::FileNotFound);
    EXPECT_EQ(board_code_of([&] { fs.remove(dir.at("SUB")); }), ErrorCode::PathFileAccess);
    EXPECT_EQ(board_code_of([&] { fs.rename(dir.at("MISSING.DAT"), dir.at("X.DAT")); }),
              ErrorCode::FileNotFound);
    // Source and target directories differ here: OLD.DAT exists, so the code has to come from the
    // missing directory of the target. The refused rename leaves OLD.DAT for the steps below.
    EXPECT_EQ(board_code_of([&] { fs.rename(dir.at("OLD.DAT"), dir.at("NODIR/X.DAT")); }),
              ErrorCode::PathNotFound);
    fs.rename(dir.at("OTHER.DAT"), dir.at("OLD.DAT"));  // replaces the target
    EXPECT_EQ(dir.read("OLD.DAT"), "other");
    EXPECT_FALSE(dir.exists("OTHER.DAT"));
    fs.remove(dir.at("OLD.DAT"));
    EXPECT_FALSE(dir.exists("OLD.DAT"));
}

// Each way of putting a file under a name in a held directory, across
// directories too: a rename replaces, a link and a rename without
// replacing never do (58, the name's file as it was).
TEST_F(PosixFs, APlaceReplacesOnlyByRename) {
    dir.write("OLD.DAT", "old");
    dir.write("TAKEN.DAT", "taken");
    dir.make_dir("SUB");
    const std::unique_ptr<HostDir> board = fs.open_dir(dir.path());
    const std::unique_ptr<HostDir> sub = fs.open_dir(dir.at("SUB"));
    for (const Placement how : {Placement::Link, Placement::NoReplace}) {
        SCOPED_TRACE(how == Placement::Link ? "link" : "no replace");
        // The target is taken, so both ways must refuse, and the source must stay as well, since
        // the second round and the link further down use OLD.DAT again.
        EXPECT_EQ(board_code_of([&] { fs.place(*board, "OLD.DAT", *board, "TAKEN.DAT", how); }),
                  ErrorCode::FileExists);
        EXPECT_EQ(dir.read("TAKEN.DAT"), "taken");
        EXPECT_EQ(board_code_of([&] { fs.place(*board, "MISSING.DAT", *sub, "X.DAT", how); }),
                  ErrorCode::FileNotFound);
    }
    fs.place(*board, "OLD.DAT", *sub, "OLD.BAK", Placement::Link);
    EXPECT_EQ(dir.read("SUB/OLD.BAK"), "old");
    EXPECT_EQ(dir.read("OLD.DAT"), "old");  // a second name: the first stays
    // Moves the second name back into the board under a free name. Unlike the link it leaves no
    // file under the old name.
    fs.place(*sub, "OLD.BAK", *board, "FREE.DAT", Placement::NoReplace);
    EXPECT_EQ(dir.read("FREE.DAT"), "old");
    EXPECT_FALSE(dir.exists("SUB/OLD.BAK"));
    // The same kind of target that was refused above is now replaced, and the source name is gone.
    fs.place(*board, "FREE.DAT", *board, "TAKEN.DAT", Placement::Replace);
    EXPECT_EQ(dir.read("TAKEN.DAT"), "old");
    EXPECT_FALSE(dir.exists("FREE.DAT"));
}

TEST_F(PosixFs, NewDirectories) {
    fs.make_dir(dir.at("BACKUP"), 0750);
    EXPECT_EQ(fs.stat(dir.at("BACKUP")).kind, zenta::host::EntryKind::Directory);
    // A directory that is already there is an error and not a quiet success, so a caller that does
    // not mind has to allow for FileExists.
    EXPECT_EQ(board_code_of([&] { fs.make_dir(dir.at("BACKUP")); }), ErrorCode::FileExists);
    EXPECT_EQ(board_code_of([&] { fs.make_dir(dir.at("NODIR/A")); }), ErrorCode::PathNotFound);
}

TEST_F(PosixFs, ModesAndDirectorySync) {
    dir.write("FILE.DAT", "");
    // An unusual mode that a newly written file would hardly have by itself, so finding it shows
    // that the call set it.
    fs.set_mode(dir.at("FILE.DAT"), 0604);
    EXPECT_EQ(dir.mode("FILE.DAT"), 0604u);
    EXPECT_EQ(board_code_of([&] { fs.set_mode(dir.at("MISSING.DAT"), 0600); }),
              ErrorCode::FileNotFound);
    fs.sync_dir(dir.path());
    // A sync of a missing directory is reported and not passed over.
    EXPECT_EQ(board_code_of([&] { fs.sync_dir(dir.at("NODIR")); }), ErrorCode::PathNotFound);
}

// A FIFO or a device where a board file should be: every way of
// opening it gives 75 at once (nothing ever writes into or reads from the
// FIFO here, so an open that waited would wait for good).
TEST(PosixFsSpecialFiles, NoOpenWaitsAndEachIsAFileThatCannotBeOpened) {
    BoardDir dir;
    ASSERT_EQ(::mkfifo(dir.at("FIFO").c_str(), 0666), 0);
    // Reading, writing, both, and emptying each reach the host with different flags, and a FIFO
    // can make an open wait in one direction and not in another, so all four are tried.
    const struct {
        Access access;
        Creation creation;
    } opens[] = {
        {Access::Read, Creation::MustExist},
        {Access::Write, Creation::MustExist},
        {Access::ReadWrite, Creation::OpenOrCreate},
        {Access::Write, Creation::Truncate},
    };
    PosixFileSystem fs;
    const auto held = fs.open_dir(dir.path());
    // The host opens /dev/null without complaint, so there the refusal has to come from what kind
    // of file it is.
    for (const std::string& path : {dir.at("FIFO"), std::string("/dev/null")}) {
        for (const auto& o : opens) {
            SCOPED_TRACE(path + " " + std::to_string(static_cast<int>(o.access)) + "/" +
                         std::to_string(static_cast<int>(o.creation)));
            EXPECT_EQ(board_code_of([&] {
                          fs.open(path, {o.access, o.creation});
                      }),
                      ErrorCode::PathFileAccess);
        }
    }
    // The same through a held directory, where the file is looked up by name in that directory and
    // must be refused just as by path.
    EXPECT_EQ(board_code_of([&] { fs.open(dir.at("FIFO"), {}, held.get()); }),
              ErrorCode::PathFileAccess);
    // Asking for the kind does not open the FIFO, so stat can tell what it is where every open is
    // refused.
    EXPECT_EQ(fs.stat(dir.at("FIFO")).kind, EntryKind::Other);
}

}  // namespace
}  // namespace zenta::host
