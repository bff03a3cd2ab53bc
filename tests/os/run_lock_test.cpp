// The run lock between real processes: a child process holds the board's
// lock (ZENTA.LCK in the home) while the parent tries for it, as two runs
// started by a scheduler would.
#include "os/run_lock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/board_dir.h"
#include "tests/support/case_name.h"
#include "tests/support/faulty_fs.h"

namespace {

using std::chrono::milliseconds;
using testing_support::BoardDir;
using zenta::host::LockFile;
using zenta::host::LockMode;
using zenta::host::LockStatus;
using zenta::host::LockTiming;
using zenta::host::RunLock;

// The host's own file system, whose lock the runs take.
zenta::host::FileSystem& posix_fs() {
    static zenta::host::PosixFileSystem posix;  // holds nothing between calls
    return posix;
}

// Tries once, without waiting.
constexpr LockTiming kOnce{milliseconds{0}, milliseconds{100}};

// A wait that never sleeps and remembers what it was asked for.
struct CountingWait {
    std::vector<milliseconds> waits;
    void operator()(milliseconds d) { waits.push_back(d); }
};

// A child process that takes the lock and holds it until `release` (or the
// end of the test). The child ends with _exit and never unlocks, as a run
// that is killed would.
class Holder {
public:
    explicit Holder(const std::string& path, LockMode mode = LockMode::Exclusive) {
        int ready[2], go[2];
        if (pipe(ready) != 0 || pipe(go) != 0) throw std::runtime_error("pipe");
        pid_ = fork();
        if (pid_ < 0) throw std::runtime_error("fork");
        if (pid_ == 0) {
            close(ready[0]);
            close(go[1]);
            RunLock lock = RunLock::acquire(posix_fs(), path, kOnce, zenta::host::sleep_wait, mode,
                                            LockFile::MadeWhenMissing);
            const char held = lock.held() ? 'H' : 'N';
            if (write(ready[1], &held, 1) != 1) _exit(3);
            char c;
            while (read(go[0], &c, 1) > 0) {
            }
            _exit(0);
        }
        close(ready[1]);
        close(go[0]);
        go_ = go[1];
        char held = 'N';
        const bool told = read(ready[0], &held, 1) == 1;
        close(ready[0]);
        held_ = told && held == 'H';
    }
    ~Holder() { release(); }
    Holder(const Holder&) = delete;
    Holder& operator=(const Holder&) = delete;

    bool held() const { return held_; }

