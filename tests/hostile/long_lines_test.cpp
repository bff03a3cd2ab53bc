// A settings line of tens of megabytes costs the built laurelboard at most
// twice its length plus 16 MiB at its peak, wherever the line stands: a
// value the run writes into its message (once upper-cased), one it only
// reads as a number, a DOS path no host takes, one after the eight it reads
// at all. The peak is the
// kernel's account of the child process; the board files are written in
// pieces so the test itself never holds the line (a child starts with the
// memory its parent holds).
#include <gtest/gtest.h>

#include <cstddef>
#include <fstream>
#include <string>
#include <vector>

#include "tests/hostile/hostile_board.h"
#include "tests/support/board_dir.h"

namespace hostile_test {
namespace {

using testing_support::BoardDir;

// No power of two: a string that doubles as it grows would show here.
constexpr std::size_t kLineLength = 70u * 1024 * 1024 + 12345;
constexpr long kSlackKib = 16 * 1024;

// LAURLCFG.DAT of a posting day, line `long_line` (1 to 9; 9 is one after
// the eight settings) lengthened by kLineLength bytes of 'N'.
void write_long_settings(const BoardDir& board, int long_line) {
    std::vector<std::string> lines{"Board directory = C:\\BBS",
                                   "Message directory = C:\\BBS\\MSGS\\A",
                                   "Text section file = C:\\BBS\\TOP10.TXT",
                                   "Update interval = 7",
                                   "Day counter = 6",
                                   "Sender name = OPERATOR",
                                   "Sender city = Town",
                                   "Sender region = XX",
                                   "Notes = "};
    std::ofstream out(board.at(kConfig), std::ios::binary);
    const std::string chunk(1 << 20, 'N');
    for (int i = 1; i <= static_cast<int>(lines.size()); ++i) {
        out << lines[static_cast<std::size_t>(i - 1)];
        if (i == long_line) {
            for (std::size_t left = kLineLength; left > 0;) {
                const std::size_t piece = std::min(left, chunk.size());
                out.write(chunk.data(), static_cast<std::streamsize>(piece));
                left -= piece;
            }
        }
        out << "\r\n";
    }
}

TEST(LongLines, ASettingsLineCostsAtMostTwiceItsLengthAndSixteenMegabytes) {
    if (!kBoundsApply) GTEST_SKIP() << "the memory bound is measured in the normal build";
    const struct {
        int line;
        const char* what;
        int status;  // a path no host takes ends the run's outputs with 64
    } cases[] = {
        {1, "the board directory, a DOS path", 1},
        {2, "the message directory, a DOS path", 1},
        {3, "the text section file, a DOS path", 1},
        {4, "the update interval, read as a number", 0},
        {6, "the sender's name, in the message twice", 0},
        {7, "the sender's city, in the closing line", 0},
        {8, "the sender's region, upper-cased", 0},
        {9, "a line after the eight settings", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BoardDir board;
        write_board(board);
        write_long_settings(board, c.line);
        const ProcessRun run = run_on_board("laurelboard", board);
        EXPECT_EQ(run.status, c.status);
        ASSERT_GT(run.peak_kib, 0);
        EXPECT_LE(run.peak_kib, static_cast<long>(2 * kLineLength / 1024) + kSlackKib)
            << "peak " << run.peak_kib / 1024 << " MiB";
    }
}

}  // namespace
}  // namespace hostile_test
