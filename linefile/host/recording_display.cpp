// The display of the tests: the transcript kept as lines in memory, with the
// latest model and the number of bells.
#include "linefile/host/recording_display.h"

namespace linefile::host {

void RecordingDisplay::scrolling_off(const ScreenRow& top) {
    lines.push_back(row_text(top));
}

void RecordingDisplay::clearing(const ScreenCells& before) {
    for (std::string& line : transcript_lines(before)) lines.push_back(std::move(line));
}

void RecordingDisplay::changed(const ScreenCells& now, CursorPos cursor) {
    last_cells = now;
    last_cursor = cursor;
}

void RecordingDisplay::finish(const ScreenCells& last) {
    clearing(last);
    finished = true;
}

}  // namespace linefile::host
