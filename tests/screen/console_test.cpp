// The console's screen model: where texts land, wrapping, scrolling, the
// wrap left pending on row 25, colours per cell and the beep's wait.
#include "screen/console.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "base/error.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/recording_display.h"
#include "tests/support/screen_text.h"

namespace zenta {
namespace {

using host::kColumns;
using host::kRows;

// n letters that show where each character of a text went.
std::string letters(int n) {
    // The alphabet repeats after 26 letters, and 80 is no multiple of 26, so a text's second row
    // starts with 'c' (80 % 26 = 2) and not with 'a'. A test can therefore tell the rows of a long
    // text apart. Zero gives an empty text.
    std::string text;
    for (int i = 0; i < n; ++i) text += static_cast<char>('a' + i % 26);
    return text;
}

class ConsoleTest : public ::testing::Test {
protected:
    // Tests count rows from 1 as the console does, while cells() counts from 0. row_text drops
    // trailing blanks, so a blank row compares equal to "".
    std::string row(int r) const { return testing_support::row_text(console.cells()[r - 1]); }
    void expect_cursor(int r, int c) const {
        EXPECT_EQ(console.cursor().row, r);
        EXPECT_EQ(console.cursor().column, c);
    }
    // Rows 1..25 read "row 1" .. "row 25", so a scroll shows by its labels.
    void label_rows() {
        // Each label is placed by moving the cursor, since new_line on row 25 would scroll. The
        // cursor is left at 25,7, just after the six characters of "row 25", and several tests
        // start from there.
        for (int r = 1; r <= kRows; ++r) {
            console.move_cursor(r, 1);
            console.print_text("row " + std::to_string(r));
        }
    }

    testing_support::RecordingDisplay display;
    testing_support::FixedClock clock{host::LocalTime{}};
    // Must stay below display and clock: members are initialised in the order of their
    // declaration, and the console is built from both.
    Console console{display, clock};
};

// ---------------------------------------------------------------------------
// Where a text lands on an empty screen

struct PlacementCase {
    const char* name;
    // Rows and columns count from 1.
    int row, column, length;   // the cursor before, the text's length
    int first_row, first_col;  // where its first character lands
    int cursor_row, cursor_col;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in a failure
// instead of the bytes of the struct.
void PrintTo(const PlacementCase& c, std::ostream* os) {
    *os << c.name;
}

class PlacementTest : public ConsoleTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(PlacementTest, WritesTheTextInReadingOrderFromItsFirstCell) {
    const PlacementCase& c = GetParam();
    console.move_cursor(c.row, c.column);
    const std::string text = letters(c.length);
    console.print_text(text);

