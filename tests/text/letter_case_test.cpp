// The two upper-casing rules, byte by byte.
#include "text/letter_case.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace zenta {
namespace {

TEST(LetterCase, TextsAsTheCommandLineAndTheSettingsGetThem) {
    struct Case {
        std::string text;
        std::string board;  // board_upper
    };
    const Case cases[] = {
        {"a/z\x84\x94\x81\x82\xa4\x86\x87", "A/Z\x8e\x99\x9a\x90\xa5\x8f\x80"},
        // Everything else stays: digits, signs, capitals, other high bytes.
        {"09/{}`~AZ\xe1\x8e\xff", "09/{}`~AZ\xe1\x8e\xff"},
        {"c:\\bbs\\msgs\\a-z 09", "C:\\BBS\\MSGS\\A-Z 09"},
        {"\x84\x94\x81\x82\xA4\x86\x87", "\x8E\x99\x9A\x90\xA5\x8F\x80"},
        {"\xE1\x91\xA0", "\xE1\x91\xA0"},  // no other byte changes
        {std::string("a\0b", 3), std::string("A\0B", 3)},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(board_upper(c.text), c.board) << c.text;
}

TEST(LetterCase, EveryByteUnderBothRules) {
    // The only bytes either rule changes; ASCII folding takes the first
    // 26 alone, so host names never fold accented letters.
    std::map<int, int> board;
    for (int b = 'a'; b <= 'z'; ++b) board[b] = b - 'a' + 'A';
    const std::map<int, int> ascii = board;
    board.insert(
        {{132, 142}, {148, 153}, {129, 154}, {130, 144}, {164, 165}, {134, 143}, {135, 128}});
    for (int b = 0; b < 256; ++b) {
        const char c = static_cast<char>(b);
        const auto expect = [b](const std::map<int, int>& changed) {
            const auto found = changed.find(b);
            return static_cast<char>(found == changed.end() ? b : found->second);
        };
        EXPECT_EQ(ascii_upper(c), expect(ascii)) << "byte " << b;
        EXPECT_EQ(board_upper(c), expect(board)) << "byte " << b;
    }
}

}  // namespace
}  // namespace zenta
