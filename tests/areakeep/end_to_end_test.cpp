// areakeep as the sysop runs it: the built program on a small board, every
// file checked byte for byte, the transcript row by row.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>

#include "tests/areakeep/board_fixture.h"

namespace areakeep_test {
namespace {

// Byte 205 is the double horizontal line of code page 437. It goes through glyphs so that it
// compares with lines as the transcript shows them.
const std::string kRule78 = glyphs(std::string(78, static_cast<char>(205)));
const std::string kLabels = "  # Filename        Bytes  UL Date  DLs Description";

// Each test gets a new board that holds only a configuration for sections A to C, with no
// catalogues or directories. A test writes the catalogues it needs, and may replace or remove
// ZENTACFG.INI before it runs the program.
class EndToEndTest : public ::testing::Test {
protected:
    void SetUp() override { board.write("ZENTACFG.INI", config_text(plain_sections(3))); }

    // Compares whole lines, so leading blanks count and a longer line that merely contains the
    // text does not match.
    bool has_line(const ProcessRun& run, const std::string& line) const {
        return std::find(run.lines.begin(), run.lines.end(), line) != run.lines.end();
    }

    BoardDir board;
};

// Seven records go in and five come out: the deleted record and the second GAME.ZIP are dropped.
// Nothing is sorted or resized, because neither "/1" nor "/2" or "/3" is given.
TEST_F(EndToEndTest, PlainRunCompactsTheCatalogue) {
    const Entry game{"GAME.ZIP", "1200", "01-05-92", "SYSOP", "7", "A game"};
    const Entry util{"UTIL.ZIP", "300", "02-11-92", "JOE", "12", "Utilities"};
    const Entry doc{"DOC.TXT", "55", "03-01-92", "", "0", "Read me"};
    // The copy differs from the first entry in its description alone, so the written catalogue and
    // the listing both show which of the two survived.
    Entry game_copy = game;
    game_copy.description = "A later copy";
    // Neither an empty name nor one of two blanks is the deleted marker.
    const Entry unnamed{"", "1", "04-01-92", "", "0", "no name"};
    const Entry blanks{"  ", "2", "04-02-92", "", "0", "two blanks"};
    // The fill bytes 'x' and 'y' make the old file differ from a rewritten one even where the
    // entries agree. The backup can therefore equal it only if it holds the old bytes themselves,
    // not the entries written again.
    const std::string old = record_of(game, 'x') + deleted_record('y') + record_of(util) +
                            record_of(game_copy) + record_of(doc) + record_of(unnamed) +
                            record_of(blanks);
    board.write("FILES/A/XFERFILE.DAT", old);

    const ProcessRun run = run_program(board, {"/A"});
    EXPECT_EQ(run.status, 0);
    // The survivors in load order, the first GAME.ZIP with its own lines.
    EXPECT_EQ(board.read("FILES/A/XFERFILE.DAT"), rewritten({game, util, doc, unnamed, blanks}));
    EXPECT_EQ(board.read("FILES/A/XFERFILE.BAK"), old);
    EXPECT_FALSE(board.exists("ERROR.LOG"));

    // The numbers 1 to 5 count the surviving entries, not the records of the old file. The
    // duplicate is announced before the section header, while the deleted record gets no message.
    std::vector<std::string> expected{
        "",
        "Checking for duplicate entries....",
        "",
        "Dupe File GAME.ZIP: Removing duplicate entry...",
        "",
        "Section 'A' Download; Directory - Area A",
        kRule78,
        kLabels,
        kRule78,
        "  1 GAME.ZIP         1200  01-05-92   7 A game",
        "  2 UTIL.ZIP          300  02-11-92  12 Utilities",
        "  3 DOC.TXT            55  03-01-92   0 Read me",
        "  4                     1  04-01-92   0 no name",
        "  5                     2  04-02-92   0 two blanks",
    };
    const auto done = all_done_lines();
    expected.insert(expected.end(), done.begin(), done.end());
    // The whole transcript is compared, so an extra, missing or reordered line fails the test too.
    EXPECT_EQ(run.lines, expected);
}

// The command processor writes to the same log: the all-done screen comes
// before its output, and is not written again at the end.
TEST_F(EndToEndTest, TheScreenReachesTheLogBeforeTheCommandProcessor) {
    board.write("FILES/A/XFERFILE.DAT", record_of({"A.ZIP", "1", "01-05-92", "", "0", "a"}));
    BoardDir tools;
    // The script stands in for the command processor and echoes its first two arguments, which
    // shows how it was called: "/C", then the command "C:". It lives in a directory of its own, so
    // the board gains no file from it.
    tools.write("comspec.sh", "#!/bin/sh\necho \"child: $1 $2\"\n");
    tools.set_mode("comspec.sh", 0755);

    const ProcessRun run = run_program(board, {"/A"}, {{"COMSPEC", tools.at("comspec.sh")}});
    EXPECT_EQ(run.status, 0) << run.errors;
    std::vector<std::string> tail = all_done_lines();
    tail.push_back("child: /C C:");
    // Without this check a short transcript would put the iterator below before the start of the
    // vector.
    ASSERT_GE(run.lines.size(), tail.size()) << run.transcript;
    EXPECT_EQ(std::vector<std::string>(run.lines.end() - static_cast<std::ptrdiff_t>(tail.size()),
                                       run.lines.end()),
              tail)
        << run.transcript;
    // One line of the all-done screen stands for the whole: a second writing of the screen at exit
    // would make the count 2.
    EXPECT_EQ(std::count(run.lines.begin(), run.lines.end(), tail[4]), 1);
    // Its summary says it ran.
    ASSERT_FALSE(run.error_lines.empty());
    EXPECT_EQ(run.error_lines.back(), "areakeep: Ran the command processor with \"C:\".");
}

// The three entries cover a file whose size changes, a file of zero bytes and a file that does not
// exist. The last two must not be confused: EMPTY.ZIP is present and gets size 0, GONE.ZIP has
// nothing to measure.
TEST_F(EndToEndTest, SizeOptions) {
    const Entry game{"GAME.ZIP", "1"};
    const Entry empty{"EMPTY.ZIP", "77"};
    const Entry gone{"GONE.ZIP", "5"};
    board.write("FILES/A/game.zip", std::string(1234, 'g'));  // found in any case
    board.write("FILES/A/EMPTY.ZIP", "");
    struct Case {
        std::string options;
        std::vector<Entry> written;
    };
    Entry game_sized = game, empty_sized = empty;
    game_sized.file_size = "1234";
    empty_sized.file_size = "0";
    const std::vector<Case> cases{
        // "/2" keeps a missing file's entry as it was; "/1" sorts.
        {"/1/2/A", {empty_sized, game_sized, gone}},
        // "/3" alone refreshes sizes too, and drops the missing file.
        {"/3/A", {game_sized, empty_sized}},
        {"/a/3/2", {game_sized, empty_sized}},
        {"/A", {game, empty, gone}},
    };
    // Each run replaces the catalogue, so it is written afresh for every case. In "/a/3/2" the
    // lower-case letter still chooses section A, and without "/1" the load order stays.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options);
        board.write("FILES/A/XFERFILE.DAT", catalogue_of({game, empty, gone}));
        const ProcessRun run = run_program(board, {c.options});
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(board.read("FILES/A/XFERFILE.DAT"), rewritten(c.written));
    }
}

// Of "/1/2/3" only the sorting shows here: AA, MISSING, ZZ. The sizes stay as listed and
// MISSING.ZIP is kept, although "/3" drops a missing file in an ordinary section.
TEST_F(EndToEndTest, CdRomSectionOpensNoListedFile) {
    // Drive D: is not mapped: opening anything there would end the run.
    board.write("ZENTACFG.INI",
                config_text({{"C:\\FILES\\A", "Files"}, {"D:\\DISC1 /CDROM", "Disc one"}}));
    const std::vector<Entry> entries{{"ZZ.ZIP", "9"}, {"AA.ZIP", "8"}, {"MISSING.ZIP", "7"}};
    const std::string old = catalogue_of(entries);
    board.write("CDCAT/B/XFERFILE.DAT", old);
    // A decoy beside the catalogue: it is 27 bytes long, so if the program measured it, the size
    // of ZZ.ZIP would change from 9.
    board.write("CDCAT/B/ZZ.ZIP", "much longer than nine bytes");
    const ProcessRun run = run_program(board, {"/1/2/3/B"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(board.read("CDCAT/B/XFERFILE.DAT"), rewritten({entries[1], entries[2], entries[0]}));
    EXPECT_EQ(board.read("CDCAT/B/XFERFILE.BAK"), old);
    EXPECT_TRUE(has_line(run, "Section 'B' Download; Directory - Disc one"));
}

// Pins down the bytes after an entry's text. Records are built in one buffer that is not cleared
// between them, so a short entry leaves the end of the longer one before it in the file.
TEST_F(EndToEndTest, ShortRecordKeepsTheLongOnesTail) {
    Entry long_one{"LONG.ZIP"};
    long_one.description = std::string(200, 'L');
    const Entry short_one{"S.ZIP", "1", "1-1-92", "", "0", "s"};
    board.write("FILES/A/XFERFILE.DAT", catalogue_of({long_one, short_one}, '#'));
    ASSERT_EQ(run_program(board, {"/A"}).status, 0);
    const std::string dat = board.read("FILES/A/XFERFILE.DAT");
    // Two records of 256 bytes. The size must hold before the substr calls below, which throw when
    // they start past the end.
    ASSERT_EQ(dat.size(), 512u);
    const std::string first = testing_support::crlf(long_one.lines());
    const std::string second = testing_support::crlf(short_one.lines());
    // Record 1: its lines, then zero bytes (nothing of the old file's fill).
    EXPECT_EQ(dat.substr(0, 256), first + std::string(256 - first.size(), '\0'));
    // Record 2: its lines, then the rest of record 1 as the buffer held it.
    EXPECT_EQ(dat.substr(256, second.size()), second);
    // The same offsets are compared in both records: from the end of the short text to byte 255,
    // record 2 repeats record 1.
    EXPECT_EQ(dat.substr(256 + second.size()), dat.substr(second.size(), 256 - second.size()));
    EXPECT_EQ(dat.substr(256 + first.size(), 256 - first.size()),
              std::string(256 - first.size(), '\0'));
}

// The record count is the length divided by 256, with a half going to the even number: 384 bytes
// give 1.5 and so 2 records, 640 give 2.5 and also 2, 128 give 0.5 and so none.
TEST_F(EndToEndTest, CatalogueLengthsRoundToWholeRecords) {
    // Eight short lines that fit in 128 bytes.
    const Entry small{"SM.ZIP", "1", "d", "", "0", "x"};
    const std::string small_128 = testing_support::record(small.lines(), 128, ' ');
    const Entry full{"FULL.ZIP"};
    struct Case {
        std::string name;
        std::string bytes;
        std::vector<Entry> written;
    };
    const std::vector<Case> cases{
        {"384 bytes: two records, the second partial", record_of(full) + small_128, {full, small}},
        {"640 bytes: two records, the half record ignored",
         record_of(full) + record_of(small) + small_128,
         {full, small}},
        {"128 bytes: no record", small_128, {}},
        {"0 bytes", "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        board.write("FILES/A/XFERFILE.DAT", c.bytes);
        // Takes away the backup of the previous case, so the one checked below must come from this
        // run. On the first case there is none, and remove then just returns false.
        std::filesystem::remove(board.at("FILES/A/XFERFILE.BAK"));
        const ProcessRun run = run_program(board, {"/A"});
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(board.read("FILES/A/XFERFILE.DAT"), rewritten(c.written));
        // The backup keeps the bytes that the count left out, such as the last 128 of the 640.
        EXPECT_EQ(board.read("FILES/A/XFERFILE.BAK"), c.bytes);
    }
}

TEST_F(EndToEndTest, TruncatedCatalogueIsLoggedAndLeftAlone) {
    const std::string old = cut_short_catalogue();
    board.write("FILES/A/XFERFILE.DAT", old);
    const ProcessRun run = run_program(board, {"/A"});
    EXPECT_EQ(run.status, 1);
    // The built program uses the real clock, so the time and date are matched by pattern.
    // regex_match must cover the whole file, which also proves that the log holds exactly one
    // line, CR LF included.
    EXPECT_TRUE(std::regex_match(
        board.read("ERROR.LOG"),
        std::regex("Error - 62  at [0-2][0-9]:[0-5][0-9]:[0-5][0-9] on [01][0-9]-[0-3][0-9]-"
                   "[0-9]{4} - AREAKEEP\r\n")));
    EXPECT_EQ(board.read("FILES/A/XFERFILE.DAT"), old);
    EXPECT_FALSE(board.exists("FILES/A/XFERFILE.BAK"));
    // The final screen: the load stopped before anything was printed; the
    // error screen and nothing below row 14 (the cursor waits on row 24).
    ASSERT_EQ(run.lines.size(), 14u);
    for (int row = 0; row < 11; ++row) EXPECT_EQ(run.lines[row], "") << row;
    // Index 11 is row 12, and 30 blanks put the text at column 31. Likewise index 13 with 37
    // blanks is row 14, column 38.
    EXPECT_EQ(run.lines[11], std::string(30, ' ') + "AREAKEEP has had an ERROR!");
    EXPECT_EQ(run.lines[13], std::string(37, ' ') + "ERROR # 62");
}

TEST_F(EndToEndTest, MissingConfiguration) {
    std::filesystem::remove(board.at("ZENTACFG.INI"));
    // Even "/HELP" ends in this error with status 1, so the configuration is needed before the
    // help can be shown.
    const ProcessRun run = run_program(board, {"/HELP"});
    EXPECT_EQ(run.status, 1);
    std::vector<std::string> expected(14, "");
    expected[0] = "AREAKEEP ERROR!";
    expected[13] = std::string(32, ' ') + "Can't find ZENTACFG.INI FILE!";
    EXPECT_EQ(run.lines, expected);
    // ZENTACFG.INI was the board's only file, so an empty snapshot means that the failed run left
    // nothing behind, not even an ERROR.LOG.
    EXPECT_TRUE(board.snapshot().empty());
}

TEST_F(EndToEndTest, BadOptionsExitWithTwo) {
    const ProcessRun run = run_program(board, {"/1/2"});
    // Status 2 sets a wrong command line apart from a run that failed, which gives 1. Here two
    // options are given but no section.
    EXPECT_EQ(run.status, 2);
    ASSERT_GE(run.lines.size(), 3u);
    EXPECT_EQ(run.lines[2], std::string(24, ' ') + "You entered: AREAKEEP /1/2");
}

TEST_F(EndToEndTest, PermissionBitsAndSecondRun) {
    const std::vector<Entry> entries{{"B.ZIP"}, {"A.ZIP"}};
    const std::string first = catalogue_of(entries);
    board.write("FILES/A/XFERFILE.DAT", first);
    // A mode unlike the usual 0644 of a new file, so finding it on both files afterwards shows
    // that it was carried over.
    board.set_mode("FILES/A/XFERFILE.DAT", 0640);
    ASSERT_EQ(run_program(board, {"/1/A"}).status, 0);
    EXPECT_EQ(board.mode("FILES/A/XFERFILE.DAT"), 0640u);
    EXPECT_EQ(board.mode("FILES/A/XFERFILE.BAK"), 0640u);
    const std::string second = board.read("FILES/A/XFERFILE.DAT");
    EXPECT_EQ(second, rewritten({entries[1], entries[0]}));

    // The next run backs up what the first one wrote.
    ASSERT_EQ(run_program(board, {"/A"}).status, 0);
    EXPECT_EQ(board.read("FILES/A/XFERFILE.BAK"), second);
    // The entries are already in order and unchanged, so a second run without "/1" must reproduce
    // the catalogue byte for byte.
    EXPECT_EQ(board.read("FILES/A/XFERFILE.DAT"), second);
    EXPECT_EQ(board.mode("FILES/A/XFERFILE.DAT"), 0640u);
}

TEST_F(EndToEndTest, MissingCatalogueOrDirectory) {
    board.make_dir("FILES/A");  // no catalogue; FILES/B does not exist
    const ProcessRun run = run_program(board, {"/A/B"});
    // B cannot be reached: the run goes on past it, tells it, and says so
    // in its status. A's missing catalogue is no failure.
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(std::count(run.error_lines.begin(), run.error_lines.end(),
                         "areakeep: section B: C:\\FILES\\B\\XFERFILE.DAT (" + board.path() +
                             "/FILES/B/XFERFILE.DAT): path not found (76); ZENTACFG.INI line "
                             "22 gives the directory 'C:\\FILES\\B'"),
              1);
    // The summary on standard error does name this section, but as "Section 'A'" with a capital;
    // the lower-case prefix matches failure lines only.
    for (const std::string& line : run.error_lines) {
        EXPECT_FALSE(line.starts_with("areakeep: section A")) << line;
    }
    // A missing catalogue is treated as an empty one, so the run leaves both an empty catalogue
    // and an empty backup.
    EXPECT_EQ(board.read("FILES/A/XFERFILE.DAT"), "");
    EXPECT_EQ(board.read("FILES/A/XFERFILE.BAK"), "");
    EXPECT_FALSE(board.exists("FILES/B"));
    EXPECT_TRUE(has_line(run, "Section 'B' Download; Directory - Area B"));
    const auto b_header =
        std::find(run.lines.begin(), run.lines.end(), "Section 'B' Download; Directory - Area B");
    ASSERT_GE(run.lines.end() - b_header, 4);
    // Counted from the header: a rule, the column labels, then this second rule.
    EXPECT_EQ(*(b_header + 3), kRule78);
    EXPECT_EQ(*(b_header + 4), "");  // no entry line follows
}

TEST_F(EndToEndTest, NamesThatReachElsewhereAreNeverOpened) {
    // Each name would find a real file if it were opened.
    board.write("FILES/A/A", "eleven byte");
    board.write("FILES/SUB.ZIP", "twelve bytes");
    // Every entry claims 7 bytes, which none of the real files has, so a size taken from one of
    // them would show. The name with a zero byte needs its explicit length of 3; otherwise the
    // string would end at the zero and be plain "A".
    const std::vector<Entry> odd{
        {"..\\..\\ZENTACFG.INI", "7"},
        {"../../ZENTACFG.INI", "7"},
        {"C:ZENTACFG.INI", "7"},
        {"..\\SUB.ZIP", "7"},
        {std::string("A\0B", 3), "7"},
        {".", "7"},
        {"..", "7"},
    };
    std::vector<Entry> all = odd;
    all.push_back({"A", "1"});
    const std::string old = catalogue_of(all);
    // The one ordinary name: its file holds 11 bytes, so the size options demonstrably work in the
    // same run that leaves the odd names alone.
    Entry sized{"A", "11"};

    board.write("FILES/A/XFERFILE.DAT", old);
    ASSERT_EQ(run_program(board, {"/2/A"}).status, 0);
    std::vector<Entry> kept = odd;
    kept.push_back(sized);
    EXPECT_EQ(board.read("FILES/A/XFERFILE.DAT"), rewritten(kept));

    board.write("FILES/A/XFERFILE.DAT", old);
    std::filesystem::remove(board.at("FILES/A/XFERFILE.BAK"));
    // "/3" treats the odd names like missing files and drops them all, leaving A alone.
    ASSERT_EQ(run_program(board, {"/3/A"}).status, 0);
    EXPECT_EQ(board.read("FILES/A/XFERFILE.DAT"), rewritten({sized}));
}

TEST_F(EndToEndTest, LargeSectionWithManyDuplicates) {
    // 32,767 records (the most a catalogue can count), every third a copy
    // of an earlier name; far beyond the board's old 2000 entries. Its
    // time: bench/run_bench.py at 26 x 32,767.
    std::string old;
    std::vector<std::string> names;
    for (int i = 0; i < 32767; ++i) {
        // Every index with remainder 2 takes the name of the one before it: 0 gives F100000, 1
        // gives F99999, and 2 gives F99999 again.
        const int id = i % 3 == 2 ? i - 1 : i;
        // The numbers count down from 100000 to 67234, so "/1" has real work to do. The order is
        // that of text, not of numbers: F100000 comes before F67234.
        const std::string name = "F" + std::to_string(100000 - id) + ".ZIP";
        old += record_of({name});
        if (id == i) names.push_back(name);
    }
    board.write("FILES/A/XFERFILE.DAT", old);
    const ProcessRun run = run_program(board, {"/1/A"});
    EXPECT_EQ(run.status, 0);
    std::sort(names.begin(), names.end());
    std::vector<Entry> written;
    for (const auto& name : names) written.push_back({name});
    EXPECT_EQ(board.read("FILES/A/XFERFILE.DAT"), rewritten(written));
    EXPECT_EQ(board.read("FILES/A/XFERFILE.BAK"), old);
    // rfind with position 0 looks only at the start of the line, so this is a prefix test.
    const auto dupes = std::count_if(run.lines.begin(), run.lines.end(), [](const std::string& l) {
        return l.rfind("Dupe File ", 0) == 0;
    });
    // 32,767 records hold 21,845 different names, so 10,922 duplicates must be announced, one line
    // for each.
    EXPECT_EQ(dupes, 32767 - static_cast<long>(names.size()));
}

}  // namespace
}  // namespace areakeep_test
