// The display for output that is not a terminal (a file, a pipe, a
// scheduler's log): UTF-8 plain text of the rows as they leave the screen
// (the top row on a scroll; rows 1 to the last non-blank row on a clear and
// at the end), trailing blanks removed, blank rows between written ones as
// empty lines. No colours, nothing for a beep. A combined log (the display's
// rows, a child program's output, the host's lines) reads in the order of
// events.
#pragma once

#include <array>
#include <ostream>
#include <string>

#include "screen/display.h"
#include "screen/held_text.h"

namespace zenta::host {

// The rows written before a child program started, each as long as it
// stands unchanged; they move up with a scroll.
class WrittenRows {
public:
    bool any() const { return any_; }
    void mark(const ScreenCells& now);    // every row, as it is now
    void update(const ScreenCells& now);  // a row that changed no longer counts
    // Row 1 leaves by a scroll: whether it is one already written.
    bool scroll(const ScreenRow& top);
    // `cells` as the transcript sees them: the written rows blank.
    ScreenCells unwritten(const ScreenCells& cells) const;
    void clear();

private:
    std::array<bool, kRows> marked_{};
    ScreenCells at_mark_{};
    bool any_ = false;
};

class TranscriptDisplay final : public Display {
public:
    // `out` has the display's held text as its buffer until the display goes.
    explicit TranscriptDisplay(std::ostream& out) : out_(out), held_(out) {}
    void scrolling_off(const ScreenRow& top) override;
    void clearing(const ScreenCells& before) override;
    void changed(const ScreenCells& now, CursorPos) override {
        latest_ = &now;
        written_.update(now);
    }
    void bell() override {}
    // Before a child program starts, the rows a clear would write are
    // written, so the log shows them before the child's output; from then on
    // those rows count as blank for the transcript until a cell of them
    // changes (the screen itself is unchanged), so they are not written
    // twice.
    void starting_child(const ScreenCells& now) override;
    void finish(const ScreenCells& last) override;
    // The same before a host line goes to the same file or pipe.
    void before_host_line() override;

private:
    void write_screen(const ScreenCells& cells);
    // The screen as it goes out now: the rows written already blank.
    void write_unwritten(const ScreenCells& cells);
    void put(const char* text, std::size_t size) {
        held_.sputn(text, static_cast<std::streamsize>(size));
    }
    std::ostream& out_;
    // The text is held in 64 KiB pieces in front of the stream's own buffer
    // for as long as the display lives: a row that scrolls off is built there
    // in place, and the system sees few large writes; every flush of the
    // stream, and the display's end, puts out what is held.
    HeldText held_;
    WrittenRows written_;
    std::string text_;  // the bytes of one screen, kept for the next
    // The screen as of the latest change (the console's own model, which
    // outlives every change); none before the first and after the end.
    const ScreenCells* latest_ = nullptr;
};

}  // namespace zenta::host
