#include "screen/diagnostics.h"

#include <algorithm>
#include <cstdint>
#include <ostream>

#include "screen/screen.h"

namespace zenta::host {

namespace {

// `text` appended to `into` with each byte that `plain` refuses written as
// its glyph (0 as a blank); runs of plain bytes go in at once.
template <typename Plain>
void append_glyphs(std::string& into, std::string_view text, Plain plain) {
    into.reserve(into.size() + text.size());
    const char* at = text.data();
    const char* const end = at + text.size();
    while (at != end) {
        const char* const stop =
            std::find_if(at, end, [&](char c) { return !plain(static_cast<std::uint8_t>(c)); });
        into.append(at, stop);
        if (stop == end) break;
        const auto byte = static_cast<std::uint8_t>(*stop);
        into += byte == 0 ? " " : cp437_glyph(byte);
        at = stop + 1;
    }
}

}  // namespace

void append_shown(std::string& into, std::string_view board_bytes) {
    // Printable ASCII is its own glyph.
    append_glyphs(into, board_bytes, [](std::uint8_t byte) { return byte >= 0x20 && byte < 0x7F; });
}

std::string shown(std::string_view board_bytes) {
    std::string out;
    append_shown(out, board_bytes);
    return out;
}

void append_diagnostic_line(std::string& into, std::string_view program, std::string_view text) {
    into += program;
    into += ": ";
    append_glyphs(into, text, [](std::uint8_t byte) { return byte >= 32 && byte != 127; });
}

// Standard error writes at every insertion: each call puts its lines out in
// one write.
void StreamDiagnostics::write_out(const std::string& block) {
    out_.write(block.data(), static_cast<std::streamsize>(block.size()));
    out_.flush();
}

void StreamDiagnostics::say(std::string_view text) {
    std::string line;
    append_diagnostic_line(line, program_, text);
    line += '\n';
    write_out(line);
}

void StreamDiagnostics::say_all(std::span<const std::string> lines) {
    std::string block;
    for (const std::string& line : lines) {
        append_diagnostic_line(block, program_, line);
        block += '\n';
    }
    write_out(block);
}

}  // namespace zenta::host
