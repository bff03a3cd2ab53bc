// The host's own words to the sysop: one line each on standard error.
//
// The board's screen goes to standard output; everything the host adds
// (plain-language failures, notices, a run's change summary) goes here, so a
// scheduler's log can keep the two apart. Each `say` is one line: the
// program's name, ": ", the text, a line end. Board bytes in a text must
// first go through `shown`, which writes them as the transcript does (code
// page 437 glyphs in UTF-8), so no control byte of board data reaches a
// terminal or a log; `say` itself shows any control byte left in the text
// (a host path holding one, say) the same way.
#pragma once

#include <iosfwd>
#include <span>
#include <string>
#include <string_view>

namespace zenta::host {

class Diagnostics {
public:
    virtual ~Diagnostics() = default;
    // One line; `text` has no line end of its own.
    virtual void say(std::string_view text) = 0;
    // Several lines in order (a section's change summary). A sink may write
    // them at once: a large section's thousands of lines then cost the log
    // one write, not one each.
    virtual void say_all(std::span<const std::string> lines) {
        for (const std::string& line : lines) say(line);
    }
};

// Lines on a stream (standard error), prefixed with the program's name and
// flushed one by one, so they interleave with the screen in a shared log.
class StreamDiagnostics final : public Diagnostics {
public:
    StreamDiagnostics(std::ostream& out, std::string program)
        : out_(out), program_(std::move(program)) {}
    void say(std::string_view text) override;
    void say_all(std::span<const std::string> lines) override;

private:
    void write_out(const std::string& block);

    std::ostream& out_;
    std::string program_;
};

// Board bytes as the transcript shows them: each byte as its code page 437
// glyph in UTF-8 (printable ASCII as itself, 0 as a blank).
std::string shown(std::string_view board_bytes);
// `shown(board_bytes)` appended to `into`.
void append_shown(std::string& into, std::string_view board_bytes);

// The line `say` writes for `text`, without its line end, appended to `into`
// (a block of several lines is built so): control bytes (0 to 31 and 127)
// as glyphs, every other byte as it is.
void append_diagnostic_line(std::string& into, std::string_view program, std::string_view text);

}  // namespace zenta::host
