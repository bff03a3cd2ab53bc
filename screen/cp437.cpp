// Code page 437 as the DOS screen shows it, in UTF-8: every byte is a glyph,
// the control bytes 1..31 and 127 too, so board data never reaches a host
// as a control character. Byte 0 shows as a blank.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

#include "screen/screen.h"

namespace zenta::host {

namespace {

constexpr std::array<const char*, 256> kGlyphs = {
    " ", "☺", "☻",  "♥", "♦", "♣", "♠", "•", "◘", "○", "◙", "♂", "♀",  "♪", "♫", "☼",       // 00
    "►", "◄", "↕",  "‼", "¶", "§", "▬", "↨", "↑", "↓", "→", "←", "∟",  "↔", "▲", "▼",       // 10
    " ", "!", "\"", "#", "$", "%", "&", "'", "(", ")", "*", "+", ",",  "-", ".", "/",       // 20
    "0", "1", "2",  "3", "4", "5", "6", "7", "8", "9", ":", ";", "<",  "=", ">", "?",       // 30
    "@", "A", "B",  "C", "D", "E", "F", "G", "H", "I", "J", "K", "L",  "M", "N", "O",       // 40
    "P", "Q", "R",  "S", "T", "U", "V", "W", "X", "Y", "Z", "[", "\\", "]", "^", "_",       // 50
    "`", "a", "b",  "c", "d", "e", "f", "g", "h", "i", "j", "k", "l",  "m", "n", "o",       // 60
    "p", "q", "r",  "s", "t", "u", "v", "w", "x", "y", "z", "{", "|",  "}", "~", "⌂",       // 70
    "Ç", "ü", "é",  "â", "ä", "à", "å", "ç", "ê", "ë", "è", "ï", "î",  "ì", "Ä", "Å",       // 80
    "É", "æ", "Æ",  "ô", "ö", "ò", "û", "ù", "ÿ", "Ö", "Ü", "¢", "£",  "¥", "₧", "ƒ",       // 90
    "á", "í", "ó",  "ú", "ñ", "Ñ", "ª", "º", "¿", "⌐", "¬", "½", "¼",  "¡", "«", "»",       // A0
    "░", "▒", "▓",  "│", "┤", "╡", "╢", "╖", "╕", "╣", "║", "╗", "╝",  "╜", "╛", "┐",       // B0
    "└", "┴", "┬",  "├", "─", "┼", "╞", "╟", "╚", "╔", "╩", "╦", "╠",  "═", "╬", "╧",       // C0
    "╨", "╤", "╥",  "╙", "╘", "╒", "╓", "╫", "╪", "┘", "┌", "█", "▄",  "▌", "▐", "▀",       // D0
    "α", "ß", "Γ",  "π", "Σ", "σ", "µ", "τ", "Φ", "Θ", "Ω", "δ", "∞",  "φ", "ε", "∩",       // E0
    "≡", "±", "≥",  "≤", "⌠", "⌡", "÷", "≈", "°", "∙", "·", "√", "ⁿ",  "²", "■", "\u00A0",  // F0
};

// Each glyph's bytes with its length, padded to four, so a cell costs one
// fixed-size copy and no strlen: every row that leaves the screen with a
// byte other than printable ASCII goes through here, and every cell a
// terminal is sent.
struct GlyphBytes {
    char bytes[4];
    std::uint8_t length;
};
constexpr std::size_t kLongestGlyph = 3;

constexpr std::array<GlyphBytes, 256> kGlyphBytes = [] {
    std::array<GlyphBytes, 256> table{};
    for (std::size_t b = 0; b < table.size(); ++b) {
        std::uint8_t n = 0;
        for (const char* p = kGlyphs[b]; *p != '\0'; ++p) table[b].bytes[n++] = *p;
        table[b].length = n;
    }
    return table;
}();

// The last glyph's fixed-size copy may write past the row's text, and a
// line end may follow it: the room holds both.
static_assert(kColumns * kLongestGlyph + 1 <= std::tuple_size_v<RowTextRoom>);
static_assert([] {
    for (const GlyphBytes& glyph : kGlyphBytes) {
        if (glyph.length < 1 || glyph.length > kLongestGlyph) return false;
    }
    return true;
}());

// Printable ASCII shows as itself, which lets append_row_text copy a row of
// it as is.
static_assert([] {
    for (int b = 0x20; b < 0x7F; ++b) {
        const GlyphBytes& glyph = kGlyphBytes[static_cast<std::size_t>(b)];
        if (glyph.length != 1 || glyph.bytes[0] != static_cast<char>(b)) return false;
    }
    return true;
}());

// Bytes that end a row unseen: the blank and the never-written byte 0. A
// function object, so that the scans that take it test each byte in place.
constexpr auto is_blank_byte = [](std::uint8_t byte) { return byte == ' ' || byte == 0; };

// Whether every byte of a row is printable ASCII (0x20..0x7E): the largest
// distance above the blank, wrapping below it, decides for all at once. Such
// a row is copied whole (bench/README.md, row `put_row_text`: without it and
// the held transcript, areakeep /ALL/1/2/3 takes 1.9 % longer at 26 x 2000,
// 1.31 x the floor where it runs 1.29 x).
bool all_printable(std::span<const std::uint8_t, kColumns> bytes) {
    std::uint8_t farthest = 0;
    for (const std::uint8_t byte : bytes) {
        farthest = std::max(farthest, static_cast<std::uint8_t>(byte - 0x20));
    }
    return farthest < 0x7F - 0x20;
}

}  // namespace

std::string_view cp437_glyph(std::uint8_t byte) {
    const GlyphBytes& glyph = kGlyphBytes[byte];
    return {glyph.bytes, glyph.length};
}

bool blank_row(const ScreenRow& row) {
    return std::all_of(row.chars().begin(), row.chars().end(), is_blank_byte);
}

std::size_t put_row_text(std::span<char, kRowTextRoom> room, const ScreenRow& row) {
    // The scans run over the row's character bytes as they stand, and a row
    // of printable ASCII (a listing line) is its own text.
    const std::span<const std::uint8_t, kColumns> bytes = row.chars();
    const auto last_seen = std::find_if_not(bytes.rbegin(), bytes.rend(), is_blank_byte);
    const auto end = static_cast<std::size_t>(bytes.rend() - last_seen);
    if (all_printable(bytes)) {
        std::memcpy(room.data(), bytes.data(), end);
        return end;
    }
    char* at = room.data();
    for (std::size_t i = 0; i < end; ++i) {
        const GlyphBytes& glyph = kGlyphBytes[bytes[i]];
        std::memcpy(at, glyph.bytes, sizeof glyph.bytes);
        at += glyph.length;
    }
    return static_cast<std::size_t>(at - room.data());
}

void append_row_text(std::string& out, const ScreenRow& row) {
    RowTextRoom room;
    out.append(room.data(), put_row_text(room, row));
}

}  // namespace zenta::host
