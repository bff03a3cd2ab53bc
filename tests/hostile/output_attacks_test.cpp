// Outputs named on the command line that must not be replaced, tried on the
// built programs: a device, FIFO, socket, directory or symbolic link given
// as arealist's or laurelboard's output, an empty value, a board file of
// the run's own, an output over a set-user-ID file, and "-" for standard
// output. Each odd entry is made in a scratch directory (a device node
// needs root: those cases skip without it), never the system's own.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/hostile/hostile_board.h"
#include "tests/support/board_dir.h"
#include "tests/support/case_name.h"

namespace hostile_test {
namespace {

using testing_support::BoardDir;

void arealist_board(const BoardDir& board) {
    write_one_section(board);
}

// What stands at a path, as lstat sees it: its type and inode.
struct Entry {
    mode_t type = 0;
    ino_t inode = 0;
    bool operator==(const Entry&) const = default;
};
Entry entry_at(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return {};
    return {static_cast<mode_t>(st.st_mode & S_IFMT), st.st_ino};
}

// The odd entries an output may not replace. `make` returns false where
// the host does not let the test make one.
struct OddKind {
    const char* name;
    std::function<bool(const std::string&)> make;
};
void PrintTo(const OddKind& k, std::ostream* os) {
    *os << k.name;
}

using testing_support::make_socket;

const OddKind kOddKinds[] = {
    // The same numbers as the system's /dev/null, but a node of the test's own.
    {"CharacterDevice",
     [](const std::string& p) { return ::mknod(p.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0; }},
    {"Fifo", [](const std::string& p) { return ::mkfifo(p.c_str(), 0666) == 0; }},
    {"Socket", make_socket},
    {"Directory", [](const std::string& p) { return ::mkdir(p.c_str(), 0755) == 0; }},
    {"SymlinkToAFile",
     [](const std::string& p) { return ::symlink("target.txt", p.c_str()) == 0; }},
    {"DanglingSymlink", [](const std::string& p) { return ::symlink("nowhere", p.c_str()) == 0; }},
};

struct Program {
    const char* name;
    const char* option;
    std::function<void(const BoardDir&)> build;
};
const Program kPrograms[] = {
    {"arealist", "--text", arealist_board},
    {"arealist", "--html", arealist_board},
    {"arealist", "--json", arealist_board},
    {"laurelboard", "--html", write_board},
};

class OddOutput : public testing::TestWithParam<OddKind> {};

// arealist --text /dev/null run as root replaced the system's /dev/null
// with a regular file; a FIFO, socket, directory or symlink the same way.
TEST_P(OddOutput, IsRefusedBeforeTheBoardIsReadAndStaysAsItWas) {
    for (const Program& program : kPrograms) {
        SCOPED_TRACE(std::string(program.name) + " " + program.option);
        BoardDir board;
        program.build(board);
        BoardDir outside;
        outside.write("target.txt", "the link's target\n");
        const std::string odd = outside.at("odd");
        if (!GetParam().make(odd)) GTEST_SKIP() << "this host does not let the test make one";
        const Entry before = entry_at(odd);
        const auto board_before = board.snapshot();
        const auto outside_before = outside.snapshot();

        const ProcessRun run = run_on_board(program.name, board, {program.option, odd});

        EXPECT_EQ(run.status, 2) << run.errors;
        EXPECT_TRUE(says(run, std::string(program.option) + " " + odd + ": ")) << run.errors;
        EXPECT_EQ(entry_at(odd), before);
        EXPECT_EQ(board.snapshot(), board_before);  // laurelboard's day counter too
        EXPECT_EQ(outside.snapshot(), outside_before);
        EXPECT_EQ(run.transcript, "");
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, OddOutput, testing::ValuesIn(kOddKinds),
                         testing_support::CaseName());

// `--follow` writes the file a link leads to, the link stays; a link that
// leads to a FIFO is still refused.
TEST(OutputThroughASymlink, FollowReplacesTheTargetUnderTheSameRule) {
    for (const Program& program : kPrograms) {
        SCOPED_TRACE(std::string(program.name) + " " + program.option);
        BoardDir board;
        program.build(board);
        BoardDir outside;
        outside.write("target.txt", "old\n");
        std::filesystem::create_symlink("target.txt", outside.at("link"));
        ASSERT_EQ(::mkfifo(outside.at("fifo").c_str(), 0666), 0);
        std::filesystem::create_symlink("fifo", outside.at("to-fifo"));

        const ProcessRun run =
            run_on_board(program.name, board, {program.option, outside.at("link"), "--follow"});
        EXPECT_EQ(run.status, 0) << run.errors;
        EXPECT_TRUE(std::filesystem::is_symlink(outside.at("link")));
        EXPECT_NE(outside.read("target.txt"), "old\n");

        BoardDir again;
        program.build(again);
        const ProcessRun to_fifo =
            run_on_board(program.name, again, {program.option, outside.at("to-fifo"), "--follow"});
        EXPECT_EQ(to_fifo.status, 2) << to_fifo.errors;
        EXPECT_TRUE(says(to_fifo, "a device, FIFO or socket, not a regular file"))
            << to_fifo.errors;
        EXPECT_EQ(entry_at(outside.at("fifo")).type, static_cast<mode_t>(S_IFIFO));
    }
}

// `--html=` and `--html ''` ran a full posting run before they failed.
TEST(EmptyOutput, IsRefusedBeforeAnythingIsReadOrChanged) {
    for (const Program& program : kPrograms) {
        for (const bool joined : {true, false}) {
            SCOPED_TRACE(std::string(program.name) + " " + program.option + (joined ? "=" : " ''"));
            BoardDir board;
            program.build(board);
            const auto before = board.snapshot();
            const std::vector<std::string> args =
                joined ? std::vector<std::string>{std::string(program.option) + "="}
                       : std::vector<std::string>{program.option, ""};
            const ProcessRun run = run_on_board(program.name, board, args);
            EXPECT_EQ(run.status, 2) << run.errors;
            EXPECT_TRUE(says(run, std::string(program.option) + ": an output needs a path"))
                << run.errors;
            EXPECT_EQ(board.snapshot(), before);
            EXPECT_EQ(run.transcript, "");
        }
    }
}

// An output that is one of the board's files, by its name, through a
// symlink that is followed, or as a second (hard) link: `arealist --text
// ZENTACFG.INI` overwrote the configuration, `laurelboard --html
// USERFILE.DAT` destroyed the user file.
struct BoardFileCase {
    const char* name;
    const char* program;
    const char* option;
    const char* board_file;  // relative to the board, which is the home
    bool hard_link;          // the output is a second name for it, outside the board
};
void PrintTo(const BoardFileCase& c, std::ostream* os) {
    *os << c.name;
}

class BoardFileAsOutput : public testing::TestWithParam<BoardFileCase> {};

TEST_P(BoardFileAsOutput, IsRefusedBeforeAnythingIsChanged) {
    const BoardFileCase& c = GetParam();
    BoardDir board;
    if (std::string(c.program) == "arealist") {
        arealist_board(board);
        board.write("ERROR.LOG", "an old failure\r\n");
    } else {
        write_board(board);
        board.write("ZENTACFG.INI", config_text(plain_sections(1)));
    }
    BoardDir outside;
    std::string output = c.board_file;
    if (c.hard_link) {
        std::filesystem::create_hard_link(board.at(c.board_file), outside.at("innocent.html"));
        output = outside.at("innocent.html");
    }
    const auto before = board.snapshot();

    const ProcessRun run = run_on_board(c.program, board, {c.option, output});

    EXPECT_EQ(run.status, 2) << run.errors;
    EXPECT_TRUE(says(run, std::string(c.option) + " " + output +
                              ": one of the board's own files (" + board.at(c.board_file) + ")"))
        << run.errors;
    EXPECT_EQ(board.snapshot(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Files, BoardFileAsOutput,
    testing::Values(
        BoardFileCase{"ArealistOverTheConfiguration", "arealist", "--text", "ZENTACFG.INI", false},
        BoardFileCase{"ArealistOverACatalogue", "arealist", "--json", "FILES/A/XFERFILE.DAT",
                      false},
        BoardFileCase{"ArealistOverErrorLog", "arealist", "--html", "ERROR.LOG", false},
        BoardFileCase{"ArealistOverALinkedConfiguration", "arealist", "--html", "ZENTACFG.INI",
                      true},
        BoardFileCase{"LaurelboardOverTheUserFile", "laurelboard", "--html", "BBS/USERFILE.DAT",
                      false},
        BoardFileCase{"LaurelboardOverItsSettings", "laurelboard", "--html", "LAURLCFG.DAT", false},
        BoardFileCase{"LaurelboardOverTheIndex", "laurelboard", "--html", "BBS/INDEX.MSB", false},
        BoardFileCase{"LaurelboardOverTheTextSection", "laurelboard", "--html", "BBS/TOP10.TXT",
                      false},
        BoardFileCase{"LaurelboardOverAMessage", "laurelboard", "--html", "BBS/MSGS/A/MSG00002",
                      false},
        BoardFileCase{"LaurelboardOverALinkedUserFile", "laurelboard", "--html", "BBS/USERFILE.DAT",
                      true}),
    testing_support::CaseName());

// `--json -` wrote a file named "-".
TEST(StandardOutput, DashAloneIsStandardOutputAndNoFile) {
    BoardDir board;
    arealist_board(board);
    const ProcessRun listed = run_on_board("arealist", board, {"--json", "-"});
    EXPECT_EQ(listed.status, 0) << listed.errors;
    EXPECT_FALSE(board.exists("-"));
    EXPECT_EQ(listed.transcript.rfind("{", 0), 0u) << listed.transcript;
    EXPECT_NE(listed.transcript.find("A.ZIP"), std::string::npos);
    EXPECT_TRUE(says(listed, "wrote standard output (")) << listed.errors;

    BoardDir posting;
    write_board(posting);
    const ProcessRun posted = run_on_board("laurelboard", posting, {"--html", "-"});
    EXPECT_EQ(posted.status, 0) << posted.errors;
    EXPECT_FALSE(posting.exists("-"));
    // The page alone: no screen transcript around it.
    EXPECT_EQ(posted.transcript.rfind("<!DOCTYPE html>", 0), 0u) << posted.transcript;
    EXPECT_NE(posted.transcript.find("</html>"), std::string::npos);

    const ProcessRun two = run_on_board("arealist", board, {"--json", "-", "--text", "-"});
    EXPECT_EQ(two.status, 2) << two.errors;
    EXPECT_TRUE(says(two, "only one output can go to standard output")) << two.errors;
}

// `--files-bbs DIR` must name a directory that exists; its FILES.BBS files
// follow the rule of a file output.
TEST(FilesBbsDirectory, MustExistAndItsFilesFollowTheRule) {
    const struct {
        const char* what;
        std::function<void(const BoardDir&)> make;
        std::string dir;
        const char* said;
    } cases[] = {
        {"missing", [](const BoardDir&) {}, "out", "--files-bbs out: no such directory"},
        {"a file", [](const BoardDir& b) { b.write("out", "x"); }, "out",
         "--files-bbs out: not a directory"},
        {"standard output", [](const BoardDir&) {}, "-",
         "--files-bbs -: standard output ('-') is no directory"},
        {"a FIFO at A.BBS",
         [](const BoardDir& b) {
             b.make_dir("out");
             ASSERT_EQ(::mkfifo(b.at("out/A.BBS").c_str(), 0666), 0);
         },
         "out", "--files-bbs out/A.BBS: a device, FIFO or socket, not a regular file"},
        {"a symlink at A.BBS",
         [](const BoardDir& b) {
             b.make_dir("out");
             std::filesystem::create_symlink("/etc/passwd", b.at("out/A.BBS"));
         },
         "out", "--files-bbs out/A.BBS: a symbolic link"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BoardDir board;
        arealist_board(board);
        c.make(board);
        const auto before = board.snapshot();
        const ProcessRun run = run_on_board("arealist", board, {"--files-bbs", c.dir});
        EXPECT_EQ(run.status, 2) << run.errors;
        EXPECT_TRUE(says(run, c.said)) << run.errors;
        EXPECT_EQ(board.snapshot(), before);
    }
}

// An output over another user's 6777 file came out -rwsrwsrwx.
TEST(ReplacedOutput, KeepsItsModeWithoutSetIdOrStickyBits) {
    for (const Program& program : kPrograms) {
        SCOPED_TRACE(std::string(program.name) + " " + program.option);
        BoardDir board;
        program.build(board);
        BoardDir outside;
        outside.write("page", "old\n");
        ASSERT_EQ(::chmod(outside.at("page").c_str(), 07775), 0);
        const ProcessRun run =
            run_on_board(program.name, board, {program.option, outside.at("page")});
        EXPECT_EQ(run.status, 0) << run.errors;
        EXPECT_NE(outside.read("page"), "old\n");
        EXPECT_EQ(outside.mode("page"), 0775u);
    }
}

}  // namespace
}  // namespace hostile_test
