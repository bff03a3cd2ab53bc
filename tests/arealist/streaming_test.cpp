// Every output is written as it is produced: a list of megabytes goes out in
// writes of about 64 KiB, never the whole document in one call (traced with
// the distribution's strace).
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "tests/arealist/list_board.h"

namespace arealist_test {
namespace {

// Runs arealist under strace once for each output form and holds the traced pwrite64 calls against
// the finished file. Two sections of 6,000 entries make each output longer than a million bytes.
// The results of the calls are added up, and the sum, the largest and the count are checked.
TEST(Streaming, LongOutputsGoOutInPieces) {
    BoardDir board;
    board.write("ZENTACFG.INI", config_text({{"C:\\FILES\\A", "A"}, {"C:\\FILES\\B", "B"}}));
    const std::vector<Entry> entries(
        6000, entry("FILE.ZIP", "123456", "01-01-90", "7", std::string(60, 'd')));
    board.write("FILES/A/XFERFILE.DAT", catalogue_of(entries));
    board.write("FILES/B/XFERFILE.DAT", catalogue_of(entries));
    for (const char* option : {"--json", "--text", "--html"}) {
        SCOPED_TRACE(option);
        // Leak detection is off because LeakSanitizer does not work under a tracer.
        const ToolRun traced = run_tool(
            {"sh", "-c",
             "cd \"$1\" && ZENTA_DRIVES=C=\"$1\" ASAN_OPTIONS=detect_leaks=0 exec strace -f -qq -o "
             "trace -e trace=write,pwrite64 -e signal=none \"$2\" \"$3\" out",
             "sh", board.path(), std::string(ZENTA_BIN_DIR) + "/arealist", option});
        ASSERT_EQ(traced.status, 0) << traced.output;
        const std::uint64_t size = board.read("out").size();
        ASSERT_GT(size, 1'000'000u);
        std::ifstream in(board.at("trace"));
        const std::regex call(R"(pwrite64\((\d+), .*\) = (\d+))");
        std::uint64_t written = 0;
        std::uint64_t largest = 0;
        int calls = 0;
        for (std::string line; std::getline(in, line);) {
            std::smatch m;
            // A failed call returns -1, which the pattern does not match, so only bytes really
            // written are added.
            if (!std::regex_search(line, m, call)) continue;
            const std::uint64_t n = std::stoull(m[2]);
            written += n;
            largest = std::max(largest, n);
            ++calls;
        }
        EXPECT_EQ(written, size);
        EXPECT_LE(largest, 80'000u);
        // At 1,000,000 bytes this asks for 12 calls or more.
        EXPECT_GE(calls, static_cast<int>(size / 80'000));
    }
}

}  // namespace
}  // namespace arealist_test