    // Every other cell stays blank: the text is one run in reading order.
    const int first = (c.first_row - 1) * kColumns + (c.first_col - 1);
    // Walks the screen as one run of cells counted from 0. For 50 letters that go to 4,1, first is
    // 3 * 80 + 0 = 240, so cells 240 to 289 hold the letters and the others must be blank.
    for (int i = 0; i < kRows * kColumns; ++i) {
        const int at = i - first;
        const char expected = at >= 0 && at < c.length ? text[at] : ' ';
        // ASSERT ends the test at the first wrong cell; a shifted text would otherwise report a
        // failure for nearly each of its cells.
        ASSERT_EQ(console.cells()[i / kColumns][i % kColumns].ch, expected)
            << "row " << i / kColumns + 1 << " column " << i % kColumns + 1;
    }
    expect_cursor(c.cursor_row, c.cursor_col);
    EXPECT_TRUE(display.lines.empty()) << "nothing scrolled";
}

// The expected values follow one rule: a text of up to 80 characters that does not fit in the rest
// of the row starts on the next one, and a longer text starts at the cursor. From column 38 there
// are 80 - 38 + 1 = 43 cells left, so 43 stay and 44 move. The 81 from column 5 put 76 on row 3
// and 5 on row 4, which leaves the cursor at 4,6.
const PlacementCase kPlacements[] = {
    {"100 from 3,1 fill row 3 and 20 of row 4", 3, 1, 100, 3, 1, 4, 21},
    {"50 at 3,40 do not fit and go to row 4", 3, 40, 50, 4, 1, 4, 51},
    {"43 at 3,38 end in column 80 and wrap", 3, 38, 43, 3, 38, 4, 1},
    {"44 at 3,38 go to row 4", 3, 38, 44, 4, 1, 4, 45},
    {"80 from column 1 fill the row", 3, 1, 80, 3, 1, 4, 1},
    {"80 from column 2 go to the next row", 3, 2, 80, 4, 1, 5, 1},
    {"81 start at the cursor", 3, 5, 81, 3, 5, 4, 6},
    {"a short text stays on the row", 7, 10, 5, 7, 10, 7, 15},
    {"79 from column 1 leave the cursor in column 80", 3, 1, 79, 3, 1, 3, 80},
    {"10 at 3,70 end in column 79", 3, 70, 10, 3, 70, 3, 80},
    {"11 at 3,70 end in column 80 and wrap", 3, 70, 11, 3, 70, 4, 1},
    {"an empty text changes nothing", 3, 40, 0, 3, 40, 3, 40},
    {"160 from row 24 end with a wrap on row 25", 24, 1, 160, 24, 1, 25, 1},
};

INSTANTIATE_TEST_SUITE_P(Console, PlacementTest, ::testing::ValuesIn(kPlacements));

// ---------------------------------------------------------------------------
// Line ends and scrolling

TEST_F(ConsoleTest, NewLineAfterAnExactFitSkipsTheWrappedRow) {
    console.move_cursor(3, 38);
    // The text fills columns 38 to 80, so the cursor is already at 4,1 when new_line moves it on
    // to row 5.
    console.print_text(letters(43));
    console.new_line();
    expect_cursor(5, 1);
}

TEST_F(ConsoleTest, EightyCharacterLineAndNewLineLeaveAnEmptyRow) {
    for (const int start : {3, 24, 25}) {
        SCOPED_TRACE("line on row " + std::to_string(start));
        console.clear_screen();
        // Comes after clear_screen, which hands the rows of the previous turn to the display;
        // emptied earlier, the list would still hold them and spoil the count below.
        display.lines.clear();
        console.move_cursor(start, 1);
        console.print_text(letters(80));
        console.new_line();
        // The row differs by start: from row 3 the cursor ends on row 5, from rows 24 and 25 it
        // ends on row 25. The checks below are therefore relative to it.
        const int r = console.cursor().row;
        EXPECT_EQ(console.cursor().column, 1);
        EXPECT_EQ(row(r), "");
        EXPECT_EQ(row(r - 1), "");
        // From row 25 the text leaves a wrap pending. new_line first carries that out and then
        // does its own step, two scrolls in all, so the text stands on row 23, as it does after
        // the one scroll from row 24.
        EXPECT_EQ(row(r - 2), letters(80));
        // Rows 24 and 25 end on the bottom row: each row below it scrolled once.
        EXPECT_EQ(static_cast<int>(display.lines.size()), std::max(0, start - 23));
    }
}

TEST_F(ConsoleTest, NewLineOnRow25ScrollsUpOneRow) {
    label_rows();
    console.new_line();
    EXPECT_EQ(display.lines, std::vector<std::string>{"row 1"});
    EXPECT_EQ(row(1), "row 2");
    EXPECT_EQ(row(24), "row 25");
    EXPECT_EQ(row(25), "");
    expect_cursor(25, 1);
}

TEST_F(ConsoleTest, TextThatDoesNotFitOnRow25ScrollsFirst) {
    label_rows();
    // The cursor stands at 25,7 with 74 cells left, so the 80 letters need a new row. The scroll
    // has to come before the writing, or "row 25" would be overwritten.
    console.print_text(letters(80));
    EXPECT_EQ(display.lines, std::vector<std::string>{"row 1"});
    EXPECT_EQ(row(24), "row 25");
    EXPECT_EQ(row(25), letters(80));
}

TEST_F(ConsoleTest, WrapOnRow25WaitsForTheNextCharacter) {
    label_rows();
    // Back to column 1, so that the 80 letters fit on the row and replace its label without a
    // scroll.
    console.move_cursor(25, 1);
    console.print_text(letters(80));
    EXPECT_TRUE(display.lines.empty());
    EXPECT_EQ(row(1), "row 1");
    EXPECT_EQ(row(25), letters(80));
    // While the wrap waits, the cursor already reads column 1 of row 25, although that cell still
    // holds the first letter of the text.
    expect_cursor(25, 1);
    console.print_text("");
    EXPECT_TRUE(display.lines.empty()) << "an empty text is no next character";

    // A full row more fits at column 1: one scroll, and the wrap waits again.
    console.print_text(letters(80));
    EXPECT_EQ(display.lines, std::vector<std::string>{"row 1"});
    EXPECT_EQ(row(24), letters(80));
    EXPECT_EQ(row(25), letters(80));

    // This character carries out the wrap left by the second full row, so "row 2" leaves before
    // the x is written.
    console.print_text("x");
    EXPECT_EQ(display.lines, (std::vector<std::string>{"row 1", "row 2"}));
    EXPECT_EQ(row(25), "x");
    expect_cursor(25, 2);
}

TEST_F(ConsoleTest, WrapInsideATextOnRow25ScrollsAtOnce) {
    console.move_cursor(25, 1);
    // Longer than a row, so it starts at the cursor. Three scrolls lift its first 80 letters from
    // row 25 to row 22, and the last 10 end in column 10.
    console.print_text(letters(250));  // wraps after 80, 160 and 240
    EXPECT_EQ(display.lines.size(), 3u);
    EXPECT_EQ(row(22), letters(80));
    EXPECT_EQ(row(25), letters(250).substr(240));
    expect_cursor(25, 11);
}

TEST_F(ConsoleTest, MovingTheCursorDropsAPendingWrap) {
    console.move_cursor(25, 1);
    console.print_text(letters(80));
    // The form with the row alone keeps column 1, where the full row left the cursor. If the wrap
    // survived the move, the "y" below would scroll the screen.
    console.move_cursor(10);
    expect_cursor(10, 1);
    console.print_text("y");
    EXPECT_TRUE(display.lines.empty());
    EXPECT_EQ(row(10), "y");
    EXPECT_EQ(row(25), letters(80));
}

// ---------------------------------------------------------------------------
// The cursor

TEST_F(ConsoleTest, MoveCursorWithTheRowAloneKeepsTheColumn) {
    console.clear_screen();
    console.move_cursor(5);
    expect_cursor(5, 1);
    console.move_cursor(3, 40);
    console.move_cursor(7);
    expect_cursor(7, 40);
}

TEST_F(ConsoleTest, MoveCursorOutsideTheScreenIsInvalidArgument) {
    struct Place {
        int row, column;  // column 0 stands for the form with the row alone
    };
    const Place outside[] = {{0, 1}, {26, 1}, {1, 81}, {-1, 5}, {0, 0}, {26, 0}};
    console.move_cursor(3, 40);
    for (const Place& p : outside) {
        SCOPED_TRACE(std::to_string(p.row) + "," + std::to_string(p.column));
        try {
            // Column 0 picks the form with the row alone, so {0, 0} and {26, 0} test its own range
            // check.
            if (p.column == 0) {
                console.move_cursor(p.row);
            } else {
                console.move_cursor(p.row, p.column);
            }
            // Reached when the call did not throw. ADD_FAILURE records the failure without
            // throwing, so the loop goes on to the next place.
            ADD_FAILURE() << "no error";
        } catch (const BoardError& e) {
            EXPECT_EQ(e.code(), ErrorCode::InvalidArgument);
        }
        // A rejected move must leave both row and column as they were.
        expect_cursor(3, 40);
    }
    // Checked apart from the table, where column 0 has its other meaning.
    EXPECT_THROW(console.move_cursor(1, 0), BoardError);
}

// ---------------------------------------------------------------------------
// Double rule

TEST_F(ConsoleTest, DoubleRuleOf37AtColumn24EndsInColumn60) {
    console.move_cursor(5, 24);
    console.print_text(double_rule(37));
    const host::ScreenRow& r = console.cells()[4];
    for (int c = 1; c <= kColumns; ++c) {
        // 37 characters from column 24 end in column 24 + 37 - 1 = 60. Byte 205 is the double
        // horizontal line of code page 437.
        EXPECT_EQ(r[c - 1].ch, c >= 24 && c <= 60 ? 205 : ' ') << "column " << c;
    }
    expect_cursor(5, 61);
    EXPECT_EQ(double_rule(0), "");
    EXPECT_EQ(double_rule(-3), "");
}

// ---------------------------------------------------------------------------
// Colours

TEST_F(ConsoleTest, TextsOfEveryLengthTakeTheirBytesAndTheCurrentColours) {
    // Texts of 1 to 80 bytes of every value, from several columns, in
    // colours that change between them: each cell written holds its byte
    // and the colours of its text, and the cells around it are untouched.
    std::uint32_t x = 99;
    for (int length = 1; length <= kColumns; ++length) {
        for (const int column : {1, 2, 9}) {
            // A text that does not fit would start on the next row, away from the row checked
            // here. So 80 bytes are tried from column 1 alone, and from column 9 the longest text
            // has 72.
            if (column + length - 1 > kColumns) continue;
            SCOPED_TRACE(std::to_string(length) + " bytes from column " + std::to_string(column));
            // Resets the colours before clearing, so that cells outside the text are known to be
            // blanks in 7 on 0.
            console.set_colours(7, 0);
            console.clear_screen();
            const int fg = length % 32;
            const int bg = (length + column) % 16;
            console.set_colours(fg, bg);
            std::string text;
            for (int i = 0; i < length; ++i) {
                // A linear congruential generator: unsigned arithmetic wraps, and the top byte is
                // taken because the low bits of such a generator repeat after short periods. The
                // fixed seed gives the same bytes in each run.
                x = x * 1103515245u + 12345u;
                text += static_cast<char>(x >> 24);
            }
            console.move_cursor(7, column);
            console.print_text(text);
            const host::ScreenRow& r = console.cells()[6];
            for (int c = 1; c <= kColumns; ++c) {
                const bool written = c >= column && c < column + length;
                const host::Cell expected =
                    written
                        ? host::Cell{static_cast<std::uint8_t>(text[c - column]),
                                     static_cast<std::uint8_t>(fg), static_cast<std::uint8_t>(bg)}
                        : host::Cell{' ', 7, 0};
                ASSERT_EQ(r[c - 1], expected) << "column " << c;
            }
        }
    }
}

TEST_F(ConsoleTest, EachCellKeepsTheColoursItWasWrittenIn) {
    console.print_text("A");
    console.set_colours(14, 1);
    console.print_text("B");
    const host::ScreenRow& r = console.cells()[0];
    EXPECT_EQ(r[0], (host::Cell{'A', 7, 0}));
    EXPECT_EQ(r[1], (host::Cell{'B', 14, 1}));
    EXPECT_EQ(r[2], (host::Cell{' ', 7, 0})) << "untouched cells keep theirs";

    // The row a scroll brings in is blank in the current colours.
    console.move_cursor(25, 1);
    // Scrolls, with 14 on 1 still set from the "B" above.
    console.new_line();
    EXPECT_EQ(console.cells()[24][0], (host::Cell{' ', 14, 1}));
}

TEST_F(ConsoleTest, ClearScreenBlanksInTheCurrentColours) {
    struct Colours {
        int fg, bg;
    };
    // The second turn goes back to 7 on 0, so a clear must also replace cells that stand in other
    // colours than the current ones.
    for (const Colours c : {Colours{15, 1}, Colours{7, 0}}) {
        console.move_cursor(9, 9);
        console.print_text("text");
        console.set_colours(c.fg, c.bg);
        console.clear_screen();
        const host::Cell blank{' ', static_cast<std::uint8_t>(c.fg),
                               static_cast<std::uint8_t>(c.bg)};
        for (const host::ScreenRow& r : console.cells()) {
            for (std::size_t column = 0; column < r.size(); ++column) {
                ASSERT_EQ(r[column], blank) << "column " << column + 1;
            }
        }
        expect_cursor(1, 1);
    }
}

TEST_F(ConsoleTest, ColoursOutsideTheCellRangeAreInvalidArgument) {
    struct Colours {
        int fg, bg;
    };
    // One step past each end: a foreground runs from 0 to 31, a background from 0 to 15.
    for (const Colours c : {Colours{-1, 0}, Colours{32, 0}, Colours{7, 16}, Colours{7, -1}}) {
        EXPECT_THROW(console.set_colours(c.fg, c.bg), BoardError) << c.fg << " on " << c.bg;
    }
    // The rejected calls must have left the starting colours in place.
    EXPECT_EQ(console.foreground(), 7);
    EXPECT_EQ(console.background(), 0);
    console.set_colours(31, 15);  // blinking white on white is allowed
    EXPECT_EQ(console.foreground(), 31);
}

// ---------------------------------------------------------------------------
// Beep, the display's view, the end

TEST_F(ConsoleTest, BeepRingsOnceAndWaits440Milliseconds) {
    console.beep();
    EXPECT_EQ(display.bells, 1);
    EXPECT_EQ(clock.paused(), std::chrono::milliseconds(440));
    console.beep();
    EXPECT_EQ(display.bells, 2);
    // The clock adds up its pauses, so two beeps come to 2 * 440.
    EXPECT_EQ(clock.paused(), std::chrono::milliseconds(880));
}

TEST_F(ConsoleTest, DisplaySeesEveryChangeAndTheScreenBeforeAClear) {
    console.move_cursor(2, 3);
    console.print_text("hello");
    EXPECT_EQ(display.last_cells, console.cells());
    EXPECT_EQ(display.last_cursor.row, 2);
    EXPECT_EQ(display.last_cursor.column, 8);
    console.clear_screen();
    // The clear hands over the rows down to the last one with text: row 1 is blank, and row 2
    // keeps the two blanks before column 3.
    EXPECT_EQ(display.lines, (std::vector<std::string>{"", "  hello"}));
    EXPECT_EQ(display.last_cells, console.cells());
    EXPECT_EQ(display.last_cursor.row, 1);
}

TEST_F(ConsoleTest, FinishHandsOverTheFinalScreenOnce) {
    console.move_cursor(3, 1);
    console.print_text("last");
    console.finish();
    // A second call must add no lines; the comparison below would show the three rows twice.
    console.finish();
    EXPECT_TRUE(display.finished);
    EXPECT_EQ(display.lines, (std::vector<std::string>{"", "", "last"}));
}

}  // namespace
}  // namespace zenta
