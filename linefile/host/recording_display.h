// The display of the tests: the transcript lines a TranscriptDisplay would
// write, kept in memory, with the latest model, cursor and the bells rung.
#pragma once

#include <string>
#include <vector>

#include "linefile/host/display.h"

namespace linefile::host {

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
