// Where the 25 x 80 screen model reaches the person.
//
// The console (screen/console.h) keeps the model and tells a Display what
// happens to it; the Display decides what the host sees. One header per
// display: terminal_display.h (standard output is a terminal),
// transcript_display.h (anything else); tests keep theirs in tests/support.
#pragma once

#include "screen/screen.h"

namespace zenta::host {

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
    // A child program (the command processor) is about to write to the same
    // output; `now` is what the screen shows.
    virtual void starting_child(const ScreenCells& now) = 0;
    // The program ends; `last` is the final screen.
    virtual void finish(const ScreenCells& last) = 0;

    // For the host's lines when standard error goes where the screen goes
    // (screen/shared_output.h). Whether the screen is on show now, drawn and
    // not yet finished: a line written to the same terminal would land on it.
    virtual bool showing() const { return false; }
    // A host line is about to go to the same file or pipe: the rows so far go
    // first, as before a child program starts.
    virtual void before_host_line() {}
};

}  // namespace zenta::host
