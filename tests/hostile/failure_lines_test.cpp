// What the built programs tell on standard error of a failure, and the
// status they end with: a run on a board that is not as it should be, as a
// sysop's nightly job meets it.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tests/support/board_builder.h"
#include "tests/support/board_dir.h"
#include "tests/support/case_name.h"
#include "tests/support/program_run.h"

namespace hostile_test {
namespace {

using testing_support::BoardDir;
using testing_support::ProcessRun;
using testing_support::areakeep_files::catalogue_of;
using testing_support::areakeep_files::config_text;
using testing_support::areakeep_files::plain_sections;

// One board, one run of a built program, and what it must tell. The status and the line are
// checked apart: a letter the board lacks is told of, yet the run ends with 0. The drives member
// has a default, so cases that need no special mapping leave it out.
struct LineCase {
    const char* name;
    const char* program;
    std::function<void(const BoardDir&)> build;
    std::vector<std::string> args;
    int status;
    // The failure line, "{board}" for the board's directory; empty when the
    // run tells of no failure at all.
    std::string told;
    // ZENTA_DRIVES, "{board}" for the board's directory; the board as drive
    // C: when empty.
    std::string drives = "";
};

// GoogleTest finds this by the namespace of LineCase, so the two must stay together. Without it a
// failing case would be printed as the raw bytes of the struct.
void PrintTo(const LineCase& c, std::ostream* os) {
    *os << c.name;
}

// Sections A and B; A's catalogue is there, B's directory only if asked.
void two_sections(const BoardDir& board, bool with_b) {
    // Both sections are configured even when B's directory is left out; that gap is what the
    // missing directory case needs. B never gets a catalogue here, so with its directory it is a
    // section without entries.
    board.write("ZENTACFG.INI", config_text(plain_sections(2)));
    board.write("FILES/A/XFERFILE.DAT", catalogue_of({{"A.ZIP"}}));
    if (with_b) board.make_dir("FILES/B");
}

using testing_support::on_board;

class FailureLines : public testing::TestWithParam<LineCase> {};

// Builds the board, runs the program on it, picks the failure lines out of standard error and
// compares them with the one expected line or with none. The board's directory is known only once
// the board is made, so "{board}" is filled in here and not in the table.
TEST_P(FailureLines, TellWhatFailedAndEndWithTheTruth) {
    const LineCase& c = GetParam();
    BoardDir board;
    c.build(board);
    std::map<std::string, std::string> env;
    if (!c.drives.empty()) env["ZENTA_DRIVES"] = on_board(c.drives, board);
    const ProcessRun run = testing_support::run_program(c.program, board, c.args, env);
    EXPECT_EQ(run.status, c.status) << run.errors;
    // The failure lines are those that name no section's summary.
    std::vector<std::string> failures;
    for (const std::string& line : run.error_lines) {
        // Drops the program's name: "areakeep: section B: ..." is tested as "section B: ...".
        const std::string text = line.substr(line.find(": ") + 2);
        // These openings decide what counts as a failure line, and they are matched by case. A
        // failure with a new opening has to be added here: until then its line is dropped, and a
        // case that expects no failure would pass in spite of it.
        if (text.starts_with("section ") || text.starts_with("board configuration: ") ||
            text.starts_with("reading the settings: ") ||
            text.starts_with("reading the user file: ") ||
            text.starts_with("writing the text section: ")) {
            // The whole line is kept, since the expected one also starts with the program's name.
            failures.push_back(line);
        }
    }
    // Whole lists are compared, so a second failure line fails the case just as a missing one
    // does.
    std::vector<std::string> expected;
    if (!c.told.empty())
        expected.push_back(std::string(c.program) + ": " + on_board(c.told, board));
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
                 "not found (76); ZENTACFG.INI line 22 gives the directory 'C:\\FILES\\B'"},
        // The trap ends the run: ERROR.LOG and its screen too.
        LineCase{"UnmappedDrive",
                 "areakeep",
                 [](const BoardDir& b) {
                     // No drives are given, so C: is the one drive mapped. D: has no host
                     // directory, which is why the message shows no host path in brackets.
                     b.write("ZENTACFG.INI", config_text({{"D:\\FILES\\A", "Area A"}}));
                 },
                 {"/A"},
                 1,
                 "section A: D:\\FILES\\A\\XFERFILE.DAT: drive D: has no entry in ZENTA_DRIVES: "
                 "device unavailable (68); ZENTA_DRIVES is 'C={board}'"},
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
        // Where the sysop's slip is likely, the line says it in words.
        LineCase{"TabInASectionDirectory",
                 "areakeep",
                 [](const BoardDir& b) {
                     // The tab becomes part of the directory's name, so the path does not lead to
                     // FILES/A.
                     b.write("ZENTACFG.INI", config_text({{"C:\\FILES\\A\t", "Area A"}}));
                     // The directory without the tab is there with its catalogue, which leaves the
                     // tab as the sole cause of the failure.
                     b.write("FILES/A/XFERFILE.DAT", catalogue_of({{"A.ZIP"}}));
                 },
                 {"/A"},
                 1,
                 "section A: C:\\FILES\\A\u25CB\\XFERFILE.DAT ({board}/FILES/A\u25CB/"
                 "XFERFILE.DAT): path not found (76); the path holds a tab (shown as \u25CB); "
                 "ZENTACFG.INI line 21 gives the directory 'C:\\FILES\\A\u25CB'"},
        LineCase{"DriveMappedToNowhere",
                 "areakeep",
                 [](const BoardDir& b) {
                     // D: has an entry this time, so the host path can be told and the error is
                     // 76, not 68. The builder makes no "gone" directory, so the drive's own root
                     // is what is missing.
                     b.write("ZENTACFG.INI", config_text({{"D:\\FILES\\A", "Area A"}}));
                 },
                 {"/A"},
                 1,
                 "section A: D:\\FILES\\A\\XFERFILE.DAT ({board}/gone/FILES/A/XFERFILE.DAT): "
                 "path not found (76); ZENTACFG.INI line 21 gives the directory "
                 "'D:\\FILES\\A'; ZENTA_DRIVES maps drive D: to {board}/gone, which does not "
                 "exist",
                 "C={board};D={board}/gone"},
        LineCase{"TextFileOnADriveMappedToNowhere",
                 "laurelboard",
                 [](const BoardDir& b) {
                     testing_support::laurelboard_files::Settings settings;
                     // Given in lower case, the path is told in capitals, as D:\TOP10.TXT.
                     settings.text_file = "d:\\top10.txt";
                     testing_support::laurelboard_files::write_board(b, settings);
                 },
                 {},
                 1,
                 "writing the text section: D:\\TOP10.TXT ({board}/gone/TOP10.TXT): path not found "
                 "(76); ZENTA_DRIVES maps drive D: to {board}/gone, which does not exist",
                 "C={board};D={board}/gone"},
        LineCase{"MalformedDriveEntry",
                 "areakeep",
                 [](const BoardDir& b) {
                     // The drives entry for D: has a colon where "=" belongs, so D: counts as
                     // unmapped (68) and the message quotes the entry as well.
                     b.write("ZENTACFG.INI", config_text({{"D:\\FILES\\A", "Area A"}}));
                 },
                 {"/A"},
                 1,
                 "section A: D:\\FILES\\A\\XFERFILE.DAT: drive D: has no entry in ZENTA_DRIVES: "
                 "device unavailable (68); ZENTA_DRIVES is 'C={board};D:/mnt/cd'; its entry "
                 "'D:/mnt/cd' is no LETTER=DIRECTORY",
                 "C={board};D:/mnt/cd"},
        // A record that ends the run is named, so the sysop can mend it.
        LineCase{"SubInsideACatalogueRecord",
                 "areakeep",
                 [](const BoardDir& b) {
                     b.write("ZENTACFG.INI", config_text(plain_sections(1)));
                     b.write(
                         "FILES/A/XFERFILE.DAT",
                         catalogue_of({{"A.ZIP"}, {"B.ZIP", "1", "01-05-92", "", "0", "b\x1a"}}));
                 },
                 {"/A"},
                 1,
                 "section A: C:\\FILES\\A\\XFERFILE.DAT ({board}/FILES/A/XFERFILE.DAT): input "
                 "past end (62); an end-of-file byte (SUB) inside record 2, line 6 (byte 282 of "
                 "the file)"},
        LineCase{"AUserRecordOfTooFewLines",
                 "laurelboard",
                 [](const BoardDir& b) {
                     using namespace testing_support::laurelboard_files;
                     write_board(b, Settings{});
                     std::string users = b.read(kUsers);
                     // Record 3 holds its name and four lines, then nothing.
                     const std::string short_record = "USER\r\n1\r\n2\r\n3\r\n4\r\n";
                     users.replace(2 * 512, 512,
                                   short_record + std::string(512 - short_record.size(), '\0'));
                     b.write(kUsers, users);
                 },
                 {},
                 1,
                 "reading the user file: C:\\BBS\\USERFILE.DAT ({board}/BBS/USERFILE.DAT): "
                 "input past end (62); too few lines in record 3: it ends after line 6 (byte 1536 "
                 "of the file)"},
        // An overflow names the file and the line.
        LineCase{"ACountAboveTheBoardsRange",
                 "areakeep",
                 [](const BoardDir& b) {
                     std::string text = config_text(plain_sections(1));
                     text.replace(text.find("\r\n1\r\nDir="), 5, "\r\n99999\r\n");
                     b.write("ZENTACFG.INI", text);
                 },
                 {"/A"},
                 1,
                 "board configuration: ZENTACFG.INI: overflow (6); line 20: '99999' is block 4's "
                 "count, above 32,767"},
        LineCase{"ADayCounterAboveTheBoardsRange",
                 "laurelboard",
                 [](const BoardDir& b) {
                     testing_support::laurelboard_files::Settings settings;
                     // The setting is held as text, so a number above the 16-bit limit of 32,767
                     // can be written to the file as it stands.
                     settings.day_counter = "99999";
                     testing_support::laurelboard_files::write_board(b, settings);
                 },
                 {},
                 1,
                 "reading the settings: LAURLCFG.DAT: overflow (6); line 5: 'Day counter = 99999' "
                 "is a day counter above 32,767"},
        LineCase{"NoConfiguration",
                 "areakeep",
                 [](const BoardDir&) {},
                 {"/A"},
                 1,
                 "board configuration: ZENTACFG.INI ({board}/ZENTACFG.INI): file not found "
                 "(53); run it from the board's home, the directory that holds ZENTACFG.INI"},
        LineCase{"NoSettings",
                 "laurelboard",
                 [](const BoardDir&) {},
                 {},
                 1,
                 "reading the settings: LAURLCFG.DAT ({board}/LAURLCFG.DAT): file not found "
                 "(53); run it from the board's home, the directory that holds LAURLCFG.DAT"}),
    testing_support::CaseName());

}  // namespace
}  // namespace hostile_test
