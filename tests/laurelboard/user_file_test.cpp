// USERFILE.DAT: how many users, what is read of each, and the boards that
// are refused.
#include "laurelboard/user_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "board/data_file.h"
#include "dos/dos_paths.h"
#include "screen/console.h"
#include "tests/laurelboard/board_fixture.h"
#include "tests/support/board_table.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/recording_display.h"

namespace laurelboard {
namespace {

using laurelboard_test::BoardDir;
using laurelboard_test::InProcessRun;
using laurelboard_test::Settings;
using laurelboard_test::User;

// The tests compare whole lines, so the 14 leading spaces count as much as the words.
const std::string kTooFew =
    std::string(14, ' ') + "This program will not run with fewer than 10 users.";

// A user file of `bytes` bytes cut from whole records of numbered users.
std::string user_file_of_length(std::size_t bytes) {
    // The division drops any part record, and the extra user makes up for it, so there are enough
    // bytes to cut from. For 5376 bytes that is 10 + 1 records, 5632 bytes, cut back to ten and a
    // half.
    const std::string whole =
        laurelboard_test::user_file(laurelboard_test::numbered_users(int(bytes / 512) + 1));
    return whole.substr(0, bytes);
}

// The number of users is the file's length over 512, rounded, and the limit of ten applies to the
// rounded number. So 4864 bytes, nine and a half records, pass as 10, while one byte less rounds
// down to 9 and is refused. Where the count is rounded up, the last record is only half there, yet
// it is still read as a user.
TEST(UserCount, RecordsRoundedToTheNearestTiesToEven) {
    struct Case {
        std::size_t bytes;
        int users;  // 0: refused
    };
    const Case cases[] = {
        {10 * 512, 10}, {9 * 512, 0}, {5376, 10},  // 10.5 records
        {5888, 12},                                // 11.5 records
        {4864, 10},                                // 9.5 goes to the even 10
        {4863, 0},
    };
    for (const Case& c : cases) {
        BoardDir board;
        laurelboard_test::write_board(board, Settings{});
        // Replaces the user file that write_board has just made, so this has to come second.
        board.write(laurelboard_test::kUsers, user_file_of_length(c.bytes));
        InProcessRun run;
        laurelboard_test::run_in_process(run, board);
        if (c.users == 0) {
            EXPECT_EQ(run.status, 2) << c.bytes;
            // This is the run's whole output: a refused board gets no progress lines before the
            // message.
            EXPECT_EQ(run.lines(), (std::vector<std::string>{"", "", "", "", kTooFew})) << c.bytes;
        } else {
            EXPECT_EQ(run.status, 0) << c.bytes;
            const std::string progress = std::string(20, ' ') + "Reading Record # " +
                                         std::to_string(c.users) + " of " + std::to_string(c.users);
            EXPECT_TRUE(run.has_line(progress)) << c.bytes;
        }
    }
}

// The day counter is stepped and saved before the users are counted, so a refusal does not undo
// it. Moving the count ahead of the configuration's rewrite would break this test.
TEST(UserCount, RefusedBoardHasStillAdvancedTheCounter) {
    BoardDir board;
    laurelboard_test::write_board(board, Settings{}, laurelboard_test::numbered_users(9));
    InProcessRun run;
    laurelboard_test::run_in_process(run, board);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(board.read(laurelboard_test::kConfig).find("Day counter = 0\r\n"), std::string::npos);
    EXPECT_FALSE(board.exists(laurelboard_test::kTextFile));
}

TEST(UserCount, MissingUserFileIsABoardOfNoUsersAndIsNotCreated) {
    BoardDir board;
    laurelboard_test::write_board(board, Settings{});
    // write_board has made a user file, so it must be taken away again. Counting then has to treat
    // its absence as zero users, and must not open it in a way that leaves an empty file behind.
    std::remove(board.at(laurelboard_test::kUsers).c_str());
    InProcessRun run;
    laurelboard_test::run_in_process(run, board);
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.has_line(kTooFew));
    EXPECT_FALSE(board.exists(laurelboard_test::kUsers));
}

// These failures end with status 1 and an error number as the last line, unlike the refusal of a
// small board, which ends with status 2. A missing board directory is such an error, although a
// missing user file in an existing directory just means no users.
TEST(UserCount, UnreadableBoardsEndTheRun) {
    struct Case {
        const char* label;
        std::string board_dir;
        std::string users;
        const char* error;
    };
    std::string short_record;  // fourteen lines, then zero bytes to the end
    // Ten full-size records pass the count of users, so the run gets as far as reading the first
    // one and fails there.
    for (int i = 0; i < 10; ++i) {
        short_record += testing_support::record(
            {"USER", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14"}, 512);
    }
    const Case cases[] = {
        {"no board directory", "c:\\nowhere",
         laurelboard_test::user_file(laurelboard_test::numbered_users(10)), "Error 76"},
        {"record without 17 lines", "c:\\bbs", short_record, "Error 62"},
    };
    for (const Case& c : cases) {
        BoardDir board;
        Settings settings;
        settings.board_dir = c.board_dir;
        laurelboard_test::write_board(board, settings);
        board.write(laurelboard_test::kUsers, c.users);
        InProcessRun run;
        laurelboard_test::run_in_process(run, board);
        EXPECT_EQ(run.status, 1) << c.label;
        EXPECT_EQ(run.lines().back(), c.error) << c.label;
        EXPECT_FALSE(board.exists(laurelboard_test::kTextFile)) << c.label;
    }
}

class LoadUsers : public testing::Test {
protected:
    // Takes the two steps of a run in their order: the count comes from the file's length and
    // tells load_users how many records to read. The open files belong to the local table, so it
    // has to last through both calls; the UserTable returned is used after it is gone.
    UserTable load(const std::vector<User>& users) {
        board.write(laurelboard_test::kUsers, laurelboard_test::user_file(users));
        testing_support::BoardTable table(board, fs);
        zenta::DataFiles& files = table.files;
        const std::int16_t count = count_users(files, "C:\\BBS");
        return load_users(files, console, "C:\\BBS", count);
    }
    // Reads the console's own cells, not what the display was last given.
    std::string row(int r) const { return laurelboard_test::row_bytes(console.cells(), r); }

    BoardDir board;
    zenta::host::PosixFileSystem fs;
    testing_support::RecordingDisplay display;
    testing_support::FixedClock clock{laurelboard_test::kRunTime};
    zenta::Console console{display, clock};
};

// Users are numbered from 1, so users[0] is user 1. Spaces around a name are kept, while a space
// before a figure is skipped. Exponents and minus signs are understood. The last two figures are
// bytes in the file and are divided by 1048576, so 524288 becomes 0.5.
TEST_F(LoadUsers, NamesAsWrittenAndFiguresAsSingles) {
    std::vector<User> users = laurelboard_test::numbered_users(10);
    users[0] = {"  Jane Doe ", "57", " 12", "x7", "1048576", "524288"};
    users[1] = {"BIG", "1E3", "-4", "", "16777217", "3"};
    const UserTable table = load(users);

    ASSERT_EQ(table.size(), 10u);
    EXPECT_EQ(table.user_name(1), "  Jane Doe ");
    EXPECT_EQ(table.figure(1, Column::calls), 57);
    EXPECT_EQ(table.figure(1, Column::posts), 12);
    EXPECT_EQ(table.figure(1, Column::reads), 0);  // no number
    EXPECT_EQ(table.figure(1, Column::upload_mb), 1);
    EXPECT_EQ(table.figure(1, Column::download_mb), 0.5);
    EXPECT_EQ(table.figure(2, Column::calls), 1000);
    EXPECT_EQ(table.figure(2, Column::posts), -4);
    EXPECT_EQ(table.figure(2, Column::upload_mb), 16);  // 24 bits before the division
    EXPECT_EQ(table.figure(2, Column::download_mb), 3.0f / 1048576.0f);
    EXPECT_EQ(table.user_name(10), "USER 10");
    EXPECT_EQ(table.figure(10, Column::calls), 1);
}

TEST_F(LoadUsers, ProgressRowCountsTheRecords) {
    console.move_cursor(6, 1);
    load(laurelboard_test::numbered_users(12));
    EXPECT_EQ(row(6), std::string(23, ' ') + "Reading USERFILE.DAT" + std::string(37, ' '));
    // Each record's progress overwrites the one before on the same row, so only the last count is
    // left to see.
    EXPECT_EQ(row(8), std::string(20, ' ') + "Reading Record # 12 of 12" + std::string(35, ' '));
    EXPECT_EQ(console.cursor().row, 10);
    EXPECT_EQ(console.cursor().column, 1);
}

TEST(UserTable, HoldsMoreThanTwoThousandUsers) {
    BoardDir board;
    Settings settings;
    settings.message_dir = "NO";
    std::vector<User> users = laurelboard_test::numbered_users(2500);
    // Index 2400 is USER 2401, far down the file, so it can lead the list only if the records past
    // two thousand are really read.
    users[2400].calls = "99999";
    laurelboard_test::write_board(board, settings, users);
    InProcessRun run;
    laurelboard_test::run_in_process(run, board);

    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.has_line(std::string(20, ' ') + "Reading Record # 2500 of 2500"));
    const std::string report = board.read(laurelboard_test::kTextFile);
    // Both lines are searched for as one string, which also proves that they are neighbours in
    // this order. Name, dots and figure fill 31 columns in each: 9 + 16 + 6 and 6 + 20 + 5. USER 1
    // comes second because numbered_users gives the first user the most calls, here 2500.
    const std::string top_two = std::string(20, ' ') + "USER 2401" + std::string(16, '.') +
                                " 99999\r\n" + std::string(20, ' ') + "USER 1" +
                                std::string(20, '.') + " 2500\r\n";
    EXPECT_NE(report.find(top_two), std::string::npos);
}

}  // namespace
}  // namespace laurelboard
