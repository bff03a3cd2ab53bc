// The fault sweep: a whole program run in-process on a small board, once for
// every point at which a fault can strike, for each kind of fault.
//
// A FaultPlan is one kind of fault: a host failure (ENOSPC, EIO, EACCES,
// mapped to the board's codes as the host layer maps them) at the n-th file
// operation, once or for good; a write that stores only part of its bytes
// because the disk filled up (the n-th write), with the space coming back or
// not; or a power cut at the n-th operation, after which the board holds
// only what had been made durable.
//
// `sweep` runs a Scenario for n = 1, 2, ... on a fresh board each time,
// until a run meets no fault (so every point was tried), and has the
// scenario check what each run left and what a second, fault-free run on
// that makes of it. The last run, which met no fault, must succeed; under
// the power-cut plan its board is also cut right after the run ended, so a
// run that reported success is seen to have made its changes durable.
// File operations go through PowerCutFileSystem in every plan, so no run
// waits for a real disk.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "os/clock.h"
#include "os/commands.h"
#include "os/file_system.h"
#include "tests/support/board_dir.h"
#include "tests/support/faulty_fs.h"
#include "tests/support/in_process_run.h"

namespace fault_test {

using testing_support::BoardDir;

struct FaultPlan {
    enum class Kind { HostFailure, ShortWrite, PowerCut };
    std::string name;  // as the counts name it: "ENOSPC transient"
    Kind kind = Kind::HostFailure;
    int err = 0;              // HostFailure: the errno
    bool persistent = false;  // HostFailure: every later operation fails too;
                              // ShortWrite: the disk stays full

    testing_support::FsHook hook(std::int64_t n) const;
    // When every operation fails from some point on, the run cannot remove
    // its temporary file; after a power cut one may be durable. Such a file
    // is harmless: its name ("." + the board file's name + ".new" + a number)
    // is no DOS name, so neither program nor the board ever opens it, and a
    // later run that makes a replacement in its directory removes it (no run
    // holds its lock), never taking it for one of its own.
    bool may_leave_temp_files() const {
        return kind == Kind::PowerCut || (kind == Kind::HostFailure && persistent);
    }
    bool cuts_power() const { return kind == Kind::PowerCut; }
};

const std::vector<FaultPlan>& fault_plans();
// A plan's name as a test name ("ENOSPC_transient").
std::string plan_test_name(const FaultPlan& plan);

// Regular files below the board: relative path -> bytes, and -> permission bits.
using Files = std::map<std::string, std::string>;
Files files_of(const BoardDir& board);
std::uint32_t mode_of(const BoardDir& board, const std::string& relative);
// Where two sets of files differ, in short ("" when they are the same):
// names only in one, and names whose bytes differ with both sizes.
std::string differences(const Files& got, const Files& expected);

// A replacement's temporary file: "." + target name + ".new" + digits.
bool is_temp_file(const std::string& relative);

// One in-process run of a program and what it showed.
struct Run : testing_support::InProcessRun {
    bool power_cut = false;  // the run was stopped by the cut
    // The operation the first injected fault hit, if any.
    std::optional<testing_support::FsOp> first_fault;

    Run() : InProcessRun(zenta::host::LocalTime{}) {}  // the scenario sets the time
    // Whether a transcript line or a row of the last screen holds `text`.
    bool shows(const std::string& text) const;
    // Whether a line on standard error holds `text`.
    bool says(const std::string& text) const;
    // The first number after `text` where it shows; -1 when it does not.
    int number_after(const std::string& text) const;
};

class Scenario {
public:
    virtual ~Scenario() = default;
    virtual std::string program() const = 0;  // as the counts name it
    virtual void build(const BoardDir& board) const = 0;
    // Runs the program over `fs` with the board as drive C: and current directory.
    virtual void run(Run& run, const BoardDir& board, zenta::host::FileSystem& fs) const = 0;
    // What a faulty run left on the board (after the cut's restore).
    virtual void check_left(const BoardDir& board, const Run& run, const FaultPlan& plan) const = 0;
    // What a fault-free run made of `left`, the files the faulty run left.
    virtual void check_second(const BoardDir& board, const Run& run, const Files& left,
                              const FaultPlan& plan) const = 0;

protected:
    // Builds the board and runs the program on it once without a fault: the
    // files before (`initial_`) and after (`reference_`). For the
    // constructor of a final scenario, whose `build` and `run` it calls.
    void take_reference();
    // The files a faulty run left (`now`) beside `initial_`: every file the
    // run may not change is there as it was, and every new one other than
    // those it may make is a temporary file that the plan may leave.
    void expect_only_its_changes(const Files& now, const FaultPlan& plan,
                                 const std::function<bool(const std::string&)>& may_change,
                                 const std::function<bool(const std::string&)>& may_make) const;

    Files initial_;
    Files reference_;
};

// Runs `program` of the scenario with no fault on a fresh board; the files
// it ends with.
Files fault_free_result(const Scenario& scenario, int runs = 1);

// The sweep described above; returns how many fault points were tried and
// prints "fault points: PROGRAM PLAN COUNT".
std::int64_t sweep(const Scenario& scenario, const FaultPlan& plan);

}  // namespace fault_test
