// The host's lines when standard error goes where the screen goes.
//
// * The same terminal (`Sharing::Terminal`): a line written while the screen
//   is on show would land on top of it, so the lines are held from the
//   screen's first drawing and written, in order, below it once it is
//   finished (by the next line after the end, or `release`, which the host
//   calls as the run ends). A line said before the screen is drawn (a
//   refusal of the command line) is written at once.
// * The same file, pipe or journal stream (`Sharing::Log`): before each
//   line the transcript writes the rows it holds, as before a child program
//   starts (screen/transcript_display.h), so a section's summary follows its
//   listing in the log.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "screen/diagnostics.h"
#include "screen/display.h"

namespace zenta::host {

enum class Sharing { Terminal, Log };

class SharedOutputDiagnostics final : public Diagnostics {
public:
    SharedOutputDiagnostics(Diagnostics& inner, Display& display, Sharing sharing)
        : inner_(inner), display_(display), sharing_(sharing) {}
    void say(std::string_view text) override;
    void say_all(std::span<const std::string> lines) override;
    // The held lines, written now.
    void release();

private:
    // Whether a line goes out now; holds it otherwise.
    bool before_line();

    Diagnostics& inner_;
    Display& display_;
    Sharing sharing_;
    std::vector<std::string> held_;
};

}  // namespace zenta::host
