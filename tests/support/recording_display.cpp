/*
 * Collects transcript lines in memory as rows leave the screen, using written_ to leave out rows
 * already accounted for.
 */
#include "tests/support/recording_display.h"

namespace testing_support {

using linefile::host::CursorPos;
using linefile::host::ScreenCells;
using linefile::host::ScreenRow;

void RecordingDisplay::scrolling_off(const ScreenRow& top) {
    // A true result means the row adds no line here.
    if (written_.scroll(top)) return;
    lines.push_back(linefile::host::row_text(top));
}

void RecordingDisplay::clearing(const ScreenCells& before) {
    // The unwritten rows are taken before written_ is cleared, since they depend on its state.
    for (std::string& line : linefile::host::transcript_lines(written_.unwritten(before))) {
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
    // Marked after clearing(), which ends by resetting written_.
    written_.mark(now);
}

void RecordingDisplay::finish(const ScreenCells& last) {
    clearing(last);
    finished = true;
}

}  // namespace testing_support
