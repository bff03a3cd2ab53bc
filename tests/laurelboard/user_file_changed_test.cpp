// The board rewriting a user's record while laurelboard reads the user
// file: the file is read again, and the Top 10 is made from what the board
// left, with a line on standard error saying why.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "os/file_system.h"
#include "tests/laurelboard/board_fixture.h"
#include "tests/support/writes_behind_fs.h"

namespace laurelboard_test {
namespace {

TEST(UserFileChanged, IsReadAgainAndTheListsComeFromWhatTheBoardLeft) {
    BoardDir board;
    write_board(board, Settings{}, report_users(), index_with_base_a_at(0));
    std::vector<User> rewritten = report_users();
    rewritten[0].name = "LATE CALLER";
    rewritten[0].calls = "99999";
    // The user file's second open is the read's (the first counts the users).
    int opens = 0;
    const auto reading = [&](const std::string& operation, const std::string& path) {
        return operation == "open" && path == board.at(kUsers) && ++opens == 2;
    };
    zenta::host::PosixFileSystem posix;
    testing_support::WritesBehindFileSystem fs(
        posix, {reading, [&] { board.write(kUsers, user_file(rewritten)); }});
    InProcessRun run;
    run_in_process(run, board, fs);

    ASSERT_TRUE(fs.happened());
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.said(
        "USERFILE.DAT changed while it was read (the board wrote to it); read again, try 2 of 3"))
        << testing::PrintToString(run.diagnostics.lines);
    EXPECT_NE(board.read(kTextFile).find("LATE CALLER"), std::string::npos);
    EXPECT_EQ(board.read(kUsers), user_file(rewritten));  // only read
}

}  // namespace
}  // namespace laurelboard_test
