// The display for a terminal on standard output: the model is mirrored onto
// the terminal's top 25 rows with cursor addressing and colour sequences,
// each cell's byte shown as its code page 437 glyph in UTF-8 (bytes 1..31
// and 127 too; 0 as a blank). Only changed cells are sent. A beep sends BEL.
#pragma once

#include <ostream>
#include <string>

#include "screen/display.h"

namespace zenta::host {

class TerminalDisplay final : public Display {
public:
    explicit TerminalDisplay(std::ostream& out);
    void scrolling_off(const ScreenRow& top) override;
    void clearing(const ScreenCells& before) override;
    void changed(const ScreenCells& now, CursorPos cursor) override;
    void bell() override;
    // The terminal shows the screen already; the child writes from the cursor.
    void starting_child(const ScreenCells&) override {}
    void finish(const ScreenCells& last) override;
    bool showing() const override { return started_ && !finished_; }

private:
    void move_to(int row, int column);
    void use_colours(const Cell& cell);
    void send();

    std::ostream& out_;
    ScreenCells shown_{};  // what the terminal shows now
    bool started_ = false;
    bool finished_ = false;
    std::string batch_;        // bytes for the terminal, written once per change
    CursorPos at_{0, 0};       // the terminal's cursor; row 0 when not known
    Cell pen_{0, 0xFF, 0xFF};  // the colours last sent; 0xFF when not known
    CursorPos cursor_{};       // the model's cursor at the latest change
};

}  // namespace zenta::host
