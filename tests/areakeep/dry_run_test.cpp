// --dry-run: the board is left byte for byte as it was, the screen is the
// real run's with a summary below it, and the exit status is the real
// run's. Each case runs the real run on one board and the dry run on an
// identical second one.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <utility>

#include "areakeep/options.h"
#include "areakeep/run_summary.h"
#include "host/host_options.h"
#include "tests/areakeep/board_fixture.h"
#include "tests/support/case_name.h"

namespace areakeep_test {
namespace {

using areakeep::SectionChanges;

const std::string kArrow = "\u2192";  // code page 437 byte 26 as the transcript shows it

// Section A: deleted records, a duplicate, a missing file and a size that
// "/2" changes. B: a CD-ROM section (its files are never opened). C: a
// directory without a catalogue. D: no directory at all. An earlier error
// is in ERROR.LOG.
std::string catalogue_a() {
    Entry game_copy{"GAME.ZIP", "9"};
    game_copy.description = "A later copy";
    return record_of({"UTIL.ZIP", "300"}) + deleted_record() + record_of({"GAME.ZIP", "1"}) +
           record_of({"GONE.ZIP", "5"}) + record_of(game_copy) + deleted_record('z');
}

void make_board(const BoardDir& board) {
    board.write("ZENTACFG.INI", config_text({{"C:\\FILES\\A", "Files"},
                                             {"D:\\DISC1 /CDROM", "Disc one"},
                                             {"C:\\FILES\\C", "Empty"},
                                             {"C:\\FILES\\D", "Gone"}}));
    board.write("FILES/A/XFERFILE.DAT", catalogue_a());
    board.write("FILES/A/UTIL.ZIP", std::string(300, 'u'));
    board.write("FILES/A/GAME.ZIP", std::string(1234, 'g'));
    board.write(
        "CDCAT/B/XFERFILE.DAT",
        catalogue_of({{"ZZ.ZIP", "9"}, {"AA.ZIP", "8"}, {"MISSING.ZIP", "7"}, {"AA.ZIP", "6"}}));
    board.make_dir("FILES/C");
    board.write("ERROR.LOG", "Error - 53  at 01:02:03 on 01-01-1993 - AREAKEEP\r\n");
}

// What the dry run on `board` says a real run would do.
std::vector<std::string> expected_summary(const BoardDir& board) {
    const std::string in = "  in " + board.path() + "/";
    return {
        "Dry run: nothing on the board was changed. A real run would:",
        "Section 'A' - Files",
        in + "FILES/A",
        "  drop 2 deleted records",
        "  drop GONE.ZIP: file missing (ERROR # 53)",
        "  drop GAME.ZIP: duplicate entry",
        "  change the size of GAME.ZIP: 1 " + kArrow + " 1234",
        "  keep the old catalogue (6 records) as XFERFILE.BAK",
        "  write 2 records to XFERFILE.DAT",
        "Section 'B' - Disc one",
        in + "CDCAT/B",
        "  drop AA.ZIP: duplicate entry",
        "  keep the old catalogue (4 records) as XFERFILE.BAK",
        "  write 3 records to XFERFILE.DAT",
        "Section 'C' - Empty",
        in + "FILES/C",
        "  create XFERFILE.DAT, empty: it is missing",
        "  keep the old catalogue (0 records) as XFERFILE.BAK",
        "  write 0 records to XFERFILE.DAT",
        // Section D cannot be reached: passed over, and told.
        "section D: C:\\FILES\\D\\XFERFILE.DAT (" + board.path() +
            "/FILES/D/XFERFILE.DAT): path not found (76); ZENTACFG.INI line 24 gives the "
            "directory 'C:\\FILES\\D'",
        "Section 'D' - Gone",
        in + "FILES/D",
        "  write nothing: there is no catalogue",
        "Then run the command processor with \"C:\".",
    };
}

TEST(DryRun, ChangesNothingAndShowsTheRealRunWithWhatItWouldDo) {
    BoardDir real_board, dry_board;
    make_board(real_board);
    make_board(dry_board);
    dry_board.write("ZENTA.LCK", "");  // the lock an earlier real run made
    const auto before = dry_board.snapshot();

    InProcessRun real, dry;
    run_in_process(real, real_board, {"/1/2/3/A/B/C/D"});
    // The argument counts wherever it stands.
    run_in_process(dry, dry_board, {"/1/2/3/A/B/C/D", "--dry-run"});

    // Section D's directory does not exist: the run goes on, and says so
    // in its status.
    EXPECT_EQ(dry.status, 1);
    EXPECT_EQ(dry.status, real.status);
    EXPECT_EQ(dry_board.snapshot(), before);
    EXPECT_FALSE(dry_board.exists("FILES/D"));
    EXPECT_TRUE(dry.runner.calls.empty());
    EXPECT_EQ(real.runner.calls.size(), 1u);

    // The real run's screens line for line; the summary on standard error.
    EXPECT_EQ(dry.lines(), real.lines());
    std::vector<std::string> said{"test: Dry run of 01-15-1993 14:05:09"};
    for (const std::string& line : expected_summary(dry_board)) said.push_back("test: " + line);
    EXPECT_EQ(dry.diagnostics.lines, said);

    // The real run tells the same in the past tense.
    std::vector<std::string> told{"test: Run of 01-15-1993 14:05:09"};
    for (std::string line : expected_summary(real_board)) {
        // A real run opens a missing catalogue as a new one; it does not
        // look first, so it does not know it was missing.
        if (line.starts_with("Dry run:") || line.starts_with("  create ")) continue;
        for (const auto& [present, past] :
             std::initializer_list<std::pair<const char*, const char*>>{
                 {"  drop ", "  dropped "},
                 {"  change ", "  changed "},
                 {"  create XFERFILE.DAT, empty: it is missing",
                  "  created XFERFILE.DAT, empty: it was missing"},
                 {"  keep ", "  kept "},
                 {"  write ", "  wrote "},
                 {"Then run ", "Ran "}}) {
            if (line.starts_with(present)) line = past + line.substr(std::string(present).size());
        }
        told.push_back("test: " + line);
    }
    EXPECT_EQ(real.diagnostics.lines, told);

    // The built program, on the board the dry run left alone, does the same.
    const ProcessRun program = run_program(dry_board, {"--dry-run", "/1/2/3/A/B/C/D"});
    EXPECT_EQ(program.status, 1);
    EXPECT_EQ(program.lines, dry.lines());
    ASSERT_EQ(program.error_lines.size(), said.size()) << program.errors;
    EXPECT_TRUE(program.error_lines[0].starts_with("areakeep: Dry run of ")) << program.errors;
    for (std::size_t i = 1; i < said.size(); ++i) {
        EXPECT_EQ(program.error_lines[i], "areakeep: " + said[i].substr(6));
    }
    EXPECT_EQ(dry_board.snapshot(), before);

    // And the real run did what the summary says.
    const Entry game{"GAME.ZIP", "1234"};
    EXPECT_EQ(real_board.read("FILES/A/XFERFILE.DAT"), rewritten({game, {"UTIL.ZIP", "300"}}));
    EXPECT_EQ(real_board.read("FILES/A/XFERFILE.BAK"), catalogue_a());
    EXPECT_EQ(real_board.read("CDCAT/B/XFERFILE.DAT").size(), 3u * 256);
    EXPECT_EQ(real_board.read("FILES/C/XFERFILE.DAT"), "");
    EXPECT_EQ(real_board.read("FILES/C/XFERFILE.BAK"), "");
}

// Boards on which the real run ends otherwise than with all done.
struct StatusCase {
    const char* name;
    std::function<void(const BoardDir&)> make;
    std::vector<std::string> args;
    int status;
    std::string error_shown = "";  // row 14 from column 38, for a run the trap ends
    // The one line on standard error, "{board}" for the board's directory;
    // none for a run that had no failure.
    std::string told = "";
    // Lines told before it (a catalogue that is read again).
    std::vector<std::string> told_before = {};
};

using testing_support::on_board;

void PrintTo(const StatusCase& c, std::ostream* os) {
    *os << c.name;
}

class DryRunStatus : public ::testing::TestWithParam<StatusCase> {};

TEST_P(DryRunStatus, IsTheRealRunsAndItsScreenTooButTheBoardStaysAsItWas) {
    const StatusCase& c = GetParam();
    BoardDir real_board, dry_board;
    c.make(real_board);
    c.make(dry_board);
    dry_board.write("ZENTA.LCK", "");  // the lock an earlier real run made
    const auto before = dry_board.snapshot();
    std::vector<std::string> dry_args = c.args;
    dry_args.insert(dry_args.begin(), "--dry-run");

    InProcessRun real, dry;
    run_in_process(real, real_board, c.args);
    run_in_process(dry, dry_board, dry_args);
    EXPECT_EQ(real.status, c.status);
    EXPECT_EQ(dry.status, real.status);
    // Its screens are the real run's, beeps included; nothing of a run that
    // ends before its sections is summed up, but the failure is told.
    EXPECT_EQ(dry.lines(), real.lines());
    const auto told_on = [&](const BoardDir& board) {
        std::vector<std::string> lines;
        for (const std::string& line : c.told_before) lines.push_back("test: " + line);
        if (!c.told.empty()) lines.push_back("test: " + on_board(c.told, board));
        return lines;
    };
    EXPECT_EQ(dry.diagnostics.lines, told_on(dry_board));
    EXPECT_EQ(real.diagnostics.lines, told_on(real_board));
    EXPECT_EQ(dry.display.bells, real.display.bells);
    if (!c.error_shown.empty()) {
        EXPECT_EQ(text_at(dry.screen(), 14, 38, c.error_shown.size()), c.error_shown);
    }
    EXPECT_EQ(dry_board.snapshot(), before);
}

void truncated_catalogue(const BoardDir& board) {
    board.write("ZENTACFG.INI", config_text(plain_sections(2)));
    board.write("FILES/A/XFERFILE.DAT", cut_short_catalogue());
    board.write("FILES/B/XFERFILE.DAT", record_of({"B.ZIP"}));
}

void entry_outgrowing_its_record(const BoardDir& board) {
    board.write("ZENTACFG.INI", config_text(plain_sections(1)));
    Entry full{"BIG.ZIP", "1"};
    full.description = std::string(218, 'd');  // with the other lines and CR LFs: 256 bytes
    board.write("FILES/A/XFERFILE.DAT", record_of(full));
    board.write("FILES/A/BIG.ZIP", std::string(1000, 'b'));  // "1" becomes "1000"
}

void plain_board(const BoardDir& board) {
    board.write("ZENTACFG.INI", config_text(plain_sections(1)));
    board.write("FILES/A/XFERFILE.DAT", record_of({"A.ZIP"}));
}

INSTANTIATE_TEST_SUITE_P(
    Boards, DryRunStatus,
    ::testing::Values(
        StatusCase{"TruncatedCatalogue62",
                   truncated_catalogue,
                   {"/A/B"},
                   1,
                   "ERROR # 62",
                   "section A: C:\\FILES\\A\\XFERFILE.DAT ({board}/FILES/A/XFERFILE.DAT): "
                   "input past end (62); too few lines in record 2: it ends after line 3 (byte 412 "
                   "of the file)",
                   // Its torn end is waited for, then read as a record.
                   {"section A: C:\\FILES\\A\\XFERFILE.DAT ends in 156 bytes of a record the "
                    "board is writing; read again, try 2 of 3",
                    "section A: C:\\FILES\\A\\XFERFILE.DAT ends in 156 bytes of a record the "
                    "board is writing; read again, try 3 of 3",
                    "section A: C:\\FILES\\A\\XFERFILE.DAT ends in 156 bytes of a partial record "
                    "(bytes 257 to 412): read as a record"}},
        StatusCase{"EntryOutgrowsItsRecord50",
                   entry_outgrowing_its_record,
                   {"/2/A"},
                   1,
                   "ERROR # 50",
                   "section A: record buffer overflow (50)"},
        StatusCase{"NoConfiguration",
                   [](const BoardDir&) {},
                   {"/A"},
                   1,
                   "",
                   "board configuration: ZENTACFG.INI ({board}/ZENTACFG.INI): file not found "
                   "(53); run it from the board's home, the directory that holds ZENTACFG.INI"},
        StatusCase{
            "BadOptions",
            plain_board,
            {"/1/2"},
            2,
            "",
            "incorrect options '/1/2': no section chosen; give /A to /Z or /ALL (try /HELP)"},
        StatusCase{"Help", plain_board, {"/HELP"}, 0}),
    testing_support::CaseName());

TEST(DryRun, ErrorScreenWithoutTheLogLine) {
    BoardDir board;
    truncated_catalogue(board);
    InProcessRun run;
    run_in_process(run, board, {"--dry-run", "/A"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(text_at(run.screen(), 12, 31, 26), "AREAKEEP has had an ERROR!");
    EXPECT_EQ(text_at(run.screen(), 14, 38, 10), "ERROR # 62");
    EXPECT_EQ(run.display.bells, 2);
    EXPECT_FALSE(board.exists("ERROR.LOG"));
}

struct ArgumentsCase {
    std::vector<std::string> args;
    bool dry_run;
    std::vector<std::string> dos_arguments;
};

TEST(DryRunArgument, IsTakenOutOnlyAsAWholeArgument) {
    const ArgumentsCase cases[] = {
        {{"--dry-run", "/A"}, true, {"/A"}},
        {{"/1", "--dry-run", "/A"}, true, {"/1", "/A"}},
        {{"--dry-run", "--dry-run"}, true, {}},
        {{"--dry-run"}, true, {}},
        // Anything that does not start with "-" is DOS text as it always was
        // (the run refuses a host option inside it).
        {{"/A --dry-run"}, false, {"/A --dry-run"}},
        {{" --dry-run"}, false, {" --dry-run"}},
        // Host options of another spelling are no dry run, nor DOS text.
        {{"--DRY-RUN", "/A"}, false, {"/A"}},
        {{"--dry-run=yes"}, false, {}},
        {{"/A"}, false, {"/A"}},
    };
    for (const ArgumentsCase& c : cases) {
        const zenta::HostOptions split = zenta::scan_host_options(c.args);
        EXPECT_EQ(split.dry_run, c.dry_run) << c.args.front();
        EXPECT_EQ(split.rest, c.dos_arguments) << c.args.front();
    }
}

TEST(DryRunSummary, SectionsThatWouldNotBeReplaced) {
    SectionChanges unread;
    unread.section = 2;
    unread.title = "Games";
    unread.directory = "C:\\GAMES";
    unread.deleted_records = 1;
    unread.write.unchanged = "XFERFILE.DAT could not be read";
    unread.write.failure = zenta::Failure(zenta::ErrorCode::PathFileAccess);
    EXPECT_EQ(areakeep::section_summary_lines(unread, areakeep::RunKind::dry),
              (std::vector<std::string>{"Section 'B' - Games", "  in C:\\GAMES",
                                        "  drop 1 deleted record",
                                        "  leave the catalogue as it is: XFERFILE.DAT could not "
                                        "be read (ERROR # 75)"}));

    SectionChanges one;
    one.section = 1;
    one.directory = "C:\\FILES\\A";
    one.old_records = 1;
    one.missing_files = {{"..\\X.ZIP", zenta::Failure(zenta::ErrorCode::BadFileName)}};
    one.write = {1, true, "", std::nullopt};
    EXPECT_EQ(areakeep::section_summary_lines(one, areakeep::RunKind::dry),
              (std::vector<std::string>{"Section 'A' - ", "  in C:\\FILES\\A",
                                        "  drop ..\\X.ZIP: no file can have this name (ERROR # 64)",
                                        "  keep the old catalogue (1 record) as XFERFILE.BAK",
                                        "  write 1 record to XFERFILE.DAT"}));

    EXPECT_EQ(areakeep::command_processor_line("", areakeep::RunKind::dry),
              "Then start the command processor without a command.");
}

}  // namespace
}  // namespace areakeep_test
