// The screen's rows kept as a ring: after any mix of scrolls, writes and
// fills they read, iterate and compare exactly as 25 rows moved up one by
// one would; and the row text built from the glyph table is the glyphs'
// own text, appended to what a buffer already holds.
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "screen/screen.h"
#include "tests/support/screen_text.h"

namespace zenta::host {
namespace {

// The screen as it was kept before the ring: a scroll copies rows 2..25 up.
using testing_support::row_text;
using PlainScreen = std::array<ScreenRow, kRows>;

void plain_scroll(PlainScreen& plain, const Cell& blank) {
    for (int r = 0; r + 1 < kRows; ++r) plain[r] = plain[r + 1];
    plain[kRows - 1].fill(blank);
}

void expect_same(const ScreenCells& ring, const PlainScreen& plain) {
    for (int r = 0; r < kRows; ++r) ASSERT_EQ(ring[r], plain[r]) << "row " << r + 1;
    int r = 0;
    for (const ScreenRow& row : ring) {
        ASSERT_LT(r, kRows);
        ASSERT_EQ(row, plain[r]) << "row " << r + 1 << " in iteration";
        ++r;
    }
    EXPECT_EQ(r, kRows);
    EXPECT_EQ(ring.front(), plain.front());
    EXPECT_EQ(ring.back(), plain.back());
}

Cell cell_of(std::mt19937& random) {
    return {static_cast<std::uint8_t>(random() % 256), static_cast<std::uint8_t>(random() % 32),
            static_cast<std::uint8_t>(random() % 16)};
}

TEST(ScreenCellsTest, ScrollsWritesAndFillsReadAsRowsMovedUp) {
    struct Case {
        const char* name;
        int scrolls_per_write;  // how many scrolls come between two writes
        int steps;
    };
    const Case cases[] = {
        {"a scroll after every write, as a listing does", 1, 400},
        {"bursts of scrolls past a whole screen", 30, 60},
        {"writes only", 0, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::mt19937 random(7);
        ScreenCells ring{};
        PlainScreen plain{};
        expect_same(ring, plain);
        for (int step = 0; step < c.steps; ++step) {
            const int row = static_cast<int>(random() % kRows);
            const int column = static_cast<int>(random() % kColumns);
            const Cell cell = cell_of(random);
            ring[row].set(column, cell);
            plain[row].set(column, cell);
            for (int s = 0; s < c.scrolls_per_write; ++s) {
                const Cell blank{' ', static_cast<std::uint8_t>(step % 32), 1};
                ring.scroll_up(blank);
                plain_scroll(plain, blank);
            }
            if (step % 97 == 96) {
                const Cell blank = cell_of(random);
                ring.fill(blank);
                for (ScreenRow& r : plain) r.fill(blank);
            }
            ASSERT_NO_FATAL_FAILURE(expect_same(ring, plain)) << "step " << step;
        }
    }
}

TEST(ScreenCellsTest, ScreensCompareByWhatTheyShowWhereverTheRingStands) {
    ScreenCells scrolled{};
    ScreenCells written{};
    // The same picture reached by 13 scrolls and by writing it directly.
    for (int s = 0; s < 13; ++s) {
        scrolled[kRows - 1].set(0, Cell{static_cast<std::uint8_t>('a' + s)});
        scrolled.scroll_up(Cell{});
    }
    for (int s = 0; s < 13; ++s) {
        written[kRows - 2 - (12 - s)].set(0, Cell{static_cast<std::uint8_t>('a' + s)});
    }
    EXPECT_EQ(scrolled, written);
    written[3].set(79, Cell{'x'});
    EXPECT_FALSE(scrolled == written);

    // Copies keep the order too.
    const ScreenCells copy = scrolled;
    EXPECT_EQ(copy, scrolled);
    EXPECT_EQ(copy[kRows - 2][0].ch, 'm');
}

TEST(ScreenCellsTest, AtRefusesRowsBeyondTheScreen) {
    ScreenCells cells{};
    const ScreenCells& view = cells;
    EXPECT_NO_THROW(cells.at(kRows - 1));
    EXPECT_THROW(cells.at(kRows), std::out_of_range);
    EXPECT_THROW(view.at(kRows), std::out_of_range);
    cells.scroll_up(Cell{'#', 7, 0});
    EXPECT_EQ(view.at(kRows - 1)[0].ch, '#');
}

// ---------------------------------------------------------------------------
// Row text

ScreenRow row_of_bytes(const std::vector<int>& bytes) {
    ScreenRow row{};
    for (std::size_t i = 0; i < bytes.size(); ++i)
        row.set(i, Cell{static_cast<std::uint8_t>(bytes[i])});
    return row;
}

// What row_text must give: each glyph's text, trailing blanks and zeros off.
std::string expected_text(const ScreenRow& row) {
    std::size_t end = row.size();
    while (end > 0 && (row[end - 1].ch == ' ' || row[end - 1].ch == 0)) --end;
    std::string text;
    for (std::size_t i = 0; i < end; ++i) text += cp437_glyph(row[i].ch);
    return text;
}

TEST(RowTextTableTest, EveryByteInEveryColumnGivesItsGlyph) {
    for (int b = 0; b < 256; ++b) {
        for (const int column : {0, 40, kColumns - 1}) {
            std::vector<int> bytes(static_cast<std::size_t>(column + 1), 'x');
            bytes[static_cast<std::size_t>(column)] = b;
            const ScreenRow row = row_of_bytes(bytes);
            ASSERT_EQ(row_text(row), expected_text(row)) << "byte " << b << " column " << column;
        }
    }
}

TEST(RowTextTableTest, OnlyTheBytesShowWhateverTheColoursHold) {
    // Colours that look like text themselves, rows of every length, and a
    // glyph past ASCII now and then: the text is the bytes' glyphs alone.
    std::mt19937 random(13);
    for (int round = 0; round < 400; ++round) {
        ScreenRow row{};
        const std::size_t length = static_cast<std::size_t>(round % (kColumns + 1));
        for (std::size_t i = 0; i < row.size(); ++i) {
            Cell cell;
            cell.fg = static_cast<std::uint8_t>(0x21 + random() % 0x5E);
            cell.bg = static_cast<std::uint8_t>(random() % 256);
            if (i < length) {
                cell.ch = static_cast<std::uint8_t>(random() % 50 == 0 ? 0x80 + random() % 0x80
                                                                       : 0x21 + random() % 0x5E);
            }
            row.set(i, cell);
        }
        ASSERT_EQ(row_text(row), expected_text(row)) << "round " << round;
    }
}

TEST(RowTextTableTest, FullRowsOfTheLongestGlyphs) {
    const struct {
        const char* name;
        int byte;
    } cases[] = {{"three-byte glyphs", 0xCD}, {"two-byte glyphs", 0x80}, {"plain letters", 'W'}};
    for (const auto& c : cases) {
        const ScreenRow row = row_of_bytes(std::vector<int>(kColumns, c.byte));
        EXPECT_EQ(row_text(row), expected_text(row)) << c.name;
    }
}

TEST(RowTextTableTest, AppendKeepsWhatTheBufferHolds) {
    const ScreenRow row = row_of_bytes({'a', 0xCD, 0, 'b', ' ', ' '});
    std::string out = "before|";
    append_row_text(out, row);
    EXPECT_EQ(out, "before|a═ b");
    append_row_text(out, row_of_bytes({}));
    EXPECT_EQ(out, "before|a═ b") << "a blank row adds nothing";
    append_row_text(out, row);
    EXPECT_EQ(out, "before|a═ ba═ b");
}

std::uint8_t byte_of(char c) {
    return static_cast<std::uint8_t>(c);
}

TEST(RowTextTableTest, TextFollowsEveryWriteFillAndScrollOfTheRows) {
    // A row's text ends at its last seen character however it got there:
    // texts written over and past each other, blanks and zeros written
    // last, fills with blanks, zeros or characters, rows scrolled in.
    std::mt19937 random(11);
    ScreenCells cells{};
    for (int step = 0; step < 2000; ++step) {
        ScreenRow& row = cells[random() % kRows];
        const Cell colours = cell_of(random);
        switch (random() % 6) {
            case 0: {
                const std::size_t column = random() % kColumns;
                std::string text(random() % (kColumns - column + 1), ' ');
                for (char& ch : text) ch = "ab \0\xCD"[random() % 5];
                row.write(column, text, colours);
                break;
            }
            case 1:
                row.set(random() % kColumns, colours);
                break;
            case 2:
                row.set(random() % kColumns, Cell{byte_of(random() % 2 == 0 ? ' ' : '\0')});
                break;
            case 3:
                row.fill(Cell{byte_of("x \0"[random() % 3])});
                break;
            default:
                cells.scroll_up(Cell{byte_of(random() % 4 == 0 ? '-' : ' ')});
        }
        for (std::size_t r = 0; r < cells.size(); ++r) {
            ASSERT_EQ(row_text(cells[r]), expected_text(cells[r])) << "step " << step;
            ASSERT_EQ(blank_row(cells[r]), expected_text(cells[r]).empty()) << "step " << step;
        }
    }
}

TEST(RowTextTableTest, RowsCompareByTheirCellsAlone) {
    // Written and blanked again, a row is what a fresh one is.
    ScreenRow row{};
    row.write(0, "abc", Cell{});
    for (std::size_t c = 0; c < 3; ++c) row.set(c, Cell{});
    EXPECT_EQ(row, ScreenRow{});
    EXPECT_EQ(row_text(row), "");
}

TEST(RowTextTableTest, BlankRowsAreThoseWithNoText) {
    const std::vector<std::vector<int>> rows = {{}, {0, ' ', 0}, {'.'}, {0, 0, 0xFF}, {' ', 1}};
    for (const auto& bytes : rows) {
        const ScreenRow row = row_of_bytes(bytes);
        EXPECT_EQ(blank_row(row), row_text(row).empty()) << bytes.size() << " bytes";
    }
}

}  // namespace
}  // namespace zenta::host
