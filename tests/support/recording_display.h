// The display of the tests and fuzz targets: the transcript lines a
// TranscriptDisplay would write, kept in memory, with the latest model,
// cursor and the bells rung.
#pragma once

#include <string>
#include <vector>

#include "screen/transcript_display.h"

namespace testing_support {

class RecordingDisplay final : public zenta::host::Display {
public:
    void scrolling_off(const zenta::host::ScreenRow& top) override;
    void clearing(const zenta::host::ScreenCells& before) override;
    void changed(const zenta::host::ScreenCells& now, zenta::host::CursorPos cursor) override;
    void bell() override { ++bells; }
    void starting_child(const zenta::host::ScreenCells& now) override;
    void finish(const zenta::host::ScreenCells& last) override;

    std::vector<std::string> lines;         // transcript lines, without line ends
    zenta::host::ScreenCells last_cells{};  // the model after the latest change
    zenta::host::CursorPos last_cursor{};
    int bells = 0;
    bool finished = false;

private:
    zenta::host::WrittenRows written_;  // as the transcript keeps them
};

}  // namespace testing_support
