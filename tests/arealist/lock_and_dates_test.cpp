// The board lock as arealist takes it (shared: beside other listings, never
// beside a run that changes the board), and the upload dates it compares.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "arealist/run.h"
#include "arealist/upload_date.h"
#include "os/run_lock.h"
#include "tests/arealist/list_board.h"
#include "tests/support/in_process_run.h"

namespace arealist_test {
namespace {

using zenta::host::LockMode;
using zenta::host::PosixFileSystem;
using zenta::host::RunLock;

TEST(BoardLock, WaitsOutAnExclusiveHolderAndRunsBesideAShared) {
    const struct {
        const char* what;
        LockMode held;
        int status;
        std::chrono::milliseconds waited;
    } cases[] = {
        {"beside another listing", LockMode::Shared, 0, std::chrono::milliseconds{0}},
        {"while the board is changed", LockMode::Exclusive, 1, std::chrono::milliseconds{10'000}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BoardDir board;
        write_section_a(board, "A", {entry("A.ZIP", "1", "01-01-90", "0", "one")});
        // Another open of the board's lock file: its lock stands against
        // ours as another process's would.
        zenta::host::PosixFileSystem fs;
        // The lock must outlive the run below, so it is kept in a named object to the end of the
        // loop body. In the exclusive case nothing lets go while arealist waits.
        const RunLock other = RunLock::acquire(fs, board.path(), {}, zenta::host::sleep_wait,
                                               c.held, zenta::host::LockFile::MadeWhenMissing);
        ASSERT_TRUE(other.held());
        testing_support::InProcessRun run({1994, 3, 5, 12, 0, 0, 0});
        zenta::host::Host host = run.host_for(board, fs, {"--files-bbs", "."});
        EXPECT_EQ(arealist::run(host), c.status);
        // A shared holder costs no wait. An exclusive one stays for the whole run, so arealist
        // uses up its full 10,000 ms before it gives up with status 1.
        EXPECT_EQ(run.clock.paused(), c.waited);
        // A.BBS is the listing of section A; a run that did not get the lock must leave none
        // behind.
        EXPECT_EQ(board.exists("A.BBS"), c.status == 0);
        if (c.status != 0) {
            EXPECT_EQ(
                run.diagnostics.lines,
                std::vector<std::string>{"test: Another run holds this board; try again later"});
        }
    }
}

TEST(UploadDate, TwoDigitYearsAndTheFormsThatDoNotParse) {
    using arealist::UploadDate;
    // The century turns between 79 and 80: 80 gives 1980, 79 gives 2079. The year 2000 is a leap
    // year and 1999 is not, so 02-29 parses with 00 and fails with 99. Month, day and year must be
    // two digits each, with dashes between them.
    const struct {
        const char* text;
        std::optional<UploadDate> date;
    } cases[] = {
        {"01-15-93", UploadDate{1993, 1, 15}},
        {"12-31-99", UploadDate{1999, 12, 31}},
        {"01-01-80", UploadDate{1980, 1, 1}},
        {"01-01-79", UploadDate{2079, 1, 1}},
        {"02-29-00", UploadDate{2000, 2, 29}},
        {"02-28-99", UploadDate{1999, 2, 28}},
        {"02-29-99", std::nullopt},
        {"02-30-95", std::nullopt},
        {"04-31-95", std::nullopt},
        {"13-01-93", std::nullopt},
        {"00-10-93", std::nullopt},
        {"01-32-93", std::nullopt},
        {"01-00-93", std::nullopt},
        {"1-15-93", std::nullopt},
        {"01/15/93", std::nullopt},
        {"01-15-1993", std::nullopt},
        {"0a-15-93", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(arealist::parse_upload_date(c.text), c.date) << c.text;
    }
    // Order goes by the full year: 1999-12-31 comes before 2000-01-01, although as text 12-31-99
    // sorts after 01-01-00.
    EXPECT_LT(*arealist::parse_upload_date("12-31-99"), *arealist::parse_upload_date("01-01-00"));
}

TEST(UploadDate, OptionsTakeIsoDatesTooAndCountBackOverMonthsAndYears) {
    using arealist::UploadDate;
    EXPECT_EQ(arealist::parse_option_date("1995-01-01"), (UploadDate{1995, 1, 1}));
    EXPECT_EQ(arealist::parse_option_date("2000-02-29"), (UploadDate{2000, 2, 29}));
    EXPECT_EQ(arealist::parse_option_date("01-15-93"), (UploadDate{1993, 1, 15}));
    // 1900 divides by 100 but not by 400, so it has no 29 February. 95-01-01 has the length and
    // dashes of the month-first form, where 95 is no month.
    for (const char* refused :
         {"1900-02-29", "1995-13-01", "1995-1-01", "95-01-01", "1995/01/01"}) {
        EXPECT_EQ(arealist::parse_option_date(refused), std::nullopt) << refused;
    }
    EXPECT_EQ(arealist::days_before({2000, 3, 1}, 1), (UploadDate{2000, 2, 29}));
    // Three days back from 3 January reach 31 December, and the other four reach 27 December 1994.
    EXPECT_EQ(arealist::days_before({1995, 1, 3}, 7), (UploadDate{1994, 12, 27}));
    EXPECT_EQ(arealist::days_before({1995, 1, 3}, 0), (UploadDate{1995, 1, 3}));
    EXPECT_EQ(arealist::iso_date({1989, 7, 2}), "1989-07-02");
    EXPECT_EQ(arealist::utc_offset_text(60), "+01:00");
    // The sign belongs to the whole offset: -330 minutes are 5 hours 30 behind, so the minutes
    // carry no sign of their own.
    EXPECT_EQ(arealist::utc_offset_text(-330), "-05:30");
    EXPECT_EQ(arealist::utc_offset_text(0), "+00:00");
    zenta::host::LocalTime at{1995, 1, 3, 9, 5, 7, 0};
    // The time is already local: 120 minutes only add +02:00 and leave 09:05:07 unshifted.
    at.utc_offset_minutes = 120;
    EXPECT_EQ(arealist::iso_time(at), "1995-01-03T09:05:07+02:00");
}

}  // namespace
}  // namespace arealist_test