    // Lets the child end and waits until it has.
    void release() {
        if (pid_ <= 0) return;
        close(go_);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    int go_ = -1;
    bool held_ = false;
};

// What another process sees when it tries the lock once, now: as the user
// and group `uid` when one is given.
LockStatus seen_by_other_process(const std::string& path, LockMode mode = LockMode::Exclusive,
                                 LockFile file = LockFile::MadeWhenMissing, int uid = -1) {
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork");
    if (pid == 0) {
        if (uid >= 0 &&
            (setgid(static_cast<gid_t>(uid)) != 0 || setuid(static_cast<uid_t>(uid)) != 0)) {
            _exit(99);
        }
        _exit(static_cast<int>(
            RunLock::acquire(posix_fs(), path, kOnce, zenta::host::sleep_wait, mode, file)
                .status()));
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) == 99) {
        throw std::runtime_error("child did not exit");
    }
    return static_cast<LockStatus>(WEXITSTATUS(status));
}

TEST(RunLock, WaitsForAnotherRunAndTakesTheLockWhenItEnds) {
    BoardDir board;
    Holder other(board.path());
    ASSERT_TRUE(other.held());

    std::vector<milliseconds> waits;
    auto wait = [&](milliseconds d) {
        waits.push_back(d);
        if (waits.size() == 3) other.release();  // the other run ends during our third wait
    };
    RunLock lock = RunLock::acquire(posix_fs(), board.path(), {}, wait);

    EXPECT_EQ(lock.status(), LockStatus::Held);
    EXPECT_EQ(waits, std::vector<milliseconds>(3, milliseconds{100}));
    EXPECT_EQ(seen_by_other_process(board.path()), LockStatus::Busy);
}

struct PatienceCase {
    const char* name;
    LockTiming timing;
    std::size_t waits;  // how many waits before giving up
    milliseconds step;  // what each wait asks for
};
void PrintTo(const PatienceCase& c, std::ostream* os) {
    *os << c.name;
}

class RunLockPatience : public testing::TestWithParam<PatienceCase> {};

TEST_P(RunLockPatience, GivesUpWhenTheOtherRunKeepsTheLock) {
    const PatienceCase c = GetParam();
    BoardDir board;
    Holder other(board.path());
    ASSERT_TRUE(other.held());

    CountingWait wait;
    RunLock lock =
        RunLock::acquire(posix_fs(), board.path(), c.timing, [&](milliseconds d) { wait(d); });

    EXPECT_EQ(lock.status(), LockStatus::Busy);
    EXPECT_FALSE(lock.held());
    EXPECT_EQ(wait.waits, std::vector<milliseconds>(c.waits, c.step));
}

INSTANTIATE_TEST_SUITE_P(
    Timings, RunLockPatience,
    testing::Values(
        // The default: ten seconds, tried again every tenth of a second.
        PatienceCase{"Default", LockTiming{}, 100, milliseconds{100}},
        PatienceCase{"OneTry", {milliseconds{0}, milliseconds{100}}, 0, milliseconds{100}},
        PatienceCase{"LastStepOver", {milliseconds{250}, milliseconds{100}}, 3, milliseconds{100}},
        PatienceCase{"PollOfZeroIsOneMs", {milliseconds{3}, milliseconds{0}}, 3, milliseconds{1}}),
    testing_support::CaseName());

// Runs that only read share the board; a run that changes it has it alone.
TEST(RunLock, SharedHoldersKeepOutOnlyAnExclusiveOne) {
    const struct {
        const char* what;
        LockMode held;
        LockMode tried;
        LockStatus seen;
    } cases[] = {
        {"shared beside shared", LockMode::Shared, LockMode::Shared, LockStatus::Held},
        {"exclusive beside shared", LockMode::Shared, LockMode::Exclusive, LockStatus::Busy},
        {"shared beside exclusive", LockMode::Exclusive, LockMode::Shared, LockStatus::Busy},
        {"exclusive beside exclusive", LockMode::Exclusive, LockMode::Exclusive, LockStatus::Busy},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BoardDir board;
        Holder other(board.path(), c.held);
        ASSERT_TRUE(other.held());
        EXPECT_EQ(seen_by_other_process(board.path(), c.tried), c.seen);
    }
}

// flock(1) on the home or on ZENTA.LCK, which a user who can read the board
// could take, is no lock the runs take: it keeps no run out.
TEST(RunLock, AnFlockOnTheHomeOrTheFileKeepsNoRunOut) {
    BoardDir board;
    board.write("ZENTA.LCK", "");
    for (const std::string& path : {board.path(), board.at("ZENTA.LCK")}) {
        SCOPED_TRACE(path);
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::flock(fd, LOCK_EX), 0);
        EXPECT_EQ(seen_by_other_process(board.path()), LockStatus::Held);
        EXPECT_EQ(seen_by_other_process(board.path(), LockMode::Shared), LockStatus::Held);
        ::close(fd);
    }
}

TEST(RunLock, IsReleasedWhenDestroyed) {
    BoardDir board;
    {
        RunLock lock = RunLock::acquire(posix_fs(), board.path(), kOnce, zenta::host::sleep_wait,
                                        LockMode::Exclusive, LockFile::MadeWhenMissing);
        ASSERT_TRUE(lock.held());
        EXPECT_EQ(seen_by_other_process(board.path()), LockStatus::Busy);
    }
    EXPECT_EQ(seen_by_other_process(board.path()), LockStatus::Held);
}

TEST(RunLock, MovingKeepsOneHolderAndReleasesOnce) {
    BoardDir board;
    board.write("ZENTA.LCK", "");
    board.write("OTHER/ZENTA.LCK", "");
    const std::string other_home = board.at("OTHER");
    RunLock target = RunLock::acquire(posix_fs(), other_home, kOnce);
    ASSERT_TRUE(target.held());
    {
        RunLock source =
            RunLock::acquire(posix_fs(), board.path(), kOnce);  // another lock, then moved over
        ASSERT_TRUE(source.held());
        target = std::move(source);
        EXPECT_EQ(source.status(), LockStatus::Unlockable);
    }
    // OTHER's lock went with the assignment; the board's lives on in `target`.
    EXPECT_EQ(seen_by_other_process(other_home), LockStatus::Held);
    EXPECT_EQ(seen_by_other_process(board.path()), LockStatus::Busy);
    RunLock moved(std::move(target));
    EXPECT_TRUE(moved.held());
    EXPECT_EQ(seen_by_other_process(board.path()), LockStatus::Busy);
}

