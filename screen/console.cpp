// The board's console: the 25 x 80 screen model and its operations.
//
// A text is written row piece by row piece, so print_text costs one pass
// over the text and one call to the display, however long the text is.
#include "screen/console.h"

#include <algorithm>
#include <cstddef>

#include "base/error.h"

namespace zenta {

namespace {

// 8 ticks of the 18.2 Hz system clock, counted from the start of the tone.
constexpr std::chrono::milliseconds kBeepWait{440};

bool valid_row(int row) {
    return row >= 1 && row <= host::kRows;
}
bool valid_column(int column) {
    return column >= 1 && column <= host::kColumns;
}

}  // namespace

std::string double_rule(int length) {
    return std::string(static_cast<std::size_t>(std::max(length, 0)), kDoubleRule);
}

Console::Console(host::Display& display, host::Clock& clock) : display_(display), clock_(clock) {}

host::CursorPos Console::cursor() const {
    return {row_, column_};
}

void Console::clear_screen() {
    display_.clearing(cells_);
    cells_.fill(blank());
    row_ = 1;
    column_ = 1;
    wrap_pending_ = false;
    notify();
}

void Console::move_cursor(int row, int column) {
    if (!valid_row(row) || !valid_column(column)) raise(ErrorCode::InvalidArgument);
    row_ = row;
    column_ = column;
    wrap_pending_ = false;
    notify();
}

void Console::move_cursor(int row) {
    move_cursor(row, column_);
}

void Console::print_text(std::string_view text) {
    const std::size_t length = text.size();
    // A text that fits on one row but not in the rest of this one starts on
    // the next row; a longer one starts here whatever happens.
    if (length <= static_cast<std::size_t>(host::kColumns) &&
        static_cast<std::size_t>(column_) + length - 1 > static_cast<std::size_t>(host::kColumns)) {
        advance_row();
    }
    std::size_t done = 0;
    while (done < length) {
        settle_wrap();
        const std::size_t room = static_cast<std::size_t>(host::kColumns - column_ + 1);
        const std::size_t piece = std::min(room, length - done);
        cells_[row_ - 1].write(static_cast<std::size_t>(column_ - 1), text.substr(done, piece),
                               blank());
        done += piece;
        column_ += static_cast<int>(piece);
        if (column_ > host::kColumns) {
            // Past column 80: on to the next row, except that on row 25 the
            // scroll waits for the next character or line end.
            column_ = 1;
            if (row_ < host::kRows) {
                ++row_;
            } else {
                wrap_pending_ = true;
            }
        }
    }
    notify();
}

void Console::new_line() {
    advance_row();
    notify();
}

void Console::beep() {
    display_.bell();
    clock_.pause(kBeepWait);
    notify();
}

void Console::set_colours(int foreground, int background) {
    // 16 colours and 16 blinking ones in front, 16 behind: what a cell holds.
    if (foreground < 0 || foreground > 31 || background < 0 || background > 15) {
        raise(ErrorCode::InvalidArgument);
    }
    fg_ = foreground;
    bg_ = background;
    notify();
}

void Console::starting_child() {
    display_.starting_child(cells_);
}

void Console::finish() {
    if (finished_) return;
    finished_ = true;
    display_.finish(cells_);
}

void Console::advance_row() {
    settle_wrap();
    column_ = 1;
    if (row_ < host::kRows) {
        ++row_;
    } else {
        scroll();
    }
}

void Console::settle_wrap() {
    if (!wrap_pending_) return;
    wrap_pending_ = false;
    scroll();
}

void Console::scroll() {
    display_.scrolling_off(cells_[0]);
    cells_.scroll_up(blank());
}

host::Cell Console::blank() const {
    return {' ', static_cast<std::uint8_t>(fg_), static_cast<std::uint8_t>(bg_)};
}

void Console::notify() {
    display_.changed(cells_, cursor());
}

}  // namespace zenta
