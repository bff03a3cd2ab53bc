// The built arealist on small boards: the exact bytes of the all-files list
// and the FILES.BBS files, the board left as it was, the status and the
// words on standard error when a section or an output fails.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "tests/arealist/list_board.h"

namespace arealist_test {
namespace {

// Runs the arealist program on small temporary boards and compares what it leaves behind, byte for
// byte where the form is fixed. Each test builds its own board, either from the shared
// three-section fixture, from a single section A or from the sample board, then starts the program
// with a command line and looks at the exit status, standard error and the files. Tests about
// leaving things alone take a snapshot of the board before the run and compare it afterwards.
// Status 0 stands for a finished run, 1 for a section, output or configuration that failed, and 2
// for a refused command line.
const std::string kRule(78, '\xCD');
const std::string kLabels = "    # Filename                    Bytes UL Date    DLs Description";
// Exactly 60 characters, so a list line holding it runs well past the 78-column rule; the tests
// expect it whole in both the text list and FILES.BBS.
const std::string kLongDescription = "Sixty characters of description, never cut in a written list";

// A: live entries around a deleted one, a long name, a nine-digit size and
// a long description; B: a directory without a catalogue; C: a CD-ROM
// section, its catalogue under the CD-ROM root.
void write_fixture(const BoardDir& board) {
    // The run of blanks in "New   Uploads" is deliberate: the list's heading is expected to show
    // it as "New Uploads". No directory is made here for section C's D:\DISC1, so its entries can
    // come only from the catalogue under CDCAT.
    board.write("ZENTACFG.INI", config_text({{"C:\\FILES\\A", "New   Uploads"},
                                             {"C:\\FILES\\B", "Empty"},
                                             {"D:\\DISC1 /CDROM", "Disc"}}));
    // The deleted record lies between the first and second live entries, so a program that counted
    // it would number LONGFILENAME.TXT 3 instead of 2, in the text list and in the FILES.BBS
    // message alike.
    board.write(
        "FILES/A/XFERFILE.DAT",
        catalogue_of({entry("GAME.ZIP", "12345", "07-22-89", "8", "A game")}) + deleted_record() +
            catalogue_of({entry("LONGFILENAME.TXT", "1", "12-26-89", "17", "x"),
                          entry("BIG.ARJ", "123456789", "01-05-92", "1000", kLongDescription)}));
    board.make_dir("FILES/B");
    board.write("CDCAT/C/XFERFILE.DAT",
                catalogue_of({entry("DISC.TXT", "77", "03-04-05", "0", "On the disc")}));
}

TEST(EndToEnd, AllFilesListHasTheBoardsOwnForm) {
    BoardDir board;
    write_fixture(board);
    const std::string text = one_output(board, "--text", "ALLFILES.TXT");
    // The first line carries the day of the run, so it is split off and matched by pattern only;
    // everything after its line end is compared exactly. The assertion must stop the test here,
    // since npos would make the offsets below meaningless.
    const std::size_t first = text.find("\r\n");
    ASSERT_NE(first, std::string::npos);
    EXPECT_TRUE(std::regex_match(text.substr(0, first),
                                 std::regex("All files as of [01][0-9]-[0-3][0-9]-20[0-9][0-9]")));
    // The totals count live entries only: 12345 + 1 + 123456789 = 123469135 bytes for A, nothing
    // for B, and 77 for C, which gives 123469212. Section B still gets its heading and a "0 files"
    // line, and a count of one is written "1 file".
    EXPECT_EQ(text.substr(first + 2),
              "\r\n"
              "Section 'A' Download; Directory - New Uploads\r\n" +
                  kRule + "\r\n" + kLabels + "\r\n" + kRule +
                  "\r\n"
                  "    1 GAME.ZIP                    12345 07-22-89     8 A game\r\n"
                  "    2 LONGFILENAME.TXT                1 12-26-89    17 x\r\n"
                  "    3 BIG.ARJ                 123456789 01-05-92  1000 " +
                  kLongDescription +
                  "\r\n"
                  "\r\n"
                  "3 files, 123469135 bytes\r\n"
                  "\r\n"
                  "Section 'B' Download; Directory - Empty\r\n" +
                  kRule + "\r\n" + kLabels + "\r\n" + kRule +
                  "\r\n"
                  "\r\n"
                  "0 files, 0 bytes\r\n"
                  "\r\n"
                  "Section 'C' Download; Directory - Disc\r\n" +
                  kRule + "\r\n" + kLabels + "\r\n" + kRule +
                  "\r\n"
                  "    1 DISC.TXT                       77 03-04-05     0 On the disc\r\n"
                  "\r\n"
                  "1 file, 77 bytes\r\n"
                  "\r\n" +
                  kRule +
                  "\r\n"
                  "Total: 4 files, 123469212 bytes in 3 sections\r\n");
    // 0x1A is the DOS end-of-file mark; the list must not carry one, not even in the first line,
    // which the exact comparison above leaves out.
    EXPECT_EQ(text.find('\x1A'), std::string::npos);
}

TEST(EndToEnd, FilesBbsPerSectionInTheCommonForm) {
    BoardDir board;
    write_fixture(board);
    board.make_dir("out");
    const ProcessRun run = run_arealist(board, {"--files-bbs", "out"});
    ASSERT_EQ(run.status, 0) << run.errors;
    // A name of more than 12 characters is one no FILES.BBS reader takes.
    EXPECT_EQ(board.read("out/A.BBS"),
              "GAME.ZIP      A game\r\n"
              "BIG.ARJ       " +
                  kLongDescription + "\r\n");
    // The message gives the entry's number among the live ones, the same 2 that the all-files list
    // shows for it.
    EXPECT_NE(run.errors.find("arealist: A.BBS leaves out entry 2 (LONGFILENAME.TXT): a name of "
                              "more than 12 characters\n"),
              std::string::npos)
        << run.errors;
    EXPECT_EQ(board.read("out/B.BBS"), "");
    EXPECT_EQ(board.read("out/C.BBS"), "DISC.TXT      On the disc\r\n");
}

// Names of exactly 12 and sizes of 9 digits and more meet their neighbours
// with a blank between, so an importing board can always split the line.
TEST(EndToEnd, FilesBbsFieldsNeverRunTogether) {
    BoardDir board;
    // The three entries cover a full name with a 9-digit size, a short name with a 10-digit size,
    // and both at their widest together.
    write_section_a(board, "A",
                    {entry("TWELVECHARS.", "123456789", "01-01-90", "0", "d"),
                     entry("TEN.ZIP", "1234567890", "01-01-90", "0", "e"),
                     entry("TWELVECHARS.", "1234567890", "01-01-90", "0", "f")});
    const ProcessRun run = run_arealist(board, {"--files-bbs", ".", "--files-bbs-style", "dir"});
    ASSERT_EQ(run.status, 0) << run.errors;
    // The description starts after 33 characters in all three lines. A 10-digit size after a short
    // name borrows a blank from the name's padding; after a 12-character name there is none to
    // borrow, so the date moves right by one and the gap before the description shrinks from two
    // blanks to one.
    EXPECT_EQ(board.read("A.BBS"),
              "TWELVECHARS. 123456789 01-01-90  d\r\n"
              "TEN.ZIP    1234567890  01-01-90  e\r\n"
              "TWELVECHARS. 1234567890 01-01-90 f\r\n");
}

// Every kind of output leaves every board file as it was.
TEST(EndToEnd, ChangesNoBoardFile) {
    BoardDir board;
    write_fixture(board);
    const auto before = board.snapshot();
    // The outputs go to a second directory, so the board's snapshot can be compared as a whole,
    // with no new files to allow for.
    BoardDir outside;
    const ProcessRun run =
        run_arealist(board, {"--text", outside.at("t.txt"), "--html", outside.at("p.html"),
                             "--json", outside.at("j.json"), "--files-bbs", outside.path()});
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(board.snapshot(), before);
    for (const char* name : {"t.txt", "p.html", "j.json", "A.BBS", "B.BBS", "C.BBS"}) {
        EXPECT_TRUE(outside.exists(name)) << name;
    }
}

// Both forms of the date, each entry compared by its calendar date; an
// impossible date ("02-30-95") is one that does not parse.
TEST(EndToEnd, NewSinceKeepsLaterUploadsAndCountsUndatedOnes) {
    for (const char* since : {"01-15-93", "1993-01-15"}) {
        SCOPED_TRACE(since);
        BoardDir board;
        // OLD.ZIP would pass if dates were compared as text, since "12-31-92" sorts after
        // "01-15-93". SAME.ZIP shows that the given day itself is included, and Y2K.ZIP that year
        // 00 is taken as 2000.
        write_section_a(board, "A",
                        {entry("OLD.ZIP", "1", "12-31-92", "0", "before"),
                         entry("SAME.ZIP", "2", "01-15-93", "0", "on the day"),
                         entry("Y2K.ZIP", "3", "02-01-00", "0", "in 2000"),
                         entry("NODATE.ZIP", "4", "sometime", "0", "no date"),
                         entry("NODAY.ZIP", "4", "02-30-95", "0", "no such day"),
                         entry("NINETIES.ZIP", "5", "06-30-99", "0", "in 1999")});
        const ProcessRun run = run_arealist(board, {"--new-since", since, "--files-bbs", "."});
        ASSERT_EQ(run.status, 0) << run.errors;
        EXPECT_EQ(board.read("A.BBS"),
                  "SAME.ZIP      on the day\r\n"
                  "Y2K.ZIP       in 2000\r\n"
                  "NINETIES.ZIP  in 1999\r\n");
        // Six entries split into three listed, two undated and one too old; the message counts the
        // undated ones but says nothing of OLD.ZIP. The date is repeated in the form it was typed,
        // so the expected text is built from the loop's value.
        EXPECT_NE(run.errors.find("arealist: listed 3 entries of 1 sections uploaded since " +
                                  std::string(since) +
                                  "; 2 left out, their upload date does not parse\n"),
                  std::string::npos)
            << run.errors;
    }
}

// A selected section that cannot be read is named, and then no output is
// written: each keeps what it held (a list without the section would tell
// its readers the board no longer has it), and the status says so. The dry
// run says the same.
TEST(EndToEnd, SectionThatCannotBeReadLeavesEveryOutputAsItWas) {
    const struct {
        const char* what;
        std::string dir;
        std::string catalogue;  // written under FILES/B when not empty
        std::string said;
    } cases[] = {
        {"directory missing", "C:\\FILES\\GONE", "",
         "/FILES/GONE/XFERFILE.DAT): path not found (76); ZENTACFG.INI line 22 gives the "
         "directory 'C:\\FILES\\GONE'\n"},
        {"drive not mapped", "Q:\\FILES", "",
         "arealist: section B cannot be read: Q:\\FILES\\XFERFILE.DAT: drive Q: has no entry in "
         "ZENTA_DRIVES: "},
        {"record cut short", "C:\\FILES\\B", "CUT.ZIP\r\n12\r\n" + std::string(200, 'x'),
         "/FILES/B/XFERFILE.DAT): input past end (62); too few lines in record 1: it ends after "
         "line 3 (byte 213 of the file)\n"},
    };
    for (const bool dry : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (dry ? ", dry run" : ""));
            BoardDir board;
            board.write("ZENTACFG.INI",
                        config_text({{"C:\\FILES\\A", "A"}, {c.dir, "B"}, {"C:\\FILES\\C", "C"}}));
            board.write("FILES/A/XFERFILE.DAT",
                        catalogue_of({entry("A.ZIP", "1", "01-01-90", "0", "kept")}));
            board.make_dir("FILES/C");  // no catalogue: an empty section, readable
            if (!c.catalogue.empty()) board.write("FILES/B/XFERFILE.DAT", c.catalogue);
            // Three outputs hold old text and new.json does not exist, so the one snapshot
            // comparison catches both an overwritten file and a newly made one. A.BBS matters
            // most: section A is readable, yet its list must stay old too.
            board.write("A.BBS", "the old list of A\r\n");
            board.write("B.BBS", "the old list of B\r\n");
            board.write("all.txt", "the old list\r\n");
            const auto before = board.snapshot();
            std::vector<std::string> args = {"--files-bbs", ".",      "--text",
                                             "all.txt",     "--json", "new.json"};
            if (dry) args.push_back("--dry-run");
            const ProcessRun run = run_arealist(board, args);
            // The dry run must fail with the same status as the real one, so that it foretells the
            // outcome.
            EXPECT_EQ(run.status, 1);
            EXPECT_NE(run.errors.find(c.said), std::string::npos) << run.errors;
            EXPECT_NE(run.errors.find(std::string("arealist: ") +
                                      (dry ? "dry run: would write" : "wrote") +
                                      " no output: section B cannot be read\n"),
                      std::string::npos)
                << run.errors;
            EXPECT_EQ(board.snapshot(), before);
        }
    }
}

