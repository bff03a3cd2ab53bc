// The board's console: a 25 x 80 code page 437 screen with colours, driven
// by the few operations both programs use.
//
// print_text's fit rule: a text of at most 80 characters that does not fit
// in the rest of the row starts on the next row; a longer one starts where
// the cursor is. After column 80 the cursor goes to column 1 of the next row.
// Moving below row 25 scrolls the screen up one row; a wrap caused by the
// last character written on row 25 scrolls only when the next character or
// line end comes. move_cursor outside the screen throws BoardError(5).
// A beep rings the display's bell and then waits about 0.44 s (8 ticks of
// the 18.2 Hz clock from the tone's start) through the clock's pause.
//
// Console tells its Display about every change; it owns no host resource.
#pragma once

#include <string_view>

#include "os/clock.h"
#include "screen/display.h"

namespace zenta {

// The double horizontal line, code page 437 byte 205.
inline constexpr char kDoubleRule = static_cast<char>(205);
std::string double_rule(int length);

class Console {
public:
    Console(host::Display& display, host::Clock& clock);

    void clear_screen();
    void move_cursor(int row, int column);
    void move_cursor(int row);  // keeps the current column
    void print_text(std::string_view text);
    void new_line();
    void beep();
    // Foreground 0..31 (16..31 blinking), background 0..15; others throw
    // BoardError(5).
    void set_colours(int foreground, int background);

    // A child program is about to write to the same output (the display
    // puts the screen's rows there first, if it keeps a transcript).
    void starting_child();
    // The program ends: the display gets the final screen (once).
    void finish();

    const host::ScreenCells& cells() const { return cells_; }
    host::CursorPos cursor() const;  // where the next character goes
    int foreground() const { return fg_; }
    int background() const { return bg_; }

private:
    void advance_row();        // to column 1 of the next row, scrolling on row 25
    void settle_wrap();        // carry out a wrap left pending on row 25
    void scroll();             // everything up one row; a blank row 25
    host::Cell blank() const;  // a blank in the current colours
    void notify();

    host::Display& display_;
    host::Clock& clock_;
    host::ScreenCells cells_{};
    int row_ = 1;
    int column_ = 1;
    bool wrap_pending_ = false;
    int fg_ = 7;
    int bg_ = 0;
    bool finished_ = false;
};

}  // namespace zenta
