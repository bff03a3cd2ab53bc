// The transcript: rows in UTF-8 plain text as they leave the screen, for
// output that is not a terminal (a file, a pipe, a scheduler's log).
//
// Every row goes out as one write of its text and line end, built in one
// buffer kept for the whole run.
#include <string>
#include <vector>

#include "linefile/host/transcript_display.h"

namespace linefile::host {

namespace {

// Rows 1 to the last holding a non-blank character; 0 for a blank screen.
std::size_t written_rows(const ScreenCells& cells) {
    std::size_t rows = cells.size();
    while (rows > 0 && blank_row(cells[rows - 1])) --rows;
    return rows;
}

}  // namespace

std::vector<std::string> transcript_lines(const ScreenCells& cells) {
    // Blank rows between written ones stay as empty lines; those after the
    // last non-blank row are not written at all.
    std::vector<std::string> lines(written_rows(cells));
    for (std::size_t r = 0; r < lines.size(); ++r) append_row_text(lines[r], cells[r]);
    return lines;
}

void TranscriptDisplay::scrolling_off(const ScreenRow& top) {
    text_.clear();
    append_row_text(text_, top);
    text_ += '\n';
    out_.write(text_.data(), static_cast<std::streamsize>(text_.size()));
}

void TranscriptDisplay::clearing(const ScreenCells& before) {
    write_screen(before);
}

void TranscriptDisplay::finish(const ScreenCells& last) {
    write_screen(last);
    out_.flush();
}

void TranscriptDisplay::write_screen(const ScreenCells& cells) {
    text_.clear();
    const std::size_t rows = written_rows(cells);
    for (std::size_t r = 0; r < rows; ++r) {
        append_row_text(text_, cells[r]);
        text_ += '\n';
    }
    if (!text_.empty()) out_.write(text_.data(), static_cast<std::streamsize>(text_.size()));
}

}  // namespace linefile::host
