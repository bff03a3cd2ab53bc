/*
 * Turns messages into single lines headed by the program's name and hands them to a stream in
 * finished blocks; board bytes are made readable as UTF-8 by a separate step beforehand.
 */
#include "linefile/host/diagnostics.h"

#include <cstdint>
#include <ostream>

#include "linefile/host/screen.h"

namespace linefile::host {

// Expects code page 437: 0x82 gives é, so text already in UTF-8 would come out garbled.
std::string shown(std::string_view board_bytes) {
    std::string out;
    out.reserve(board_bytes.size());
    for (const char c : board_bytes) {
        const auto byte = static_cast<std::uint8_t>(c);
        if (byte == 0) {
            out += ' ';
        } else {
            out += cp437_glyph(byte);
        }
    }
    return out;
}

std::string diagnostic_line(std::string_view program, std::string_view text) {
    std::string line(program);
    line += ": ";
    for (const char c : text) {
        const auto byte = static_cast<std::uint8_t>(c);
        // Bytes from 128 up pass through, as they may belong to UTF-8 glyphs. A line feed becomes
        // ◙, which keeps one message on one line.
        if (byte < 32 || byte == 127) {
            line += byte == 0 ? " " : cp437_glyph(byte);
        } else {
            line += c;
        }
    }
    return line;
}

// Standard error writes at every insertion: each call puts its lines out in
// one write.
void StreamDiagnostics::write_out(const std::string& block) {
    out_.write(block.data(), static_cast<std::streamsize>(block.size()));
    out_.flush();
}

void StreamDiagnostics::say(std::string_view text) {
    write_out(diagnostic_line(program_, text) + '\n');
}

void StreamDiagnostics::say_all(std::span<const std::string> lines) {
    std::string block;
    for (const std::string& line : lines) {
        block += diagnostic_line(program_, line);
        block += '\n';
    }
    write_out(block);
}

}  // namespace linefile::host
