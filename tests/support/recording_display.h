// The display of the tests and fuzz targets: the transcript lines a
// TranscriptDisplay would write, kept in memory, with the latest model,
// cursor and the bells rung.
#pragma once

#include <string>
#include <vector>

#include "linefile/host/transcript_display.h"

namespace testing_support {

class RecordingDisplay final : public linefile::host::Display {
public:
    void scrolling_off(const linefile::host::ScreenRow& top) override;
    void clearing(const linefile::host::ScreenCells& before) override;
    void changed(const linefile::host::ScreenCells& now, linefile::host::CursorPos cursor) override;
    void bell() override { ++bells; }
    void starting_child(const linefile::host::ScreenCells& now) override;
    void finish(const linefile::host::ScreenCells& last) override;

    std::vector<std::string> lines;            // transcript lines, without line ends
    linefile::host::ScreenCells last_cells{};  // the model after the latest change
    linefile::host::CursorPos last_cursor{};
    int bells = 0;
    bool finished = false;

private:
    linefile::host::WrittenRows written_;  // as the transcript keeps them
};

}  // namespace testing_support
