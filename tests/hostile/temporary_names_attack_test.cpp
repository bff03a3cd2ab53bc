// Names of the old temporaries' form planted by a user of the directory's
// group: 1000 dangling symlinks `.XFERFILE.DAT.new1` to `.new1000` made the
// section refuse for good with 58, and the same for LAURLCFG.DAT. The runs
// make their temporaries where no other user reaches the names now, so the
// planted names neither stop them nor are followed, and they stay as they
// are (they are not the programs' own).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/hostile/hostile_board.h"
#include "tests/support/board_dir.h"

namespace hostile_test {
namespace {

using testing_support::BoardDir;

constexpr int kPlanted = 1000;

void plant(const BoardDir& board, const std::string& dir, const std::string& name) {
    for (int n = 1; n <= kPlanted; ++n) {
        const std::string link = board.at(dir + "." + name + ".new" + std::to_string(n));
        ASSERT_EQ(::symlink(("../nowhere-" + std::to_string(n)).c_str(), link.c_str()), 0);
    }
}

int planted_left(const BoardDir& board, const std::string& dir, const std::string& name) {
    int left = 0;
    for (int n = 1; n <= kPlanted; ++n) {
        const std::string link = board.at(dir + "." + name + ".new" + std::to_string(n));
        left += std::filesystem::is_symlink(link) ? 1 : 0;
    }
    return left;
}

TEST(TemporaryNamesAttack, AThousandPlantedSymlinksStopNoRun) {
    BoardDir board;
    write_one_section(board);
    write_board(board);
    const std::string catalogue = board.read("FILES/A/XFERFILE.DAT");
    const std::string settings = board.read("LAURLCFG.DAT");
    plant(board, "FILES/A/", "XFERFILE.DAT");
    plant(board, "FILES/A/", "XFERFILE.BAK");
    plant(board, "", "LAURLCFG.DAT");

    const ProcessRun kept = run_on_board("areakeep", board, {"/1/A"});
    EXPECT_EQ(kept.status, 0) << kept.errors;
    EXPECT_EQ(board.read("FILES/A/XFERFILE.BAK"), catalogue);
    const ProcessRun posted = run_on_board("laurelboard", board);
    EXPECT_EQ(posted.status, 0) << posted.errors;
    EXPECT_NE(board.read("LAURLCFG.DAT"), settings);  // the day counter moved

    EXPECT_EQ(planted_left(board, "FILES/A/", "XFERFILE.DAT"), kPlanted);
    EXPECT_EQ(planted_left(board, "FILES/A/", "XFERFILE.BAK"), kPlanted);
    EXPECT_EQ(planted_left(board, "", "LAURLCFG.DAT"), kPlanted);
    for (int n = 1; n <= kPlanted; ++n) {
        const std::string made = "FILES/nowhere-" + std::to_string(n);
        ASSERT_FALSE(board.exists(made)) << made;
        ASSERT_FALSE(std::filesystem::exists(board.path() + "/../nowhere-" + std::to_string(n)));
    }
}

}  // namespace
}  // namespace hostile_test
