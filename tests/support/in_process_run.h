// A program run in-process on a scratch board: its `run` function called with
// a host whose screen is recorded, whose clock stands at a given time and
// whose command processor only records its calls. The board is drive C: and
// the current directory, as for a run of the built program (program_run.h).
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "host/host.h"
#include "os/clock.h"
#include "os/commands.h"
#include "tests/support/board_dir.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/recording_diagnostics.h"
#include "tests/support/recording_display.h"
#include "tests/support/recording_runner.h"

namespace testing_support {

struct InProcessRun {
    explicit InProcessRun(const zenta::host::LocalTime& at) : clock(at) {}

    int status = -1;
    testing_support::RecordingDisplay display;
    testing_support::FixedClock clock;
    testing_support::RecordingRunner runner;
    RecordingDiagnostics diagnostics;    // standard error
    std::ostringstream standard_output;  // an output named "-"

    // Transcript lines: rows that left the screen, then the final screen.
    const std::vector<std::string>& lines() const { return display.lines; }
    const zenta::host::ScreenCells& screen() const { return display.last_cells; }
    bool has_line(const std::string& text) const;
    // Whether a line on standard error is `text` after the program's name.
    bool said(const std::string& text) const;

    // The host of one run on `board` through `fs`: ZENTA_DRIVES names the
    // board as drive C, beside `more_env`.
    zenta::host::Host host_for(const BoardDir& board, zenta::host::FileSystem& fs,
                               std::vector<std::string> args,
                               const zenta::host::Environment& more_env = {});
};

// The bytes of one row of the screen, all 80 of them.
std::string row_bytes(const zenta::host::ScreenCells& cells, int row);
// `length` bytes of the screen from `row`, `column` on (both from 1).
std::string text_at(const zenta::host::ScreenCells& cells, int row, int column, std::size_t length);
// A transcript line's text from board bytes: the double rule (205) as its
// glyph, every other byte as it is.
std::string glyphs(const std::string& bytes);

}  // namespace testing_support
