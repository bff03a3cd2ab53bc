// A row's three runs of bytes, and the screen's rows as a ring: a scroll
// blanks one row and moves the place of row 1, whatever the rows hold.
#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "screen/screen.h"

namespace zenta::host {

void ScreenRow::fill(const Cell& cell) {
    chars_.fill(cell.ch);
    fgs_.fill(cell.fg);
    bgs_.fill(cell.bg);
}

ScreenRow& ScreenCells::at(std::size_t row) {
    if (row >= size()) throw std::out_of_range("screen row");
    return (*this)[row];
}

const ScreenRow& ScreenCells::at(std::size_t row) const {
    if (row >= size()) throw std::out_of_range("screen row");
    return (*this)[row];
}

void ScreenCells::fill(const Cell& cell) {
    for (ScreenRow& row : rows_) row.fill(cell);
}

void ScreenCells::scroll_up(const Cell& blank) {
    // The old row 1 is the new row 25.
    rows_[top_].fill(blank);
    top_ = slot(1);
}

bool ScreenCells::operator==(const ScreenCells& other) const {
    for (std::size_t row = 0; row < size(); ++row) {
        if ((*this)[row] != other[row]) return false;
    }
    return true;
}

}  // namespace zenta::host
