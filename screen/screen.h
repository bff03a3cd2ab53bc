// The 25 x 80 screen model: cells with their colours, the cursor, and the
// text a row shows.
//
// A cell holds a code page 437 byte and its colours; a row's text is each
// byte's glyph in UTF-8 (bytes 1..31 and 127 too; 0 as a blank), trailing
// blanks removed. The screen keeps its rows as a ring so a scroll moves no
// cells. Nothing here touches the host: the console changes the model and a
// Display (display.h) shows it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zenta::host {

inline constexpr int kRows = 25;
inline constexpr int kColumns = 80;

// What a cell reads as: its byte and colours.
struct Cell {
    std::uint8_t ch = ' ';
    std::uint8_t fg = 7;
    std::uint8_t bg = 0;
    bool operator==(const Cell&) const = default;
};

// A row of 80 cells kept as three runs of bytes: the characters side by
// side, apart from the foregrounds and the backgrounds. Writing a text is
// then a copy and two fills, blanking a row three fills, and the row's text
// is read from the characters as they stand: a listing does all three for
// every line it shows (bench/README.md, row `ScreenRow`: 262.1 M -> 286.4 M
// instructions with cells of three bytes each).
class ScreenRow {
public:
    ScreenRow() { fill(Cell{}); }
    static constexpr std::size_t size() { return kColumns; }

    // A cell as a value (const, so `row[c] = cell` does not compile: set it).
    const Cell operator[](std::size_t column) const {
        return {chars_[column], fgs_[column], bgs_[column]};
    }
    void set(std::size_t column, const Cell& cell) {
        chars_[column] = cell.ch;
        fgs_[column] = cell.fg;
        bgs_[column] = cell.bg;
    }
    void fill(const Cell& cell);
    // `text`'s bytes from `column` on, in the colours of `colours`; the text
    // ends at column 80 at the latest.
    void write(std::size_t column, std::string_view text, const Cell& colours) {
        std::memcpy(&chars_[column], text.data(), text.size());
        std::memset(&fgs_[column], colours.fg, text.size());
        std::memset(&bgs_[column], colours.bg, text.size());
    }
    // The character bytes, column 1 first.
    std::span<const std::uint8_t, kColumns> chars() const { return chars_; }

    bool operator==(const ScreenRow&) const = default;

private:
    using Bytes = std::array<std::uint8_t, kColumns>;
    Bytes chars_;
    Bytes fgs_;
    Bytes bgs_;
};

// The 25 rows of a screen, [0] being row 1. The rows are kept as a ring with
// the place of row 1, so a scroll (row 1 leaves, a blank row 25 comes in)
// moves no cells: a listing scrolls once for every line it shows. Indexing,
// iteration (row 1 first) and comparison see the rows in screen order only.
class ScreenCells {
public:
    template <class Owner, class Row>
    class RowIterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = ScreenRow;
        using difference_type = std::ptrdiff_t;
        using pointer = Row*;
        using reference = Row&;

        RowIterator() = default;
        RowIterator(Owner* owner, std::size_t row) : owner_(owner), row_(row) {}
        Row& operator*() const { return (*owner_)[row_]; }
        Row* operator->() const { return &(*owner_)[row_]; }
        RowIterator& operator++() {
            ++row_;
            return *this;
        }
        RowIterator operator++(int) {
            RowIterator before = *this;
            ++row_;
            return before;
        }
        bool operator==(const RowIterator&) const = default;

    private:
        Owner* owner_ = nullptr;
        std::size_t row_ = 0;
    };
    using value_type = ScreenRow;
    using size_type = std::size_t;
    using iterator = RowIterator<ScreenCells, ScreenRow>;
    using const_iterator = RowIterator<const ScreenCells, const ScreenRow>;

    ScreenRow& operator[](std::size_t row) { return rows_[slot(row)]; }
    const ScreenRow& operator[](std::size_t row) const { return rows_[slot(row)]; }
    // Throws std::out_of_range beyond row 25, as std::array::at does.
    ScreenRow& at(std::size_t row);
    const ScreenRow& at(std::size_t row) const;
    static constexpr std::size_t size() { return kRows; }
    ScreenRow& front() { return (*this)[0]; }
    const ScreenRow& front() const { return (*this)[0]; }
    ScreenRow& back() { return (*this)[kRows - 1]; }
    const ScreenRow& back() const { return (*this)[kRows - 1]; }

    iterator begin() { return {this, 0}; }
    iterator end() { return {this, kRows}; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, kRows}; }

    void fill(const Cell& cell);  // every cell of every row
    // Row 1 leaves; rows 2..25 become rows 1..24; row 25 is `blank` all along.
    void scroll_up(const Cell& blank);

    bool operator==(const ScreenCells& other) const;

private:
    std::size_t slot(std::size_t row) const {
        const std::size_t at = top_ + row;
        return at < static_cast<std::size_t>(kRows) ? at : at - kRows;
    }

    std::array<ScreenRow, kRows> rows_{};
    std::size_t top_ = 0;  // where row 1 is in rows_
};

struct CursorPos {
    int row = 1;     // 1..25
    int column = 1;  // 1..80
};

// The UTF-8 text of a code page 437 byte as the screen shows it.
std::string_view cp437_glyph(std::uint8_t byte);
// Whether a row shows nothing: no character but blanks and zero bytes.
bool blank_row(const ScreenRow& row);
// A row as transcript text (glyphs, trailing blanks removed) added to the
// end of `out`, so a display that writes a row at a time can keep one
// buffer for all of them.
void append_row_text(std::string& out, const ScreenRow& row);
// Room for the text of any row (three bytes a glyph at most) and a byte
// after it, such as a line end.
inline constexpr std::size_t kRowTextRoom = kColumns * 3 + 1;
using RowTextRoom = std::array<char, kRowTextRoom>;
// The same text written at the start of `room` (a RowTextRoom, or as much
// room anywhere else); gives its length.
std::size_t put_row_text(std::span<char, kRowTextRoom> room, const ScreenRow& row);

}  // namespace zenta::host
