/*
 * Connects a program's run function to recorders and reads back what they caught. host_for hands
 * the run's own display, clock, runner and diagnostics to a host, so it comes before the run;
 * has_line and said search the recorded lines after it. The free functions cut text out of screen
 * cells and turn board bytes into comparable text.
 */
#include "tests/support/in_process_run.h"

#include <algorithm>

namespace testing_support {

// Matches a whole line exactly, so trailing blanks count.
bool InProcessRun::has_line(const std::string& text) const {
    return std::find(lines().begin(), lines().end(), text) != lines().end();
}

bool InProcessRun::said(const std::string& text) const {
    return std::any_of(
        diagnostics.lines.begin(), diagnostics.lines.end(), [&](const std::string& line) {
            // Cuts at the first ": " only, so "areakeep: a: b" says "a: b". A line without that
            // separator never matches.
            const std::size_t name_end = line.find(": ");
            return name_end != std::string::npos && line.substr(name_end + 2) == text;
        });
}

zenta::host::Host InProcessRun::host_for(const BoardDir& board, zenta::host::FileSystem& fs,
                                         std::vector<std::string> args,
                                         const zenta::host::Environment& more_env) {
    zenta::host::Environment env = more_env;
    // Set after more_env is copied, so the scratch board wins over a ZENTA_DRIVES given there.
    env["ZENTA_DRIVES"] = "C=" + board.path();
    return zenta::host::Host{fs,           display,         clock,
                             runner,       diagnostics,     std::move(env),
                             board.path(), std::move(args), standard_output};
}

std::string row_bytes(const zenta::host::ScreenCells& cells, int row) {
    const auto chars = cells.at(static_cast<std::size_t>(row - 1)).chars();
    return std::string(chars.begin(), chars.end());
}

std::string text_at(const zenta::host::ScreenCells& cells, int row, int column,
                    std::size_t length) {
    // Column 5 with length 3 takes offsets 4 to 6. A length that passes the row's end is cut
    // short: column 79 with length 5 gives two bytes of an 80-byte row.
    return row_bytes(cells, row).substr(column - 1, length);
}

std::string glyphs(const std::string& bytes) {
    std::string out;
    for (const char c : bytes) {
        // The cast matters where char is signed: byte 205 would read as -51 there and never match.
        if (static_cast<unsigned char>(c) == 205) {
            out += "\u2550";
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace testing_support
