// The command processor run at the end of areakeep: which program gets which
// arguments, and real child processes started and waited for.
#include "os/commands.h"

#include <gtest/gtest.h>

#include "tests/support/board_dir.h"
#include "tests/support/recording_runner.h"

namespace zenta::host {
namespace {

using testing_support::board_code_of;
using testing_support::BoardDir;
using testing_support::RecordingRunner;
using Args = std::vector<std::string>;

// One row: env and command go in, and calls holds the exact launches expected. An empty calls list
// means that nothing may be started at all.
struct ProcessorCase {
    const char* name;
    Environment env;
    std::string command;
    std::vector<RecordingRunner::Call> calls;
};

TEST(CommandProcessor, ChoosesProgramAndArguments) {
    // Both variables are set, so these rows also show that COMSPEC wins: its empty command starts
    // /opt/dos/command without arguments, not /bin/bash.
    const Environment comspec = {{"COMSPEC", "/opt/dos/command"}, {"SHELL", "/bin/bash"}};
    const ProcessorCase cases[] = {
        {"COMSPEC with a command", comspec, "C:", {{"/opt/dos/command", {"/C", "C:"}}}},
        {"COMSPEC with blanks kept",
         comspec,
         "echo  a b",
         {{"/opt/dos/command", {"/C", "echo  a b"}}}},
        {"COMSPEC, empty command", comspec, "", {{"/opt/dos/command", {}}}},
        {"drive select", {}, "C:", {}},
        {"drive select, lower case and blanks", {{"SHELL", "/bin/bash"}}, " d: ", {}},
        {"other text", {}, "echo hi; ls", {{"/bin/sh", {"-c", "echo hi; ls"}}}},
        {"not a drive select", {}, "C:X", {{"/bin/sh", {"-c", "C:X"}}}},
        {"empty command, SHELL", {{"SHELL", "/bin/bash"}}, "", {{"/bin/bash", {}}}},
        {"empty command, no SHELL", {}, "", {{"/bin/sh", {}}}},
        {"empty COMSPEC counts as unset", {{"COMSPEC", ""}}, "C:", {}},
    };
    for (const ProcessorCase& c : cases) {
        RecordingRunner runner;
        run_command_processor(runner, c.env, c.command);
        // ASSERT, not EXPECT: the loop below indexes runner.calls by the expected count and would
        // read past its end if fewer calls were recorded.
        ASSERT_EQ(runner.calls.size(), c.calls.size()) << c.name;
        for (std::size_t i = 0; i < c.calls.size(); ++i) {
            EXPECT_EQ(runner.calls[i].program, c.calls[i].program) << c.name;
            EXPECT_EQ(runner.calls[i].args, c.calls[i].args) << c.name;
        }
    }
}

TEST(CommandProcessor, AProgramThatCannotStartReportsItsCode) {
    RecordingRunner runner;
    // The runner raises code 53, which is ErrorCode::FileNotFound, and the command processor has
    // to let it through to its caller.
    runner.fail_with = 53;
    EXPECT_EQ(board_code_of([&] { run_command_processor(runner, {}, "dir"); }),
              ErrorCode::FileNotFound);
    // The failed start is recorded too. A count of one shows that no other program is tried after
    // it.
    EXPECT_EQ(runner.calls.size(), 1u);
}

// Real children on a scratch board. The fake command processor writes the
// number of its arguments and each argument on a line of its own.
class RealProcesses : public ::testing::Test {
protected:
    RealProcesses() {
        // printf repeats its format for each argument, so $# comes first and then one line per
        // argument. The path stands in single quotes, so it must not contain one itself.
        dir.write("fakecmd",
                  "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" + dir.at("args.txt") + "'\n");
        dir.set_mode("fakecmd", 0755);
    }
    BoardDir dir;
    PosixProcessRunner runner;
};

TEST_F(RealProcesses, TheCommandTextTravelsAsOneArgument) {
    // Had a shell read this text, it would have run touch and expanded $HOME. Both the missing
    // PWNED and the literal $HOME in args.txt depend on no shell seeing it.
    const std::string text = "x; touch '" + dir.at("PWNED") + "' && echo $HOME";
    run_command_processor(runner, {{"COMSPEC", dir.at("fakecmd")}}, text);
    EXPECT_EQ(dir.read("args.txt"), "2\n/C\n" + text + "\n");
    EXPECT_FALSE(dir.exists("PWNED"));
}

TEST_F(RealProcesses, WithoutComspecTheTextRunsThroughTheShellAndIsWaitedFor) {
    // The sleep delays the write, so out.txt holds "ok" at the read below only if the call
    // returned after the child had ended.
    run_command_processor(runner, {}, "sleep 0.2; printf ok > '" + dir.at("out.txt") + "'");
    EXPECT_EQ(dir.read("out.txt"), "ok");
}

TEST_F(RealProcesses, ArgumentsReachTheProgramUnchanged) {
    // Each argument is one that a shell would drop, split, expand or unquote. The empty one still
    // counts: args.txt begins with 5 and then has a blank line for it.
    const Args args = {"", "two words", "$HOME", "*", "a\"b'c"};
    runner.run_and_wait(dir.at("fakecmd"), args);
    EXPECT_EQ(dir.read("args.txt"), "5\n\ntwo words\n$HOME\n*\na\"b'c\n");
}

TEST_F(RealProcesses, ExitStatusIsNotLookedAt) {
    // The program false starts and exits with a status other than zero. std::nullopt means that no
    // board error was thrown, so only a failed start is reported.
    EXPECT_EQ(board_code_of([&] { runner.run_and_wait("false", {}); }), std::nullopt);
}

TEST_F(RealProcesses, ProgramsThatCannotStartReportTheirCause) {
    dir.write("plain.txt", "not a program");
    const struct {
        std::string program;
        ErrorCode code;
    } cases[] = {
        {dir.at("missing-program"), ErrorCode::FileNotFound},
        {dir.at("nodir/program"), ErrorCode::PathNotFound},
        {dir.at("plain.txt"), ErrorCode::PathFileAccess},  // no execute bit binds root too
        {dir.path(), ErrorCode::PathFileAccess},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(board_code_of([&] { runner.run_and_wait(c.program, {"x"}); }), c.code)
            << c.program;
    }
    // Without COMSPEC, "C:" starts nothing and succeeds. The error here shows that a COMSPEC that
    // cannot be started is reported and not passed over.
    EXPECT_EQ(board_code_of([&] {
                  run_command_processor(runner, {{"COMSPEC", dir.at("missing")}}, "C:");
              }),
              ErrorCode::FileNotFound);
}

}  // namespace
}  // namespace zenta::host
