/*
 * Turns a fault plan into a hook that picks the operation to fail, and repeats a scenario with
 * that hook aimed one operation further each round. A round stacks the fault injector on the
 * power-cut model, and that on the real file system, so a fault is decided before the durability
 * model sees the operation. What a run left is read back as a map from path to bytes, which the
 * scenario compares with its stored before and after sets.
 */
#include "tests/fault/fault_harness.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "tests/support/power_cut_fs.h"
#include "tests/support/screen_text.h"

namespace fault_test {

using testing_support::FaultyFileSystem;
using testing_support::FsHook;
using testing_support::PowerCutFileSystem;

FsHook FaultPlan::hook(std::int64_t n) const {
    switch (kind) {
        case Kind::HostFailure:
            return testing_support::fail_at({.at = n, .err = err, .persistent = persistent});
        case Kind::ShortWrite:
            // Here n counts writes alone, while the other two kinds count every file operation, so
            // the same n can strike elsewhere.
            return testing_support::disk_fills_at(n, persistent);
        case Kind::PowerCut:
            return testing_support::fail_at({.at = n, .power_cut = true});
    }
    return {};
}

const std::vector<FaultPlan>& fault_plans() {
    using Kind = FaultPlan::Kind;
    // Built at the first call and kept until the program ends, so the reference handed out stays
    // valid.
    static const std::vector<FaultPlan> plans{
        {"ENOSPC transient", Kind::HostFailure, ENOSPC, false},
        {"ENOSPC persistent", Kind::HostFailure, ENOSPC, true},
        {"EIO transient", Kind::HostFailure, EIO, false},
        {"EIO persistent", Kind::HostFailure, EIO, true},
        {"EACCES transient", Kind::HostFailure, EACCES, false},
        {"EACCES persistent", Kind::HostFailure, EACCES, true},
        {"short-write space-returns", Kind::ShortWrite, 0, false},
        {"short-write stays-full", Kind::ShortWrite, 0, true},
        {"power-cut", Kind::PowerCut, 0, false},
    };
    return plans;
}

std::string plan_test_name(const FaultPlan& plan) {
    std::string name = plan.name;
    for (char& c : name) {
        // The cast matters because isalnum is undefined for a negative char. Two plans that differ
        // only in punctuation would get the same test name.
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    }
    return name;
}

Files files_of(const BoardDir& board) {
    Files files;
    for (const auto& [relative, bytes] : board.snapshot()) files[relative] = bytes;
    return files;
}

std::uint32_t mode_of(const BoardDir& board, const std::string& relative) {
    return board.mode(relative);
}

std::string differences(const Files& got, const Files& expected) {
    std::string out;
    for (const auto& [path, bytes] : got) {
        const auto other = expected.find(path);
        if (other == expected.end()) {
            out += " extra " + path + ";";
        } else if (other->second != bytes) {
            out += " " + path + " has " + std::to_string(bytes.size()) + " bytes, not the " +
                   std::to_string(other->second.size()) + " expected;";
        }
    }
    for (const auto& [path, bytes] : expected) {
        if (got.count(path) == 0) out += " missing " + path + ";";
    }
    return out;
}

bool is_temp_file(const std::string& relative) {
    // Anything in a run's private directory is its temporary.
    const std::string dir = std::filesystem::path(relative).parent_path().filename().string();
    // The prefix is 10 characters long, so the digits start at index 10 and at least one is
    // required: ".zenta-run42/A.DAT" counts, ".zenta-run/A.DAT" does not. Only the directory
    // directly above the file is looked at.
    if (dir.starts_with(".zenta-run") && dir.size() > 10 &&
        dir.find_first_not_of("0123456789", 10) == std::string::npos) {
        return true;
    }
    const std::string name = std::filesystem::path(relative).filename().string();
    const std::size_t at = name.rfind(".new");
    // The last ".new" counts, so a target whose own name holds ".new" still works. In
    // ".A.DAT.new12" it is at index 6 and the digits start at 10; ".A.DAT.new" is refused for want
    // of a digit.
    if (name.empty() || name.front() != '.' || at == std::string::npos || at + 4 == name.size()) {
        return false;
    }
    return name.find_first_not_of("0123456789", at + 4) == std::string::npos;
}

namespace {

std::vector<std::string> texts_of(const Run& run) {
    std::vector<std::string> texts = run.display.lines;
    for (const auto& row : run.display.last_cells) texts.push_back(testing_support::row_text(row));
    return texts;
}

}  // namespace

bool Run::shows(const std::string& text) const {
    return testing_support::any_line_holds(texts_of(*this), text);
}

bool Run::says(const std::string& text) const {
    return testing_support::any_line_holds(diagnostics.lines, text);
}

int Run::number_after(const std::string& text) const {
    for (const std::string& line : texts_of(*this)) {
        const std::size_t at = line.find(text);
        if (at == std::string::npos) continue;
        // Only the first line holding the text is read: "Error " in "Error 53" gives 53. Where no
        // number follows, atoi gives 0, which differs from the -1 for text not shown.
        return std::atoi(line.c_str() + at + text.size());
    }
    return -1;
}

void Scenario::take_reference() {
    BoardDir board;
    build(board);
    initial_ = files_of(board);
    reference_ = fault_free_result(*this);
}

void Scenario::expect_only_its_changes(
    const Files& now, const FaultPlan& plan,
    const std::function<bool(const std::string&)>& may_change,
    const std::function<bool(const std::string&)>& may_make) const {
    for (const auto& [path, bytes] : initial_) {
        if (may_change(path)) continue;
        // Returns from this function when the file is gone, since at() below would throw.
        ASSERT_EQ(now.count(path), 1u) << path << " is gone";
        EXPECT_EQ(now.at(path), bytes) << path << " changed";
    }
    for (const auto& [path, bytes] : now) {
        if (initial_.count(path) != 0 || may_make(path)) continue;
        EXPECT_TRUE(is_temp_file(path)) << "a new file " << path;
        EXPECT_TRUE(plan.may_leave_temp_files()) << "a temporary file left: " << path;
    }
}

Files fault_free_result(const Scenario& scenario, int runs) {
    BoardDir board;
    scenario.build(board);
    // The runs share one board, so each starts from what the one before left, but with new file
    // systems.
    for (int i = 0; i < runs; ++i) {
        zenta::host::PosixFileSystem posix;
        PowerCutFileSystem durable(posix, board.path());
        Run run;
        scenario.run(run, board, durable);
        EXPECT_EQ(run.status, 0) << scenario.program() << ": a fault-free run fails";
    }
    return files_of(board);
}

std::int64_t sweep(const Scenario& scenario, const FaultPlan& plan) {
    std::int64_t points = 0;
    // There is no upper limit: the loop ends once n lies beyond the last operation that can be
    // hit. A program with 12 such operations is struck at n = 1 to 12, meets nothing at 13, and 12
    // is returned.
    for (std::int64_t n = 1;; ++n) {
        zenta::host::PosixFileSystem posix;  // nothing it knows outlives a run
        SCOPED_TRACE(scenario.program() + " " + plan.name + " at point " + std::to_string(n));
        BoardDir board;
        scenario.build(board);
        Run run;
        bool injected = false;
        {
            PowerCutFileSystem durable(posix, board.path());
            FaultyFileSystem faulty(
                durable, [&run, hook = plan.hook(n)](const testing_support::FsOperation& op) {
                    const testing_support::FsDecision decision = hook(op);
                    const bool hit =
                        decision.action != testing_support::FsDecision::Action::Proceed;
                    if (hit && !run.first_fault) run.first_fault = op.kind;
                    return decision;
                });
            try {
                // Only the power cut's exception is swallowed; any other one leaves the sweep and
                // fails the test.
                scenario.run(run, board, faulty);
            } catch (const testing_support::PowerCut&) {
            }
            injected = faulty.injected() > 0;
            // The last run's board is restored below as well, but the run is not marked as cut, so
            // the scenario judges it as one that ended.
            run.power_cut = plan.cuts_power() && injected;
            // The last run, which met no fault, is cut too once it has
            // ended: what it reported must already be on the disk.
            if (plan.cuts_power()) durable.restore_durable_state();
        }
        if (!injected) {
            EXPECT_EQ(run.status, 0) << "a run that met no fault";
        }
        scenario.check_left(board, run, plan);
        // Taken after any restore and before the second run, which changes the same board.
        const Files left = files_of(board);
        {
            PowerCutFileSystem durable(posix, board.path());
            Run second;
            scenario.run(second, board, durable);
            scenario.check_second(board, second, left, plan);
        }
        if (!injected) break;
        ++points;
        // HasFailure looks at the whole current test, so a failure from before the sweep also
        // stops it after one point.
        if (::testing::Test::HasFailure()) break;  // one point's report is enough
    }
    std::cout << "fault points: " << scenario.program() << " " << plan.name << " " << points
              << std::endl;
    return points;
}

}  // namespace fault_test
