// Where the 25 x 80 screen model reaches the person.
//
// The console (linefile/console.h) keeps the model and tells a Display what
// happens to it; the Display decides what the host sees:
// * TerminalDisplay, when standard output is a terminal: the model is
//   mirrored onto the terminal's top 25 rows with cursor addressing and
//   colour sequences, each cell's byte shown as its code page 437 glyph in
//   UTF-8 (bytes 1..31 and 127 too; 0 as a blank). Only changed cells are
//   sent. A beep sends BEL.
// * TranscriptDisplay, anything else: UTF-8 plain text of the rows as they
//   leave the screen (the top row on a scroll; rows 1 to the last non-blank
//   row on a clear and at the end), trailing blanks removed, blank rows
//   between written ones as empty lines. No colours, nothing for a beep.
// * RecordingDisplay (tests) keeps the transcript lines in memory.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace linefile::host {

inline constexpr int kRows = 25;
inline constexpr int kColumns = 80;

struct Cell {
    std::uint8_t ch = ' ';
    std::uint8_t fg = 7;
    std::uint8_t bg = 0;
    bool operator==(const Cell&) const = default;
};

using ScreenRow = std::array<Cell, kColumns>;
using ScreenCells = std::array<ScreenRow, kRows>;  // [0] is row 1

struct CursorPos {
    int row = 1;     // 1..25
    int column = 1;  // 1..80
};

class Display {
public:
    virtual ~Display() = default;
    // The top row is about to leave the screen by a scroll.
    virtual void scrolling_off(const ScreenRow& top) = 0;
    // The screen is about to be cleared; `before` is what it showed.
    virtual void clearing(const ScreenCells& before) = 0;
    // The model changed (called after each console operation); a terminal
    // redraws what differs, a transcript ignores it.
    virtual void changed(const ScreenCells& now, CursorPos cursor) = 0;
    virtual void bell() = 0;
    // The program ends; `last` is the final screen.
    virtual void finish(const ScreenCells& last) = 0;
};

// The UTF-8 text of a code page 437 byte as the screen shows it.
const char* cp437_glyph(std::uint8_t byte);
// A row as transcript text: glyphs, trailing blanks removed.
std::string row_text(const ScreenRow& row);
// A screen as transcript lines: rows 1 to the last row holding a non-blank
// character (none for a blank screen), each as row_text.
std::vector<std::string> transcript_lines(const ScreenCells& cells);

class TranscriptDisplay final : public Display {
public:
    explicit TranscriptDisplay(std::ostream& out) : out_(out) {}
    void scrolling_off(const ScreenRow& top) override;
    void clearing(const ScreenCells& before) override;
    void changed(const ScreenCells&, CursorPos) override {}
    void bell() override {}
    void finish(const ScreenCells& last) override;

private:
    void write_screen(const ScreenCells& cells);
    std::ostream& out_;
};

class TerminalDisplay final : public Display {
public:
    explicit TerminalDisplay(std::ostream& out);
    void scrolling_off(const ScreenRow& top) override;
    void clearing(const ScreenCells& before) override;
    void changed(const ScreenCells& now, CursorPos cursor) override;
    void bell() override;
    void finish(const ScreenCells& last) override;

private:
    void move_to(int row, int column);
    void use_colours(const Cell& cell);
    void send();

    std::ostream& out_;
    ScreenCells shown_{};  // what the terminal shows now
    bool started_ = false;
    std::string batch_;        // bytes for the terminal, written once per change
    CursorPos at_{0, 0};       // the terminal's cursor; row 0 when not known
    Cell pen_{0, 0xFF, 0xFF};  // the colours last sent; 0xFF when not known
    CursorPos cursor_{};       // the model's cursor at the latest change
};

// For tests: the transcript lines as they would be written, plus counters.
class RecordingDisplay final : public Display {
public:
    void scrolling_off(const ScreenRow& top) override;
    void clearing(const ScreenCells& before) override;
    void changed(const ScreenCells& now, CursorPos cursor) override;
    void bell() override { ++bells; }
    void finish(const ScreenCells& last) override;

    std::vector<std::string> lines;  // transcript lines, without line ends
    ScreenCells last_cells{};        // the model after the latest change
    CursorPos last_cursor{};
    int bells = 0;
    bool finished = false;
};

}  // namespace linefile::host
