/*
 * Turns screen events into transcript lines, with written_ tracking which rows need no further
 * line.
 */
#include "tests/support/recording_display.h"

#include "tests/support/screen_text.h"

namespace testing_support {

using zenta::host::CursorPos;
using zenta::host::ScreenCells;
using zenta::host::ScreenRow;

void RecordingDisplay::scrolling_off(const ScreenRow& top) {
    // A true result means this row adds no line.
    if (written_.scroll(top)) return;
    lines.push_back(row_text(top));
}

void RecordingDisplay::clearing(const ScreenCells& before) {
    // Only the rows written_ reports as unwritten are added.
    for (std::string& line : transcript_lines(written_.unwritten(before))) {
        lines.push_back(std::move(line));
    }
    written_.clear();
}

void RecordingDisplay::changed(const ScreenCells& now, CursorPos cursor) {
    last_cells = now;
    last_cursor = cursor;
    written_.update(now);
}

void RecordingDisplay::starting_child(const ScreenCells& now) {
    clearing(now);
    // Must follow clearing(), which empties written_ and would wipe the marks.
    written_.mark(now);
}

void RecordingDisplay::finish(const ScreenCells& last) {
    clearing(last);
    finished = true;
}

}  // namespace testing_support
