// The screen's rows as a ring: a scroll blanks one row and moves the place
// of row 1, whatever the rows hold.
#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "linefile/host/screen.h"

namespace linefile::host {

namespace {

// A row of one cell, copied from itself in doubling pieces: the three-byte
// cells defeat a plain loop's vector stores, and a scroll blanks a row for
// every line of a listing.
void fill_row(ScreenRow& row, const Cell& cell) {
    row[0] = cell;
    std::size_t done = 1;
    while (done < row.size()) {
        const std::size_t piece = std::min(done, row.size() - done);
        std::memcpy(&row[done], &row[0], piece * sizeof(Cell));
        done += piece;
    }
}

}  // namespace

ScreenRow& ScreenCells::at(std::size_t row) {
    if (row >= size()) throw std::out_of_range("screen row");
    return (*this)[row];
}

const ScreenRow& ScreenCells::at(std::size_t row) const {
    if (row >= size()) throw std::out_of_range("screen row");
    return (*this)[row];
}

void ScreenCells::fill(const Cell& cell) {
    for (ScreenRow& row : rows_) fill_row(row, cell);
}

void ScreenCells::scroll_up(const Cell& blank) {
    if (!(blank == blank_)) {
        fill_row(blank_row_, blank);
        blank_ = blank;
    }
    // The old row 1 is the new row 25.
    rows_[top_] = blank_row_;
    top_ = slot(1);
}

bool ScreenCells::operator==(const ScreenCells& other) const {
    for (std::size_t row = 0; row < size(); ++row) {
        if ((*this)[row] != other[row]) return false;
    }
    return true;
}

}  // namespace linefile::host
