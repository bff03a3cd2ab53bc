// The screen model mirrored onto a terminal's top 25 rows.
//
// shown_ is what the terminal shows after the bytes sent so far; a change
// sends only the cells that differ from it. A scroll is done by the terminal
// itself inside rows 1..25, so a long listing costs one row per line rather
// than a whole screen.
#include "screen/terminal_display.h"

#include <array>
#include <ostream>
#include <string_view>

namespace zenta::host {

namespace {

// A cell that no model holds (colours stop at 31), for rows whose content on
// the terminal is not known.
constexpr Cell kUnknown{0, 0xFF, 0xFF};

// DOS colours 0..7 are black, blue, green, cyan, red, magenta, brown, light
// grey; ANSI numbers them black, red, green, yellow, blue, magenta, cyan,
// white.
constexpr int kAnsiColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

void append_number(std::string& out, int n) {
    char digits[12];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n > 0);
    while (count > 0) out += digits[--count];
}

}  // namespace

TerminalDisplay::TerminalDisplay(std::ostream& out) : out_(out) {}

void TerminalDisplay::scrolling_off(const ScreenRow&) {
    // Before the first change the terminal is redrawn whole anyway.
    if (!started_) return;
    // Scroll rows 1..25 only: rows below the screen stay as they are. Setting
    // the region homes the cursor, so its place is unknown afterwards.
    batch_ += "\x1b[1;25r\x1b[25;1H\n\x1b[r";
    at_ = {0, 0};
    shown_.scroll_up(kUnknown);
}

void TerminalDisplay::clearing(const ScreenCells&) {
    // The blanks of the clear reach the terminal by the next change.
}

void TerminalDisplay::changed(const ScreenCells& now, CursorPos cursor) {
    if (!started_) {
        started_ = true;
        batch_ += "\x1b[0m\x1b[H\x1b[2J";
        at_ = {1, 1};
        pen_ = kUnknown;
        shown_.fill(kUnknown);
    }
    for (int r = 0; r < kRows; ++r) {
        if (now[r] == shown_[r]) continue;
        for (int c = 0; c < kColumns; ++c) {
            const Cell cell = now[r][c];
            if (cell == shown_[r][c]) continue;
            move_to(r + 1, c + 1);
            use_colours(cell);
            batch_ += cp437_glyph(cell.ch);
            shown_[r].set(c, cell);
            // After column 80 this is 81, never a target: the terminal's own
            // pending wrap never decides where the next glyph lands.
            at_.column = c + 2;
        }
    }
    cursor_ = cursor;
    move_to(cursor.row, cursor.column);
    send();
}

void TerminalDisplay::bell() {
    batch_ += '\a';
    send();
}

void TerminalDisplay::finish(const ScreenCells& last) {
    if (!started_ || finished_) return;
    finished_ = true;
    batch_ += "\x1b[0m";
    pen_ = kUnknown;
    // The shell's prompt comes on the cursor's row when nothing is written
    // from there down (as after a last message line, or row 24 of a message
    // screen), else on the row after the last written one: it never covers
    // any of the screen.
    int last_written = 0;
    for (int r = 1; r <= kRows; ++r) {
        if (!blank_row(last[r - 1])) last_written = r;
    }
    at_ = {0, 0};
    if (cursor_.row > last_written) {
        move_to(cursor_.row, 1);
    } else if (last_written < kRows) {
        move_to(last_written + 1, 1);
    } else {
        move_to(kRows, 1);
        batch_ += "\r\n";
    }
    send();
}

void TerminalDisplay::move_to(int row, int column) {
    if (at_.row == row && at_.column == column) return;
    batch_ += "\x1b[";
    append_number(batch_, row);
    batch_ += ';';
    append_number(batch_, column);
    batch_ += 'H';
    at_ = {row, column};
}

void TerminalDisplay::use_colours(const Cell& cell) {
    if (cell.fg == pen_.fg && cell.bg == pen_.bg) return;
    const int fg = cell.fg & 15;
    const int bg = cell.bg & 15;
    batch_ += "\x1b[0;";
    if (cell.fg >= 16) batch_ += "5;";  // blinking foreground
    append_number(batch_, (fg < 8 ? 30 : 90) + kAnsiColour[fg & 7]);
    batch_ += ';';
    append_number(batch_, (bg < 8 ? 40 : 100) + kAnsiColour[bg & 7]);
    batch_ += 'm';
    pen_ = cell;
}

void TerminalDisplay::send() {
    if (batch_.empty()) return;
    out_.write(batch_.data(), static_cast<std::streamsize>(batch_.size()));
    out_.flush();
    batch_.clear();
}

}  // namespace zenta::host
