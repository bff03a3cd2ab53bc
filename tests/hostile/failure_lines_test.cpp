// What the built programs tell on standard error of a failure, and the
// status they end with: a run on a board that is not as it should be, as a
// sysop's nightly job meets it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/board_builder.h"
#include "tests/support/board_dir.h"
#include "tests/support/program_run.h"

namespace hostile_test {
namespace {

using testing_support::BoardDir;
using testing_support::ProcessRun;
using testing_support::areakeep_files::catalogue_of;
using testing_support::areakeep_files::config_text;
using testing_support::areakeep_files::plain_sections;

struct LineCase {
    const char* name;
    const char* program;
    std::function<void(const BoardDir&)> build;
    std::vector<std::string> args;
    int status;
    // The failure line, "{board}" for the board's directory; empty when the
    // run tells of no failure at all.
    std::string told;
};

void PrintTo(const LineCase& c, std::ostream* os) {
    *os << c.name;
}

// Sections A and B; A's catalogue is there, B's directory only if asked.
void two_sections(const BoardDir& board, bool with_b) {
    board.write("ZENTACFG.INI", config_text(plain_sections(2)));
    board.write("FILES/A/XFERFILE.DAT", catalogue_of({{"A.ZIP"}}));
    if (with_b) board.make_dir("FILES/B");
}

class FailureLines : public testing::TestWithParam<LineCase> {};

TEST_P(FailureLines, TellWhatFailedAndEndWithTheTruth) {
    const LineCase& c = GetParam();
    BoardDir board;
    c.build(board);
    const ProcessRun run = testing_support::run_program(c.program, board, c.args);
    EXPECT_EQ(run.status, c.status) << run.errors;
    // The failure lines are those that name no section's summary.
    std::vector<std::string> failures;
    for (const std::string& line : run.error_lines) {
        const std::string text = line.substr(line.find(": ") + 2);
        if (text.starts_with("section ") || text.starts_with("board configuration: ") ||
            text.starts_with("reading the settings: ")) {
            failures.push_back(line);
        }
    }
    std::vector<std::string> expected;
    if (!c.told.empty()) {
        std::string line = std::string(c.program) + ": " + c.told;
        if (const auto at = line.find("{board}"); at != std::string::npos) {
            line.replace(at, 7, board.path());
        }
        expected.push_back(line);
    }
    EXPECT_EQ(failures, expected) << run.errors;
}

INSTANTIATE_TEST_SUITE_P(
    Boards, FailureLines,
    testing::Values(
        LineCase{"SectionDirectoryMissing",
                 "areakeep",
                 [](const BoardDir& b) { two_sections(b, false); },
                 {"/A/B"},
                 1,
                 "section B: C:\\FILES\\B\\XFERFILE.DAT ({board}/FILES/B/XFERFILE.DAT): path "
                 "not found (76)"},
        // The trap ends the run: ERROR.LOG and its screen too.
        LineCase{"UnmappedDrive",
                 "areakeep",
                 [](const BoardDir& b) {
                     b.write("ZENTACFG.INI", config_text({{"D:\\FILES\\A", "Area A"}}));
                 },
                 {"/A"},
                 1,
                 "section A: D:\\FILES\\A\\XFERFILE.DAT: drive D: has no entry in ZENTA_DRIVES: "
                 "device unavailable (68)"},
        LineCase{"LetterTheBoardLacks",
                 "areakeep",
                 [](const BoardDir& b) { two_sections(b, true); },
                 {"/A/Q"},
                 0,
                 "section Q: not processed: the board has sections A to B"},
        // A directory without its catalogue is a section of no entries yet.
        LineCase{"CatalogueMissing",
                 "areakeep",
                 [](const BoardDir& b) { two_sections(b, true); },
                 {"/B"},
                 0,
                 ""},
        LineCase{"AllThere",
                 "areakeep",
                 [](const BoardDir& b) { two_sections(b, true); },
                 {"/A/B"},
                 0,
                 ""},
        LineCase{"NoConfiguration",
                 "areakeep",
                 [](const BoardDir&) {},
                 {"/A"},
                 1,
                 "board configuration: ZENTACFG.INI ({board}/ZENTACFG.INI): file not found "
                 "(53)"},
        LineCase{"NoSettings",
                 "laurelboard",
                 [](const BoardDir&) {},
                 {},
                 1,
                 "reading the settings: LAURLCFG.DAT ({board}/LAURLCFG.DAT): file not found "
                 "(53)"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hostile_test
