// The display of a run asked to be quiet (`--quiet`) whose standard output
// is not a terminal: the screen model is kept as ever, but no transcript is
// written, so a scheduler's log holds only the lines on standard error.
#pragma once

#include "screen/display.h"

namespace zenta::host {

class SilentDisplay final : public Display {
public:
    void scrolling_off(const ScreenRow&) override {}
    void clearing(const ScreenCells&) override {}
    void changed(const ScreenCells&, CursorPos) override {}
    void bell() override {}
    void starting_child(const ScreenCells&) override {}
    void finish(const ScreenCells&) override {}
};

}  // namespace zenta::host
