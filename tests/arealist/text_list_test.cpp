// The all-files list at the format's limits: columns that hold at 32,767
// entries and at the widest sizes, a field wider than its column never
// touching the next, totals that cannot wrap, and no control byte of board
// data in the list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/arealist/list_board.h"

using namespace std::string_literals;

namespace arealist_test {
namespace {

using namespace std::string_literals;

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find("\r\n", at);
        lines.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

// The entry lines of a one-section list: from after the second rule to the
// empty line before the section's total.
std::vector<std::string> entry_lines(const std::string& text) {
    const std::vector<std::string> all = lines_of(text);
    std::vector<std::string> entries;
    for (std::size_t k = 6; k < all.size() && !all[k].empty(); ++k) entries.push_back(all[k]);
    return entries;
}

TEST(TextList, ColumnsHoldAtTheLargestCatalogue) {
    BoardDir board;
    std::vector<Entry> entries(32'767, entry("F.ZIP", "7", "01-01-90", "32767", "d"));
    entries.back().file_name = "LAST.ZIP";
    write_section_a(board, "A", entries);
    const std::vector<std::string> lines = entry_lines(one_output(board, "--text", "t.txt"));
    ASSERT_EQ(lines.size(), 32'767u);
    // Size ends in column 39, date from 41, downloads end in 54, description from 56.
    EXPECT_EQ(lines.front(), "    1 F.ZIP                           7 01-01-90 32767 d");
    EXPECT_EQ(lines[999], " 1000 F.ZIP                           7 01-01-90 32767 d");
    EXPECT_EQ(lines.back(), "32767 LAST.ZIP                        7 01-01-90 32767 d");
}

TEST(TextList, WideFieldsNeverTouchAndTotalsNeverWrap) {
    BoardDir board;
    const std::string widest(20, '9');  // 20 digits: any 64-bit size
    std::vector<Entry> entries(20, entry("MAX.ISO", "999999999999999999", "01-01-90", "1", "m"));
    entries.push_back(entry("WIDE.ISO", widest, "01-01-90", "1", "w"));
    entries.push_back(
        entry("LONGFILENAME.TXT", "123456789012345678901", "1994-03-14", "100000", "pushed"));
    write_section_a(board, "A", entries);
    const std::string text = one_output(board, "--text", "t.txt");
    const std::vector<std::string> lines = entry_lines(text);
    ASSERT_EQ(lines.size(), 22u);
    EXPECT_EQ(lines[0], "    1 MAX.ISO        999999999999999999 01-01-90     1 m");
    EXPECT_EQ(lines[20], "   21 WIDE.ISO     " + widest + " 01-01-90     1 w");
    EXPECT_EQ(lines[21], "   22 LONGFILENAME.TXT 123456789012345678901 1994-03-14 100000 pushed");
    // 20 x 999,999,999,999,999,999 + 99,999,999,999,999,999,999 +
    // 123,456,789,012,345,678,901, exactly.
    EXPECT_NE(text.find("\r\n22 files, 243456789012345678880 bytes\r\n"), std::string::npos)
        << text.substr(text.size() - 300);
}

TEST(TextList, NoControlByteOfBoardDataReachesTheList) {
    BoardDir board;
    write_section_a(board, "Title\x1b[2J",
                    {entry("A\x07.ZIP", "1\x7f", "01-01-90", "0",
                           "fake\nentry\tline, NUL\0 cut, \x1b[31m red \xB0"s)});
    const std::string text = one_output(board, "--text", "t.txt");
    for (const std::string& line : lines_of(text)) {
        for (const char c : line) {
            EXPECT_TRUE(static_cast<unsigned char>(c) >= 32 && c != 127) << line;
        }
    }
    EXPECT_NE(text.find("Section 'A' Download; Directory - Title [2J"), std::string::npos);
    EXPECT_NE(text.find("    1 A .ZIP                         1  01-01-90     0 fake entry line, "
                        "NUL  cut,  [31m red \xB0\r\n"),
              std::string::npos)
        << text;
}

}  // namespace
}  // namespace arealist_test