// ZENTA.LCK as the first run makes it: a regular file of 0660 whatever the
// umask, in the home's group, so only the board's writers can open it.
TEST(RunLock, TheFirstRunMakesTheLockFile0660InTheHomesGroup) {
    BoardDir board;
    const gid_t group = geteuid() == 0 ? 100 : getegid();  // root can give the home any group
    ASSERT_EQ(::chown(board.path().c_str(), static_cast<uid_t>(-1), group), 0);
    const mode_t old_mask = ::umask(077);
    RunLock lock = RunLock::acquire(posix_fs(), board.path(), kOnce, zenta::host::sleep_wait,
                                    LockMode::Exclusive, LockFile::MadeWhenMissing);
    ::umask(old_mask);
    ASSERT_TRUE(lock.held());
    struct stat st {};
    ASSERT_EQ(::lstat(board.at("ZENTA.LCK").c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_mode & 07777, 0660u);
    EXPECT_EQ(st.st_gid, group);
    EXPECT_EQ(st.st_size, 0);
}

// A user who may read the board but is not in its group cannot open the
// lock file, so can neither hold it nor keep the board's runs out.
TEST(RunLock, AUserOutsideTheGroupCannotHoldIt) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to try as another user";
    BoardDir board;
    ASSERT_EQ(::chmod(board.path().c_str(), 0755), 0);
    {
        const RunLock made =
            RunLock::acquire(posix_fs(), board.path(), kOnce, zenta::host::sleep_wait,
                             LockMode::Exclusive, LockFile::MadeWhenMissing);
        ASSERT_TRUE(made.held());
    }
    constexpr int kNobody = 65534;
    for (const LockMode mode : {LockMode::Shared, LockMode::Exclusive}) {
        EXPECT_EQ(seen_by_other_process(board.path(), mode, LockFile::MustExist, kNobody),
                  LockStatus::Unlockable);
    }
}

// What stands at ZENTA.LCK is never followed or waited on: a symbolic link
// (dangling or not), a FIFO or a directory there makes the lock Unlockable,
// and nothing is made where a link leads.
TEST(RunLock, ALinkFifoOrDirectoryAtTheNameIsUnlockable) {
    const struct {
        const char* what;
        std::function<void(const BoardDir&, const BoardDir&)> make;
    } cases[] = {
        {"dangling symlink",
         [](const BoardDir& b, const BoardDir& o) {
             std::filesystem::create_symlink(o.at("made-through"), b.at("ZENTA.LCK"));
         }},
        {"symlink to a file",
         [](const BoardDir& b, const BoardDir& o) {
             o.write("made-through", "");
             std::filesystem::create_symlink(o.at("made-through"), b.at("ZENTA.LCK"));
         }},
        {"FIFO", [](const BoardDir& b,
                    const BoardDir&) { ASSERT_EQ(::mkfifo(b.at("ZENTA.LCK").c_str(), 0660), 0); }},
        {"directory", [](const BoardDir& b, const BoardDir&) { b.make_dir("ZENTA.LCK"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BoardDir board, outside;
        c.make(board, outside);
        const bool had_target = outside.exists("made-through");
        for (const LockMode mode : {LockMode::Exclusive, LockMode::Shared}) {
            const RunLock lock =
                RunLock::acquire(posix_fs(), board.path(), kOnce, zenta::host::sleep_wait, mode,
                                 LockFile::MadeWhenMissing);
            EXPECT_EQ(lock.status(), LockStatus::Unlockable);
            ASSERT_TRUE(lock.failure().has_value());
            EXPECT_EQ(lock.failure()->host_path, board.at("ZENTA.LCK"));
        }
        EXPECT_EQ(outside.exists("made-through"), had_target);
    }
}

struct MissingCase {
    const char* name;
    const char* home;  // below a board holding only the file "ZENTACFG.INI"
};
void PrintTo(const MissingCase& c, std::ostream* os) {
    *os << c.home;
}

class RunLockMissing : public testing::TestWithParam<MissingCase> {};

TEST_P(RunLockMissing, IsMadeOnlyWhenAskedForAndNothingElseIsCreated) {
    BoardDir board;
    board.write("ZENTACFG.INI", "config\r\n");
    CountingWait wait;
    RunLock lock = RunLock::acquire(posix_fs(), board.at(GetParam().home), {},
                                    [&](milliseconds d) { wait(d); });
    EXPECT_EQ(lock.status(), LockStatus::Missing);
    ASSERT_TRUE(lock.failure().has_value());
    EXPECT_TRUE(wait.waits.empty());
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(board.path()))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"ZENTACFG.INI"});
}

