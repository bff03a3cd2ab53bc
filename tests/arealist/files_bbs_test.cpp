// FILES.BBS in the forms BBS file areas read: a reader of the form first
// reads the real lists of the time (tests/arealist/files_bbs/), then reads
// back every entry arealist writes, in both forms, with and without the
// download counter: names, counters, sizes, dates and whole descriptions,
// across continuation lines. Entries such readers cannot take are left out
// and named; no control byte and no line past 78 columns is written.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/arealist/files_bbs_reader.h"
#include "tests/arealist/list_board.h"
#include "tests/support/case_name.h"

using namespace std::string_literals;

namespace arealist_test {
namespace {

using namespace std::string_literals;

// Read in binary so that CR LF and end-of-file bytes reach the reader unchanged. A file that
// cannot be opened gives an empty string, which then fails on the number of entries.
std::string fixture(const std::string& name) {
    std::ifstream in(std::string(ZENTA_SOURCE_DIR) + "/tests/arealist/files_bbs/" + name,
                     std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Each list is checked by its totals, its whole first entry and its last name, so a line taken for
// the wrong kind shifts at least one number. The lists are read in the common form, and the empty
// size and date in the table are not compared.
TEST(FilesBbsReader, ReadsTheListsOfTheTime) {
    const struct {
        const char* file;
        std::size_t entries;
        int comments;
        int continuations;  // of all entries
        ReadEntry first;
        const char* last;
    } cases[] = {
        {"files_bbs-night_owl_7-1992.bbs",
         104,
         0,
         563,
         {"1WOLF3D.ZIP", "", "", "0",
          "Wolfenstein 3-D - Shareware demo version game.  Has 3-D \"fast\" game play, "
          "Soundblaster sound effects.  Requires at least an 80286 CPU, VGA and Soundblaster.   "
          "<ASP>",
          3},
         "ZPELR200.ZIP"},
        {"files_bbs-gus_archive-toastednet_org.bbs",
         48,
         40,
         93,
         {"ZONE66G.ZIP", "", "", "00",
          "**ZONE 66**  Add-on Gravis Ultrasound musical sound track for Zone 66.  Requires Zone "
          "66.  [Sysops,  if you're downloading the game to post on your BBS,  please be sure to "
          "post this one too]",
          4},
         "AILPATCH.ZIP"},
        {"files_bbs-cpm_cdrom-walnut_creek-1994.bbs",
         246,
         5,
         0,
         {"256CRKT.UPD", "", "", std::nullopt, "Corrected 256K Kaypro RAM circuit", 0},
         "WSKP.ARK"},
        {"files_bbs-project_gutenberg_cdrom-walnut_creek-1994.bbs",
         25,
         10,
         0,
         {"00README.TXT", "", "", std::nullopt, "Readme for Project Gutenberg", 0},
         "WORLD12.ZIP"},
        {"files_bbs-aminet_cd_10-1996.bbs",
         22,
         0,
         0,
         {"8n1.lha", "", "", std::nullopt, "27K Replaces serial.device.  V37.13", 0},
         "zvt1_11u.lha"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const ReadList list = read_files_bbs(fixture(c.file));
        // ASSERT, because front(), back() and the third entry are used below and need a list that
        // is not empty.
        ASSERT_EQ(list.entries.size(), c.entries);
        EXPECT_EQ(list.comments, c.comments);
        int continuations = 0;
        for (const ReadEntry& e : list.entries) continuations += e.continuations;
        EXPECT_EQ(continuations, c.continuations);
        const ReadEntry& first = list.entries.front();
        EXPECT_EQ(first.name, c.first.name);
        // Counters are compared as text, so the "00" of the second list must not come back as "0".
        EXPECT_EQ(first.counter, c.first.counter);
        EXPECT_EQ(first.description, c.first.description);
        EXPECT_EQ(first.continuations, c.first.continuations);
        EXPECT_EQ(list.entries.back().name, c.last);
        // Box and block glyphs are bytes of code page 437, kept as they are.
        if (std::string(c.file).find("gus") != std::string::npos) {
            EXPECT_NE(list.entries[2].description.find("\xB0\xB1"), std::string::npos);
        }
    }
}

// The written entries: plain ones, every width the lines have, blanks and
// control bytes inside, and the names such readers cannot take.
const std::string kLong =
    "A description far longer than one line of a file list can hold, so it goes on in "
    "continuation lines, each broken after a word, with  two blanks at a break and the "
    "last words on the final line";
// Sixty letters fit on no continuation line, and after "then " they need 65 columns where the
// first line of the common form has 64. So the writer has to cut inside the word.
const std::string kWord(60, 'W');

// The order matters. The entries at indexes 6 to 9 are the ones whose names are refused, and the
// test below refers to them by position: in the list of kept names, in source[] and in the entry
// numbers of the messages. A change here must be made there too.
std::vector<Entry> written_entries() {
    return {
        entry("GAME.ZIP", "12345", "07-22-89", "8", "A game"),
        entry("LONG.TXT", "1", "12-26-89", "17", kLong),
        entry("BIG.ARJ", "123456789", "01-05-92", "1000", "nine digits of size"),
        entry("HUGE.ISO", "999999999999999999", "01-05-92", "1", "eighteen digits of size"),
        entry("ODD.ZIP", "x", "02-30-95", "abc", "no size, no real date, no count"),
        entry("CTRL.ZIP", "5", "03-04-05", "2",
              "line\nfeed, NUL\0 and ESC\x1b[2J; \xC9\xCD\xBB stays"s),
        entry("  ", "1", "01-01-90", "0", "a blank name"),
        entry("MY FILE.ZIP", "1", "01-01-90", "0", "a blank inside"),
        entry("THIRTEENCHARS", "1", "01-01-90", "0", "too long a name"),
        entry("BELL\x07.ZIP", "1", "01-01-90", "0", "a control byte in the name"),
        entry("TRAIL.ZIP  ", "1", "01-01-90", "0", "   blanks around   "),
        entry("WORD.ZIP", "1", "01-01-90", "0", "then " + kWord + " cut"),
        entry("EMPTY.ZIP", "3", "01-01-90", "4", ""),
    };
}

// Works out from the board's bytes what the description should read back as: control bytes and DEL
// turned into blanks, then blanks cut at both ends. Blanks inside are kept, so "NUL\0 and" becomes
// "NUL" and "and" with two blanks between them.
std::string expected_description(const std::string& board_bytes) {
    std::string text = board_bytes;
    for (char& c : text) {
        // Without the cast, box glyphs such as C9 would be negative where char is signed, and
        // would be blanked as control bytes.
        if (static_cast<unsigned char>(c) < 32 || c == 127) c = ' ';
    }
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string without_blanks(std::string text) {
    std::erase(text, ' ');
    return text;
}

// One way of calling arealist and what to expect of it. The args are added to "--files-bbs .";
// form and counts are not derived from them, so they have to be kept in step by hand.
struct FormCase {
    const char* name;
    std::vector<std::string> args;
    ReadForm form;
    bool counts;
};

class FilesBbsReadBack : public ::testing::TestWithParam<FormCase> {};

// Writes the list, checks its raw lines, then parses it with the reader and compares each entry
// with the board entry it came from. The reader is tested on its own above, so a difference here
// points to the writer.
TEST_P(FilesBbsReadBack, EveryEntryWrittenReadsBackWhole) {
    const FormCase& c = GetParam();
    BoardDir board;
    write_section_a(board, "A", written_entries());
    std::vector<std::string> args{"--files-bbs", "."};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const ProcessRun run = run_arealist(board, args);
    ASSERT_EQ(run.status, 0) << run.errors;
    const std::string bytes = board.read("A.BBS");

    // CR LF lines of at most 78 columns, no control byte.
    std::size_t start = 0;
    // Walks the lines by their CR LF, which the last line must have as well.
    while (start < bytes.size()) {
        const std::size_t end = bytes.find("\r\n", start);
        // ASSERT stops the test here: going on with npos would wrap start round to 1 and the loop
        // would never end.
        ASSERT_NE(end, std::string::npos);
        const std::string line = bytes.substr(start, end - start);
        EXPECT_LE(line.size(), 78u) << line;
        // A lone CR or LF inside a line fails here as a control byte. The cast lets bytes above
        // 127 pass.
        for (const char ch : line) EXPECT_GE(static_cast<unsigned char>(ch), 32) << line;
        start = end + 2;
    }

    const ReadList list = read_files_bbs(bytes, c.form);
    // No comments means that every line was read as an entry or as the continuation of one.
    EXPECT_EQ(list.comments, 0);
    std::vector<std::string> kept;
    for (const ReadEntry& e : list.entries) kept.push_back(e.name);
    EXPECT_EQ(kept,
              (std::vector<std::string>{"GAME.ZIP", "LONG.TXT", "BIG.ARJ", "HUGE.ISO", "ODD.ZIP",
                                        "CTRL.ZIP", "TRAIL.ZIP", "WORD.ZIP", "EMPTY.ZIP"}));
    // source[] has nine places, so another number of entries must not reach the loop.
    ASSERT_EQ(list.entries.size(), 9u);
    const std::vector<Entry> all = written_entries();
    // For each entry read back, its index in written_entries(). The jump from 5 to 10 passes over
    // the four refused names.
    const std::size_t source[] = {0, 1, 2, 3, 4, 5, 10, 11, 12};
    for (std::size_t k = 0; k < list.entries.size(); ++k) {
        const ReadEntry& got = list.entries[k];
        const Entry& from = all[source[k]];
        SCOPED_TRACE(got.name);
        const std::string description = expected_description(from.description);
        if (got.name == "WORD.ZIP") {
            // A word longer than a line is cut; its letters all come back.
            EXPECT_EQ(without_blanks(got.description), without_blanks(description));
        } else {
            EXPECT_EQ(got.description, description);
        }
        // A count that is no number is left out even when counts are asked for, while "0" is
        // written and must read back as "0".
        const bool counted = c.counts && from.download_count != "abc";
        EXPECT_EQ(got.counter,
                  counted ? std::optional<std::string>(from.download_count) : std::nullopt);
        if (c.form == ReadForm::Dir) {
            // HUGE.ISO has far more digits than the size column, and must still come back whole. A
            // size that is no number reads back as empty.
            EXPECT_EQ(got.size, from.file_size == "x" ? "" : from.file_size);
            // The reader would accept 02-30-95 by its shape, so an empty date shows that the
            // writer left out a day the calendar does not have.
            EXPECT_EQ(got.date, from.upload_date == "02-30-95" ? "" : from.upload_date);
        }
    }
    // The long description has 191 characters and a first line has room for 64 at most, so one
    // continuation cannot be enough.
    EXPECT_GE(list.entries[1].continuations, 2);

    // The four names left out, each named once.
    for (const char* said : {"A.BBS leaves out entry 7 (  ): it has no name",
                             "A.BBS leaves out entry 8 (MY FILE.ZIP): a blank in its name",
                             "A.BBS leaves out entry 9 (THIRTEENCHARS): a name of more than 12",
                             "A.BBS leaves out entry 10 (BELL"}) {
        // Entries are numbered from 1 in the messages, so index 6 is entry 7. The last text stops
        // before the control byte in the name, so how that byte is shown is not pinned here.
        EXPECT_NE(run.errors.find(said), std::string::npos) << said << "\n" << run.errors;
    }
}

// The style option is given once as two words and once with an equals sign, so both spellings are
// covered.
INSTANTIATE_TEST_SUITE_P(
    Forms, FilesBbsReadBack,
    ::testing::Values(FormCase{"common", {}, ReadForm::Common, false},
                      FormCase{"common_counts", {"--files-bbs-counts"}, ReadForm::Common, true},
                      FormCase{"dir", {"--files-bbs-style", "dir"}, ReadForm::Dir, false},
                      FormCase{"dir_counts",
                               {"--files-bbs-style=dir", "--files-bbs-counts"},
                               ReadForm::Dir,
                               true}),
    testing_support::CaseName());

// The columns readers of each form take, byte for byte.
TEST(FilesBbs, ColumnsOfBothForms) {
    BoardDir board;
    // Chosen to fill the columns: a name of exactly 12 characters, a size of nine digits, and a
    // description of 70 letters without a blank to break at.
    write_section_a(board, "A",
                    {entry("GAME.ZIP", "12345", "07-22-89", "8", "A game"),
                     entry("TWELVECHARS.", "123456789", "01-01-90", "0", "d"),
                     entry("W.ZIP", "12", "01-01-90", "3", std::string(70, 'x'))});
    ASSERT_EQ(run_arealist(board, {"--files-bbs", "."}).status, 0);
    // The description starts in column 15, which leaves 78 - 14 = 64 letters on the first line;
    // the other 6 go on the next.
    EXPECT_EQ(board.read("A.BBS"),
              "GAME.ZIP      A game\r\n"
              "TWELVECHARS.  d\r\n"
              "W.ZIP         " +
                  std::string(64, 'x') +
                  "\r\n"
                  "                               | xxxxxx\r\n");
    // This run writes A.BBS again, so the common form had to be read before it.
    ASSERT_EQ(
        run_arealist(board, {"--files-bbs", ".", "--files-bbs-style", "dir", "--files-bbs-counts"})
            .status,
        0);
    //        name 1-12   size to 21  date 24-31  description from 34
    EXPECT_EQ(board.read("A.BBS"),
              "GAME.ZIP        12345  07-22-89  [8] A game\r\n"
              "TWELVECHARS. 123456789 01-01-90  [0] d\r\n"
              "W.ZIP              12  01-01-90  [3] " +
                  std::string(41, 'x') +
                  "\r\n"
                  "                               | " +
                  std::string(29, 'x') + "\r\n");
}

}  // namespace
}  // namespace arealist_test
