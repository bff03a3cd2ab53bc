/*
 * Renders screen rows as text for comparison.
 */
#include "tests/support/screen_text.h"

namespace testing_support {

std::string row_text(const zenta::host::ScreenRow& row) {
    std::string text;
    zenta::host::append_row_text(text, row);
    return text;
}

std::vector<std::string> transcript_lines(const zenta::host::ScreenCells& cells) {
    // Only blank rows at the bottom are dropped: text in rows 1 and 3 alone gives three lines.
    std::size_t rows = cells.size();
    while (rows > 0 && zenta::host::blank_row(cells[rows - 1])) --rows;
    std::vector<std::string> lines;
    for (std::size_t r = 0; r < rows; ++r) lines.push_back(row_text(cells[r]));
    return lines;
}

}  // namespace testing_support
