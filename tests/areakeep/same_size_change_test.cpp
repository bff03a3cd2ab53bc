// A change the board makes to the catalogue while a run works on it that
// leaves its size and its modification time as they were (a download count
// rewritten in place, the time set back as `touch -r` does) is still seen
// at the check before the new catalogue goes in place: the section is done
// again and the board's count kept.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <vector>

#include "os/file_system.h"
#include "tests/areakeep/board_fixture.h"
#include "tests/support/writes_behind_fs.h"

namespace areakeep_test {
namespace {

TEST(SameSizeChange, AModificationTimeSetBackHidesNoChange) {
    BoardDir board;
    board.write("ZENTACFG.INI", config_text(plain_sections(1)));
    board.write("FILES/A/XFERFILE.DAT", catalogue_of({{"B.ZIP"}, {"A.ZIP"}}));
    const std::string catalogue = board.at("FILES/A/XFERFILE.DAT");
    const auto count_and_set_back = [&] {
        struct stat before {};
        ASSERT_EQ(::stat(catalogue.c_str(), &before), 0);
        count_download_in_a(catalogue);
        const timespec times[2] = {before.st_atim, before.st_mtim};
        ASSERT_EQ(::utimensat(AT_FDCWD, catalogue.c_str(), times, 0), 0);
    };
    zenta::host::PosixFileSystem posix;
    testing_support::WritesBehindFileSystem fs(
        posix, {testing_support::when_created("FILES/A/.zenta-run"), count_and_set_back});
    InProcessRun run;
    run_in_process(run, board, {"/A/1"}, fs);

    ASSERT_TRUE(fs.happened());
    EXPECT_EQ(run.status, 0);
    Entry a_counted{"A.ZIP"};
    a_counted.download_count = "4";
    EXPECT_EQ(board.read("FILES/A/XFERFILE.DAT"), rewritten({a_counted, {"B.ZIP"}}));
    EXPECT_TRUE(run.said(
        "section A: C:\\FILES\\A\\XFERFILE.DAT changed while it was worked on (the board wrote "
        "to it); done again, try 2 of 3"))
        << testing::PrintToString(run.diagnostics.lines);
}

}  // namespace
}  // namespace areakeep_test
