// The transcript: rows in UTF-8 plain text as they leave the screen, for
// output that is not a terminal (a file, a pipe, a scheduler's log).
#include <string>
#include <vector>

#include "linefile/host/display.h"

namespace linefile::host {

std::vector<std::string> transcript_lines(const ScreenCells& cells) {
    std::vector<std::string> lines;
    lines.reserve(cells.size());
    for (const ScreenRow& row : cells) lines.push_back(row_text(row));
    // Blank rows between written ones stay as empty lines; those after the
    // last non-blank row are not written at all.
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

void TranscriptDisplay::scrolling_off(const ScreenRow& top) {
    std::string line = row_text(top);
    line += '\n';
    out_.write(line.data(), static_cast<std::streamsize>(line.size()));
}

void TranscriptDisplay::clearing(const ScreenCells& before) {
    write_screen(before);
}

void TranscriptDisplay::finish(const ScreenCells& last) {
    write_screen(last);
    out_.flush();
}

void TranscriptDisplay::write_screen(const ScreenCells& cells) {
    std::string text;
    for (const std::string& line : transcript_lines(cells)) {
        text += line;
        text += '\n';
    }
    if (!text.empty()) out_.write(text.data(), static_cast<std::streamsize>(text.size()));
}

}  // namespace linefile::host
