// The transcript: rows in UTF-8 plain text as they leave the screen, for
// output that is not a terminal (a file, a pipe, a scheduler's log).
//
// A row that scrolls off is built in place at the end of the held text; a
// screen's rows are built in one buffer kept for the whole run and copied
// into it (bench/README.md, row `HeldText`).
#include "screen/transcript_display.h"

#include <string>
#include <vector>

namespace zenta::host {

namespace {

// Rows 1 to the last holding a non-blank character; 0 for a blank screen.
std::size_t written_rows(const ScreenCells& cells) {
    std::size_t rows = cells.size();
    while (rows > 0 && blank_row(cells[rows - 1])) --rows;
    return rows;
}

}  // namespace

void WrittenRows::mark(const ScreenCells& now) {
    marked_.fill(true);
    at_mark_ = now;
    any_ = true;
}

void WrittenRows::update(const ScreenCells& now) {
    if (!any_) return;
    bool still = false;
    for (std::size_t r = 0; r < now.size(); ++r) {
        if (marked_[r] && now[r] != at_mark_[r]) marked_[r] = false;
        still = still || marked_[r];
    }
    // Once every row has changed, the screen is all the transcript's again.
    any_ = still;
}

bool WrittenRows::scroll(const ScreenRow& top) {
    if (!any_) return false;
    const bool written = marked_[0] && top == at_mark_[0];
    for (std::size_t r = 0; r + 1 < marked_.size(); ++r) marked_[r] = marked_[r + 1];
    marked_.back() = false;
    at_mark_.scroll_up(Cell{});
    return written;
}

ScreenCells WrittenRows::unwritten(const ScreenCells& cells) const {
    ScreenCells seen = cells;
    for (std::size_t r = 0; r < seen.size(); ++r) {
        if (marked_[r] && seen[r] == at_mark_[r]) seen[r].fill(Cell{});
    }
    return seen;
}

void WrittenRows::clear() {
    marked_.fill(false);
    any_ = false;
}

void TranscriptDisplay::scrolling_off(const ScreenRow& top) {
    if (written_.scroll(top)) return;
    // Written once, straight into the held text.
    char* const room = held_.room(kRowTextRoom);
    if (room == nullptr) return;
    std::size_t length = put_row_text(std::span<char, kRowTextRoom>(room, kRowTextRoom), top);
    room[length++] = '\n';
    held_.keep(length);
}

void TranscriptDisplay::clearing(const ScreenCells& before) {
    write_unwritten(before);
    written_.clear();
}

void TranscriptDisplay::starting_child(const ScreenCells& now) {
    write_unwritten(now);
    // The child writes to the same output: what is written so far goes first.
    out_.flush();
    written_.mark(now);
}

void TranscriptDisplay::finish(const ScreenCells& last) {
    write_unwritten(last);
    out_.flush();
    latest_ = nullptr;
}

void TranscriptDisplay::before_host_line() {
    if (latest_ != nullptr) {
        starting_child(*latest_);
    } else {
        out_.flush();
    }
}

void TranscriptDisplay::write_unwritten(const ScreenCells& cells) {
    if (written_.any()) {
        write_screen(written_.unwritten(cells));
    } else {
        write_screen(cells);
    }
}

void TranscriptDisplay::write_screen(const ScreenCells& cells) {
    text_.clear();
    const std::size_t rows = written_rows(cells);
    for (std::size_t r = 0; r < rows; ++r) {
        append_row_text(text_, cells[r]);
        text_ += '\n';
    }
    put(text_.data(), text_.size());
}

}  // namespace zenta::host