INSTANTIATE_TEST_SUITE_P(Homes, RunLockMissing,
                         testing::Values(MissingCase{"NoLockFile", "."},
                                         MissingCase{"NoSuchHome", "BBS"},
                                         MissingCase{"HomeBelowAFile", "ZENTACFG.INI/X"}),
                         testing_support::CaseName());

TEST(RunLock, UnreadableFileIsUnlockableNotMissing) {
    if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
    BoardDir board;
    board.write("ZENTA.LCK", "");
    board.set_mode("ZENTA.LCK", 0200);
    EXPECT_EQ(RunLock::acquire(posix_fs(), board.path(), kOnce).status(), LockStatus::Unlockable);
}

TEST(RunLock, IsNotKeptByAProgramTheRunStarted) {
    // A run that starts a long-lived program (the command processor) and then
    // ends must leave the board free, even though that program still runs.
    BoardDir board;
    board.write("ZENTA.LCK", "");
    const std::string path = board.path();
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    const pid_t run = fork();
    ASSERT_GE(run, 0);
    if (run == 0) {
        close(out[0]);
        RunLock lock = RunLock::acquire(posix_fs(), path, kOnce);
        if (!lock.held()) _exit(2);
        // `execed` closes by itself when the started program's exec succeeds.
        int execed[2];
        if (pipe2(execed, O_CLOEXEC) != 0) _exit(3);
        const pid_t started = fork();
        if (started == 0) {
            execlp("sleep", "sleep", "30", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(execed[1]);
        char c;
        while (read(execed[0], &c, 1) > 0) {
        }
        if (write(out[1], &started, sizeof started) != sizeof started) _exit(3);
        _exit(0);  // the run ends without unlocking; its started program goes on
    }
    close(out[1]);
    pid_t started = -1;
    ASSERT_EQ(read(out[0], &started, sizeof started), static_cast<ssize_t>(sizeof started));
    close(out[0]);
    int status = 0;
    waitpid(run, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);

    const LockStatus seen = RunLock::acquire(posix_fs(), path, kOnce).status();
    kill(started, SIGKILL);
    EXPECT_EQ(seen, LockStatus::Held);
}

// The lock is an operation of the file system: a failure it meets arrives
// as the code the host layer makes of its errno, and says what the run is to
// do. A power cut while waiting for it stops the run.
struct FaultCase {
    const char* name;
    int err;
    LockStatus status;
};
void PrintTo(const FaultCase& c, std::ostream* os) {
    *os << c.name;
}

class RunLockFault : public testing::TestWithParam<FaultCase> {};

TEST_P(RunLockFault, TheFileSystemsFailureSaysWhatTheRunDoes) {
    BoardDir board;
    zenta::host::PosixFileSystem posix;
    testing_support::FaultyFileSystem faulty(
        posix, testing_support::Fault{.at = 1, .err = GetParam().err});
    CountingWait wait;
    const RunLock lock =
        RunLock::acquire(faulty, board.path(), {}, [&](milliseconds d) { wait(d); });
    EXPECT_EQ(lock.status(), GetParam().status);
    EXPECT_EQ(faulty.injected(), 1);
    EXPECT_TRUE(wait.waits.empty());
    // Nothing is held: another run takes the board at once.
    EXPECT_EQ(seen_by_other_process(board.path()), LockStatus::Held);
}

INSTANTIATE_TEST_SUITE_P(Errors, RunLockFault,
                         testing::Values(FaultCase{"Gone", ENOENT, LockStatus::Missing},
                                         FaultCase{"NotADirectory", ENOTDIR, LockStatus::Missing},
                                         FaultCase{"MediaError", EIO, LockStatus::Unlockable},
                                         FaultCase{"NoLocks", ENOLCK, LockStatus::Unlockable}),
                         testing_support::CaseName());

TEST(RunLockFault, APowerCutWhileWaitingStopsTheRun) {
    BoardDir board;
    Holder other(board.path());
    ASSERT_TRUE(other.held());
    zenta::host::PosixFileSystem posix;
    testing_support::FaultyFileSystem faulty(posix,
                                             testing_support::Fault{.at = 3, .power_cut = true});
    CountingWait wait;
    EXPECT_THROW((void)RunLock::acquire(faulty, board.path(), {}, [&](milliseconds d) { wait(d); }),
                 testing_support::PowerCut);
    EXPECT_EQ(wait.waits.size(), 2u);  // tried three times: the third met the cut
}

}  // namespace
