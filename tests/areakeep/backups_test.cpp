// Dated backups (--backups N, --backup-dir DIR): each replaced catalogue
// kept under its time, clashes numbered, the oldest removed beyond N, and
// nothing touched there that is not a backup's name.
#include "areakeep/backups.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "areakeep/options.h"
#include "tests/areakeep/board_fixture.h"

namespace areakeep_test {
namespace {

using areakeep::backup_name;
using areakeep::backup_options;
using areakeep::backup_stamp;

// The date and time parts are zero-padded to fixed widths, so 2:05:09 on 4 January becomes
// 20270104-020509. The last field of the time, 77, does not show up in the name, so two
// replacements within one second ask for the same name and need the clash number.
TEST(BackupNames, TheTimeOfTheReplacementAndAClashNumber) {
    const zenta::host::LocalTime when{2027, 1, 4, 2, 5, 9, 77};
    EXPECT_EQ(backup_name(when), "XFERFILE-20270104-020509.DAT");
    EXPECT_EQ(backup_name(when, 2), "XFERFILE-20270104-020509-2.DAT");
    EXPECT_EQ(backup_name(when, 13), "XFERFILE-20270104-020509-13.DAT");
}

// The plain name reads back as clash 1, so a written "-1" is refused, as is the zero-padded "-02":
// each clash number has a single spelling, the one backup_name gives. Letter case, digit counts
// and the separators must match too. A name wrongly accepted here could be counted among the
// backups and removed as the oldest.
TEST(BackupNames, OnlyNamesOfExactlyThatFormAreBackups) {
    const struct {
        const char* name;
        std::optional<int> clash;  // nullopt: not a backup's name
    } cases[] = {
        {"XFERFILE-20270104-020509.DAT", 1},
        {"XFERFILE-20270104-020509-2.DAT", 2},
        {"XFERFILE-20270104-020509-10.DAT", 10},
        {"XFERFILE-20270104-020509-1.DAT", std::nullopt},
        {"XFERFILE-20270104-020509-02.DAT", std::nullopt},
        {"XFERFILE-20270104-020509-.DAT", std::nullopt},
        {"XFERFILE-20270104-020509-2x.DAT", std::nullopt},
        {"xferfile-20270104-020509.dat", std::nullopt},
        {"XFERFILE-20270104-020509.DAT~", std::nullopt},
        {"XFERFILE-2027010-4020509.DAT", std::nullopt},
        {"XFERFILE-20270104-02050.DAT", std::nullopt},
        {"XFERFILE-20270104_020509.DAT", std::nullopt},
        {".XFERFILE-20270104-020509.DAT.new1", std::nullopt},
        {"XFERFILE.DAT", std::nullopt},
        {"XFERFILE.BAK", std::nullopt},
        {"NOTES.TXT", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto stamp = backup_stamp(c.name);
        // Ends the test on a mismatch, since c.clash is dereferenced below whenever a stamp came
        // back.
        ASSERT_EQ(stamp.has_value(), c.clash.has_value());
        if (stamp) {
            EXPECT_EQ(stamp->time, "20270104-020509");
            EXPECT_EQ(stamp->clash, *c.clash);
        }
    }
}

// A count of 0 is accepted and means no plan, not a refusal; 999 is the largest count taken.
// Without --backup-dir the plan uses BACKUP under the board's directory; a relative directory is
// joined to the board's, so "old" becomes /srv/bbs/old, and an absolute one is used as given.
TEST(BackupOptions, ACountOfCataloguesAndAHostDirectory) {
    const struct {
        std::vector<std::string> args;
        std::optional<std::string> dir;  // nullopt: no plan
        int count;
        const char* refusal;  // start of the refusal, or ""
    } cases[] = {
        {{}, std::nullopt, 0, ""},
        {{"--backups", "3"}, "/srv/bbs/BACKUP", 3, ""},
        {{"--backups=999"}, "/srv/bbs/BACKUP", 999, ""},
        {{"--backups", "0"}, std::nullopt, 0, ""},
        {{"--backups", "2", "--backup-dir", "/var/backups/bbs"}, "/var/backups/bbs", 2, ""},
        {{"--backups", "2", "--backup-dir", "old"}, "/srv/bbs/old", 2, ""},
        {{"--backups", "1000"}, std::nullopt, 0, "--backups takes a number"},
        {{"--backups", "x"}, std::nullopt, 0, "--backups takes a number"},
        {{"--backups", "02"}, std::nullopt, 0, "--backups takes a number"},
        {{"--backups", " 2"}, std::nullopt, 0, "--backups takes a number"},
        {{"--backups="}, std::nullopt, 0, "--backups takes a number"},
        {{"--backup-dir", "/var/backups"}, std::nullopt, 0, "--backup-dir goes with --backups"},
        {{"--backups", "2", "--backup-dir="}, std::nullopt, 0, "--backup-dir needs a directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        // The arguments pass through the program's own option table first, so "--backups 3" and
        // "--backups=999" are both tried the way a command line delivers them.
        const auto options =
            backup_options(zenta::scan_host_options(c.args, areakeep::host_options()), "/srv/bbs");
        EXPECT_EQ(options.refusal.value_or("").find(c.refusal), 0u) << *options.refusal;
        // An empty expected text is found at position 0 of whatever refusal there is, so the check
        // above cannot notice an unexpected one. This one requires a refusal exactly where the
        // case names one.
        EXPECT_EQ(options.refusal.has_value(), std::string(c.refusal) != "");
        // A refused case must yield no plan either: its dir is nullopt, and its count of 0 is
        // never compared.
        ASSERT_EQ(options.plan.has_value(), c.dir.has_value());
        if (options.plan) {
            EXPECT_EQ(options.plan->dir, *c.dir);
            EXPECT_EQ(options.plan->count, c.count);
        }
    }
}

// Three runs at the same second (the test clock stands still), keeping 2:
// the copies take -2 and -3, the oldest goes, and what is not a backup's
// name stays whatever it is.
TEST(Backups, TheLastNReplacedCataloguesAreKeptAndOnlyTheOldestRemoved) {
    // Both directories exist beforehand, so the foreign files can be put in place before the first
    // run.
    BoardDir board;
    board.write("ZENTACFG.INI", config_text(plain_sections(2)));
    board.make_dir("BACKUP");
    board.make_dir("BACKUP/A");
    // Near misses of a backup's name. Read loosely, the -1 name would tie with the first copy, and
    // the lower-case one, dated 1900, would be the oldest and the first to go.
    const std::vector<std::string> foreign = {
        "BACKUP/A/NOTES.TXT", "BACKUP/A/XFERFILE-19930115-140509-1.DAT",
        "BACKUP/A/xferfile-19000101-000000.dat", "BACKUP/A/XFERFILE-1993.DAT"};
    for (const std::string& name : foreign) board.write(name, "the sysop's own");
    std::vector<std::string> catalogues;  // before each run
    for (int run_number = 1; run_number <= 3; ++run_number) {
        // The RUN1 to RUN3 names make each catalogue different, so the bytes of a dated copy tell
        // which run replaced it.
        const std::string before =
            record_of({"RUN" + std::to_string(run_number) + ".ZIP"}) + deleted_record();
        catalogues.push_back(before);
        board.write("FILES/A/XFERFILE.DAT", before);
        InProcessRun run;
        run_in_process(run, board, {"/A", "--backups", "2"});
        ASSERT_EQ(run.status, 0) << run_number;
        // The dated copy comes in addition to XFERFILE.BAK, which after each run still holds the
        // catalogue just replaced.
        EXPECT_EQ(board.read("FILES/A/XFERFILE.BAK"), before);
    }
    // The times are equal, so the clash number decides the age: the unnumbered copy counts as 1,
    // and with 1, 2 and 3 present and two to keep, it is the one removed.
    EXPECT_FALSE(board.exists("BACKUP/A/XFERFILE-19930115-140509.DAT"));  // the oldest, gone
    // Index 1 is the second run's catalogue: numbers follow the order of the runs, and a copy is
    // not renumbered when an older one goes.
    EXPECT_EQ(board.read("BACKUP/A/XFERFILE-19930115-140509-2.DAT"), catalogues[1]);
    EXPECT_EQ(board.read("BACKUP/A/XFERFILE-19930115-140509-3.DAT"), catalogues[2]);
    for (const std::string& name : foreign) EXPECT_EQ(board.read(name), "the sysop's own") << name;
    EXPECT_FALSE(board.exists("BACKUP/B"));  // section B was not worked on
    std::size_t in_a = 0;
    // Each name under BACKUP/A/ adds 1, so four foreign files and two copies must give 6; a
    // leftover of any name would raise the count.
    for (const auto& [name, bytes] : board.snapshot()) in_a += name.starts_with("BACKUP/A/");
    EXPECT_EQ(in_a, foreign.size() + 2);  // no temporary left
}

// Only "elsewhere" exists beforehand, so the run has to make "kept" and a directory for each
// section below it. Sections A and B can then use the same file name at the same second without a
// clash number.
TEST(Backups, TheDirectoriesAreMadeAndTheSummarySaysWhatWasKept) {
    BoardDir board;
    board.write("ZENTACFG.INI", config_text(plain_sections(2)));
    board.write("FILES/A/XFERFILE.DAT", record_of({"A.ZIP"}));
    board.write("FILES/B/XFERFILE.DAT", record_of({"B.ZIP"}));
    board.make_dir("elsewhere");
    InProcessRun run;
    run_in_process(run, board,
                   {"/ALL", "--backups", "1", "--backup-dir", board.at("elsewhere/kept")});
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(board.read("elsewhere/kept/A/XFERFILE-19930115-140509.DAT"), record_of({"A.ZIP"}));
    EXPECT_EQ(board.read("elsewhere/kept/B/XFERFILE-19930115-140509.DAT"), record_of({"B.ZIP"}));
    // With --backup-dir given, the default directory must not be made as well.
    EXPECT_FALSE(board.exists("BACKUP"));
    // The summary gives the copy's full host path, indented by four spaces.
    EXPECT_TRUE(run.said("    " + board.at("elsewhere/kept/A/XFERFILE-19930115-140509.DAT")));
}

// The dated copy is an extra: when it fails, the new catalogue and XFERFILE.BAK stay in place, and
// only the exit status and a message report the loss.
TEST(Backups, ACopyThatCannotBeKeptLeavesTheSectionReplacedAndTheRunFailed) {
    BoardDir board;
    board.write("ZENTACFG.INI", config_text(plain_sections(1)));
    const std::string old = record_of({"A.ZIP"}) + deleted_record();
    board.write("FILES/A/XFERFILE.DAT", old);
    // A plain file called BACKUP keeps a directory of that name from being made, which forces the
    // failure; the run must not remove or overwrite it.
    board.write("BACKUP", "a file where the directory should be");
    InProcessRun run;
    run_in_process(run, board, {"/A", "--backups", "3"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(board.read("FILES/A/XFERFILE.DAT"), record_of({"A.ZIP"}));
    EXPECT_EQ(board.read("FILES/A/XFERFILE.BAK"), old);
    EXPECT_EQ(board.read("BACKUP"), "a file where the directory should be");
    bool told = false;
    // The text after the last colon is not compared, and the match may start anywhere in a line,
    // so a prefix before "Section" does no harm.
    for (const std::string& line : run.diagnostics.lines) {
        told = told || line.find(
                           "Section 'A' rewritten, but no dated copy of the old catalogue "
                           "kept in " +
                           board.at("BACKUP") + ": ") != std::string::npos;
    }
    EXPECT_TRUE(told);
}

// The two ways to leave the board alone differ in status: a dry run succeeds with 0, a count that
// is no number is refused with 2. The deleted record gives a real run something to drop, so an
// unchanged board means something.
TEST(Backups, ADryRunAndARefusedCountChangeNothing) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"/A", "--backups", "2", "--dry-run"},
          std::vector<std::string>{"/A", "--backups", "many"}}) {
        SCOPED_TRACE(args.back());
        BoardDir board;
        board.write("ZENTACFG.INI", config_text(plain_sections(1)));
        board.write("FILES/A/XFERFILE.DAT", record_of({"A.ZIP"}) + deleted_record());
        // Taken after the setup writes, so that a new file, such as a BACKUP entry or a temporary,
        // shows up as a difference as well as changed bytes.
        const auto before = board.snapshot();
        InProcessRun run;
        run_in_process(run, board, args);
        EXPECT_EQ(run.status, args.back() == "many" ? 2 : 0);
        EXPECT_EQ(board.snapshot(), before);
    }
}

}  // namespace
}  // namespace areakeep_test
