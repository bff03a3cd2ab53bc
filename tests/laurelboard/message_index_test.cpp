// INDEX.MSB read by its name and read through a hold (an old one the run
// replaced, which the board may have rewritten in place since): the same
// bytes give the same counts, or the same failure, both ways.
#include "laurelboard/message_index.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "base/error.h"
#include "os/file_system.h"
#include "tests/laurelboard/board_fixture.h"
#include "tests/support/board_table.h"

namespace laurelboard {
namespace {

using laurelboard_test::BoardDir;
using laurelboard_test::kIndex;
using testing_support::BoardTable;

constexpr const char* kBoardDir = "C:\\BBS";

// What a reading gave: the counts, or the board code it failed with and
// the DOS path the failure names.
struct Reading {
    std::vector<std::int16_t> counts;
    std::optional<zenta::ErrorCode> code;
    std::string about;
};

template <typename Read>
Reading reading(const Read& read) {
    Reading r;
    try {
        r.counts = read();
    } catch (const zenta::BoardError& e) {
        r.code = e.code();
        r.about = e.failure().dos_path;
    }
    return r;
}

TEST(IndexReading, TheHeldIndexReadsAsTheIndexByItsName) {
    using zenta::ErrorCode;
    struct Case {
        const char* what;
        std::optional<std::string> bytes;  // none: no INDEX.MSB
        std::vector<std::int16_t> counts;
        std::optional<ErrorCode> code;
    };
    const Case cases[] = {
        {"as the board writes it", " 153 \r\n 0 \r\n 7 \r\n", {153, 0, 7}, {}},
        {"commas", "1,2,3\r\n4\r\n", {1, 2, 3, 4}, {}},
        {"an empty item between commas", "1,,2\r\n", {1, 0, 2}, {}},
        {"blanks between numbers", "1  2 3\r\n", {1, 2, 3}, {}},
        {"blanks and tabs after a number", "1 \t \r\n2\t\r\n", {1, 2}, {}},
        // TAB and LF are dropped inside a number: they separate nothing.
        {"a tab inside a number", "1\t2\r\n", {12}, {}},
        {"LF line ends", "1\n2\n3\n", {123}, {}},
        {"CR line ends", "1\r2\r", {1, 2}, {}},
        {"empty lines", "5\r\n\r\n8\r\n\r\n", {5, 0, 8, 0}, {}},
        {"a last line without its end", "4\r\n5", {4, 5}, {}},
        {"one number", " 9 \r\n", {9}, {}},
        {"empty", "", {}, {}},
        {"the data ends at SUB",
         "1\r\n\x1a"
         "2\r\n",
         {1},
         {}},
        {"halves to the even neighbour", "2.5\r\n3.5\r\n-2.5\r\n", {2, 4, -2}, {}},
        {"the ends of the 16-bit range", "32767\r\n-32768\r\n", {32767, -32768}, {}},
        {"text that is no number", "x7\r\n", {0}, {}},
        {"a number past 32,767", "1\r\n32768\r\n", {}, ErrorCode::Overflow},
        {"a number below -32,768", "-32769\r\n", {}, ErrorCode::Overflow},
        {"blanks after the last line end", "1\r\n   ", {}, ErrorCode::InputPastEnd},
        {"no INDEX.MSB", std::nullopt, {}, ErrorCode::FileNotFound},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardDir board;
        board.make_dir("BBS");
        if (c.bytes) board.write(kIndex, *c.bytes);
        zenta::host::PosixFileSystem fs;
        BoardTable by_name(board, fs);
        BoardTable by_hold(board, fs);
        const Reading named = reading([&] { return read_index(by_name.files, kBoardDir); });
        zenta::HeldFile held = by_hold.files.hold(index_path(kBoardDir));
        // The name now leads to another file: the hold reads the one it holds.
        board.write("BBS/INDEX.NEW", " 99 \r\n");
        ASSERT_EQ(std::rename(board.at("BBS/INDEX.NEW").c_str(), board.at(kIndex).c_str()), 0);
        const Reading held_read =
            reading([&] { return read_held_index(by_hold.files, kBoardDir, std::move(held)); });

        EXPECT_EQ(named.code, c.code);
        EXPECT_EQ(named.counts, c.counts);
        EXPECT_EQ(held_read.code, named.code);
        EXPECT_EQ(held_read.counts, named.counts);
        EXPECT_EQ(held_read.about, named.about);
    }
}

}  // namespace
}  // namespace laurelboard
