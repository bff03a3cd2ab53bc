// The run lock between real processes: a child process holds the board's
// lock while the parent tries for it, as two runs started by a scheduler
// would.
#include "os/run_lock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/board_dir.h"
#include "tests/support/faulty_fs.h"

namespace {

using std::chrono::milliseconds;
using testing_support::BoardDir;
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
            RunLock lock = RunLock::acquire(posix_fs(), path, kOnce, zenta::host::sleep_wait, mode);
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

// What another process sees when it tries the lock once, now.
LockStatus seen_by_other_process(const std::string& path, LockMode mode = LockMode::Exclusive) {
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork");
    if (pid == 0) {
        _exit(static_cast<int>(
            RunLock::acquire(posix_fs(), path, kOnce, zenta::host::sleep_wait, mode).status()));
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status)) throw std::runtime_error("child did not exit");
    return static_cast<LockStatus>(WEXITSTATUS(status));
}

TEST(RunLock, WaitsForAnotherRunAndTakesTheLockWhenItEnds) {
    BoardDir board;
    board.write("LAURLCFG.DAT", "settings\r\n");
    Holder other(board.at("LAURLCFG.DAT"));
    ASSERT_TRUE(other.held());

    std::vector<milliseconds> waits;
    auto wait = [&](milliseconds d) {
        waits.push_back(d);
        if (waits.size() == 3) other.release();  // the other run ends during our third wait
    };
    RunLock lock = RunLock::acquire(posix_fs(), board.at("LAURLCFG.DAT"), {}, wait);

    EXPECT_EQ(lock.status(), LockStatus::Held);
    EXPECT_EQ(waits, std::vector<milliseconds>(3, milliseconds{100}));
    EXPECT_EQ(seen_by_other_process(board.at("LAURLCFG.DAT")), LockStatus::Busy);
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
    board.write("ZENTACFG.INI", "config\r\n");
    Holder other(board.at("ZENTACFG.INI"));
    ASSERT_TRUE(other.held());

    CountingWait wait;
    RunLock lock = RunLock::acquire(posix_fs(), board.at("ZENTACFG.INI"), c.timing,
                                    [&](milliseconds d) { wait(d); });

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
    [](const auto& info) { return std::string(info.param.name); });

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

TEST(RunLock, IsReleasedWhenDestroyed) {
    BoardDir board;
    board.write("ZENTACFG.INI", "config\r\n");
    {
        RunLock lock = RunLock::acquire(posix_fs(), board.at("ZENTACFG.INI"), kOnce);
        ASSERT_TRUE(lock.held());
        EXPECT_EQ(seen_by_other_process(board.at("ZENTACFG.INI")), LockStatus::Busy);
    }
    EXPECT_EQ(seen_by_other_process(board.at("ZENTACFG.INI")), LockStatus::Held);
}

TEST(RunLock, MovingKeepsOneHolderAndReleasesOnce) {
    BoardDir board;
    board.write("ZENTACFG.INI", "config\r\n");
    const std::string path = board.at("ZENTACFG.INI");
    RunLock target = RunLock::acquire(posix_fs(), path, kOnce);
    ASSERT_TRUE(target.held());
    {
        RunLock source =
            RunLock::acquire(posix_fs(), board.path(), kOnce);  // another lock, then moved over
        ASSERT_TRUE(source.held());
        target = std::move(source);
        EXPECT_EQ(source.status(), LockStatus::Unlockable);
    }
    // The file's lock went with the assignment; the directory's lives on in `target`.
    EXPECT_EQ(seen_by_other_process(path), LockStatus::Held);
    EXPECT_EQ(seen_by_other_process(board.path()), LockStatus::Busy);
    RunLock moved(std::move(target));
    EXPECT_TRUE(moved.held());
    EXPECT_EQ(seen_by_other_process(board.path()), LockStatus::Busy);
}

TEST(RunLock, LocksADirectoryAsWell) {
    BoardDir board;
    board.make_dir("BBS");
    RunLock lock = RunLock::acquire(posix_fs(), board.at("BBS"), kOnce);
    EXPECT_TRUE(lock.held());
    EXPECT_EQ(seen_by_other_process(board.at("BBS")), LockStatus::Busy);
}

struct MissingCase {
    const char* name;
    const char* relative;  // below a board holding only the file "ZENTACFG.INI"
};
void PrintTo(const MissingCase& c, std::ostream* os) {
    *os << c.relative;
}

class RunLockMissing : public testing::TestWithParam<MissingCase> {};

TEST_P(RunLockMissing, NeedsNoLockAndCreatesNothing) {
    BoardDir board;
    board.write("ZENTACFG.INI", "config\r\n");
    CountingWait wait;
    RunLock lock = RunLock::acquire(posix_fs(), board.at(GetParam().relative), {},
                                    [&](milliseconds d) { wait(d); });
    EXPECT_EQ(lock.status(), LockStatus::Missing);
    EXPECT_TRUE(wait.waits.empty());
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(board.path()))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"ZENTACFG.INI"});
}

INSTANTIATE_TEST_SUITE_P(Paths, RunLockMissing,
                         testing::Values(MissingCase{"NoSuchFile", "LAURLCFG.DAT"},
                                         MissingCase{"NoSuchDirectory", "BBS/LAURLCFG.DAT"},
                                         MissingCase{"BelowAFile", "ZENTACFG.INI/X"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RunLock, UnreadableFileIsUnlockableNotMissing) {
    if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
    BoardDir board;
    board.write("LAURLCFG.DAT", "settings\r\n");
    board.set_mode("LAURLCFG.DAT", 0200);
    EXPECT_EQ(RunLock::acquire(posix_fs(), board.at("LAURLCFG.DAT"), kOnce).status(),
              LockStatus::Unlockable);
}

TEST(RunLock, IsNotKeptByAProgramTheRunStarted) {
    // A run that starts a long-lived program (the command processor) and then
    // ends must leave the board free, even though that program still runs.
    BoardDir board;
    board.write("ZENTACFG.INI", "config\r\n");
    const std::string path = board.at("ZENTACFG.INI");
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
                         [](const auto& info) { return std::string(info.param.name); });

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
