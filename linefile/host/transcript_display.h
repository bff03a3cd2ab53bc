// The display for output that is not a terminal (a file, a pipe, a
// scheduler's log): UTF-8 plain text of the rows as they leave the screen
// (the top row on a scroll; rows 1 to the last non-blank row on a clear and
// at the end), trailing blanks removed, blank rows between written ones as
// empty lines. No colours, nothing for a beep.
#pragma once

#include <ostream>
#include <string>

#include "linefile/host/display.h"

namespace linefile::host {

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
    std::string text_;  // the bytes of one write, kept for the next
};

}  // namespace linefile::host