// A and C fail for different reasons, a missing directory and an unmapped drive, with the readable
// B between them. The closing line must list both letters, so the run cannot stop at the first
// failure.
TEST(EndToEnd, EverySectionThatCannotBeReadIsNamed) {
    BoardDir board;
    board.write("ZENTACFG.INI",
                config_text({{"C:\\FILES\\GONE", "A"}, {"C:\\FILES\\B", "B"}, {"Q:\\FILES", "C"}}));
    board.make_dir("FILES/B");
    const ProcessRun run = run_arealist(board, {"--text", "all.txt"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.errors.find("arealist: wrote no output: sections A, C cannot be read\n"),
              std::string::npos)
        << run.errors;
    EXPECT_FALSE(board.exists("all.txt"));
}

TEST(EndToEnd, RefusedCommandLinesTouchNothing) {
    // Each case pairs arguments with the opening of the expected message. Some differ finely:
    // "--text" lacks a value while "--text=" gives an empty one, "-3" is taken as an option and
    // not as a number of days, 1995-02-29 fails because 1995 is no leap year, and an unknown
    // option is refused even with --help after it.
    const struct {
        std::vector<std::string> args;
        std::string said;
    } cases[] = {
        {{"--text"}, "arealist: option '--text' needs a value (try --help)\n"},
        {{"--colour", "--text", "t"}, "arealist: unknown option '--colour' (try --help)\n"},
        {{"/ALL", "--text", "t"}, "arealist: takes options only, not '/ALL' (try --help)\n"},
        {{"--sections", "A1", "--text", "t"}, "arealist: --sections takes section letters"},
        {{"--new-since", "13-01-93", "--text", "t"}, "arealist: --new-since takes a date"},
        {{"--new-since", "1-1-93", "--text", "t"}, "arealist: --new-since takes a date"},
        {{"--sections", "A"}, "arealist: nothing to write: "},
        {{"--text=", "--html", "h"}, "arealist: --text: an output needs a path"},
        {{"--new-since", "02-30-95", "--text", "t"}, "arealist: --new-since takes a date"},
        {{"--new-since", "1995-02-29", "--text", "t"}, "arealist: --new-since takes a date"},
        {{"--text", "a", "--text", "b"},
         "arealist: --text is given more than once; it takes one FILE (try --help)\n"},
        {{"--new-since=01-01-95", "--new-since=01-02-95", "--text", "t"},
         "arealist: --new-since is given more than once"},
        {{"--new-since", "01-01-95", "--new-days", "3", "--text", "t"},
         "arealist: --new-since and --new-days both give the date; give one (try --help)\n"},
        {{"--new-days", "-3", "--text", "t"}, "arealist: unknown option '-3'"},
        {{"--new-days", "3x", "--text", "t"}, "arealist: --new-days takes a number of days"},
        {{"--files-bbs-style", "wide", "--files-bbs", "."},
         "arealist: --files-bbs-style takes common or dir, not 'wide' (try --help)\n"},
        {{"--files-bbs-counts", "--text", "t"},
         "arealist: --files-bbs-counts is for --files-bbs, which is not given (try --help)\n"},
        {{"--raw", "--text", "t"}, "arealist: --raw is for --json, which is not given"},
        {{"--feed-days", "3", "--text", "t"}, "arealist: --feed-days is for --feed"},
        {{"--bogus", "--help"}, "arealist: unknown option '--bogus' (try --help)\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.front());
        BoardDir board;
        write_fixture(board);
        const auto before = board.snapshot();
        const ProcessRun run = run_arealist(board, c.args);
        EXPECT_EQ(run.status, 2);
        // Position 0 means the refusal comes first on standard error; what follows is not
        // compared, which is why several expected texts stop in mid-sentence.
        EXPECT_EQ(run.errors.find(c.said), 0u) << run.errors;
        EXPECT_EQ(run.transcript, "");
        EXPECT_EQ(board.snapshot(), before);
    }
}

// Letters count in either case, and --sections may be repeated, its letters adding up, unlike
// --text, which is refused when given twice.
TEST(EndToEnd, SectionsPickedByLetterInLetterOrder) {
    for (const std::vector<std::string>& picked :
         {std::vector<std::string>{"--sections", "cA"},
          std::vector<std::string>{"--sections", "C", "--sections=a"}}) {
        SCOPED_TRACE(picked.back());
        BoardDir board;
        write_fixture(board);
        std::vector<std::string> args = picked;
        args.insert(args.end(), {"--files-bbs", "."});
        const ProcessRun run = run_arealist(board, args);
        ASSERT_EQ(run.status, 0) << run.errors;
        EXPECT_TRUE(board.exists("A.BBS"));
        EXPECT_FALSE(board.exists("B.BBS"));
        EXPECT_TRUE(board.exists("C.BBS"));
    }
}

// A letter the board lacks is a mistake on the command line: refused, with
// the board's letters, and nothing written.
TEST(EndToEnd, SectionTheBoardLacksIsRefused) {
    BoardDir board;
    write_fixture(board);
    board.write("ZENTA.LCK", "");  // the lock a real run made
    const ProcessRun run = run_arealist(board, {"--sections", "AQ", "--files-bbs", "."});
    EXPECT_EQ(run.status, 2);
    // The whole of standard error is compared: only Q is named, not the valid A, and the board's
    // letters are shown as a range. A.BBS must not appear either, so one wrong letter stops the
    // entire run.
    EXPECT_EQ(run.errors,
              "arealist: --sections names section Q, which this board lacks; its sections are "
              "A-C\n");
    EXPECT_FALSE(board.exists("A.BBS"));
}

TEST(EndToEnd, DryRunWritesNothingAndSaysWhatItWould) {
    BoardDir board;
    write_fixture(board);
    const auto before = board.snapshot();
    const ProcessRun run = run_arealist(board, {"--dry-run", "--text", "t.txt", "--json", "j"});
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(board.snapshot(), before);
    // The path is matched loosely because the board's directory is not fixed, and the size as any
    // number.
    EXPECT_TRUE(std::regex_search(
        run.errors, std::regex("arealist: dry run: would write /[^ ]*/t.txt \\([0-9]+ bytes\\)\n")))
        << run.errors;
}

// --quiet means what it means to every program: no screen transcript (and
// arealist draws none); the change summary stays.
TEST(EndToEnd, QuietKeepsTheSummary) {
    BoardDir board;
    write_fixture(board);
    const ProcessRun loud = run_arealist(board, {"--text", "t.txt"});
    // The second run writes over the first one's t.txt and must report it in the same words, so
    // the two error texts can be compared directly.
    const ProcessRun quiet = run_arealist(board, {"--quiet", "--text", "t.txt"});
    ASSERT_EQ(quiet.status, 0) << quiet.errors;
    EXPECT_EQ(quiet.errors, loud.errors);
    EXPECT_NE(quiet.errors.find("arealist: wrote "), std::string::npos) << quiet.errors;
    EXPECT_NE(quiet.errors.find("arealist: listed "), std::string::npos) << quiet.errors;
}

TEST(EndToEnd, OutputThatCannotBeWrittenFailsTheRunAndOthersAreWritten) {
    BoardDir board;
    write_fixture(board);
    // Unlike an unreadable section, which holds back all outputs, a failing output costs only
    // itself: t.txt is still written, though the status is 1.
    const ProcessRun run = run_arealist(board, {"--html", "no/such/dir/p.html", "--text", "t.txt"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.errors.find("/no/such/dir/p.html: path not found (76)"), std::string::npos)
        << run.errors;
    EXPECT_TRUE(board.exists("t.txt"));
}

TEST(EndToEnd, MissingConfigurationIsOneLineAndStatusOne) {
    BoardDir board;
    const ProcessRun run = run_arealist(board, {"--text", "t.txt"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.errors, "arealist: board configuration: ZENTACFG.INI (" + board.path() +
                              "/ZENTACFG.INI): file not found (53); run it from the board's "
                              "home, the directory that holds ZENTACFG.INI\n");
    EXPECT_FALSE(board.exists("t.txt"));
}

TEST(EndToEnd, HelpAndVersionOnStandardOutput) {
    // The board is left empty, so both options must answer without a ZENTACFG.INI.
    BoardDir board;
    const ProcessRun help = run_arealist(board, {"--help"});
    EXPECT_EQ(help.status, 0);
    ASSERT_FALSE(help.lines.empty());
    EXPECT_EQ(help.lines.front().rfind("Usage: arealist", 0), 0u);
    EXPECT_EQ(help.errors, "");
    const ProcessRun version = run_arealist(board, {"--version"});
    EXPECT_EQ(version.status, 0);
    // The version is matched as digits and dots only, so a new release does not break the test.
    EXPECT_TRUE(
        std::regex_match(version.transcript, std::regex("arealist [0-9.]+ \\(zenta-tools\\)\n")));
}

TEST(EndToEnd, SampleBoardWritesAllFour) {
    BoardDir board;
    copy_sample_board(board);
    board.make_dir("BBS/out");
    const auto before = board.snapshot();
    const ProcessRun run = run_arealist(board,
                                        {"--text", "ALLFILES.TXT", "--html", "files.html", "--json",
                                         "files.json", "--files-bbs", "out"},
                                        "BBS");
    ASSERT_EQ(run.status, 0) << run.errors;
    for (const char* name :
         {"ALLFILES.TXT", "files.html", "files.json", "out/A.BBS", "out/D.BBS"}) {
        EXPECT_TRUE(board.exists(std::string("BBS/") + name)) << name;
    }
    // The outputs land inside the board here, so whole snapshots would differ; only the files that
    // were there before are compared. The sample board must therefore hold no file under one of
    // the output names.
    for (const auto& [name, bytes] : before) EXPECT_EQ(board.read(name), bytes) << name;
    // Twelve live entries in each section, duplicates kept as the catalogue holds them.
    EXPECT_NE(board.read("BBS/ALLFILES.TXT").find("Total: 48 files, "), std::string::npos);
}

}  // namespace
}  // namespace arealist_test
