// Code page 437 as the DOS screen shows it, in UTF-8: every byte is a glyph,
// the control bytes 1..31 and 127 too, so board data never reaches a host
// as a control character. Byte 0 shows as a blank.
#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstring>
#include <string>
#include <type_traits>

#include "linefile/host/screen.h"

namespace linefile::host {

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
// fixed-size copy and no strlen: every row that leaves the screen goes
// through here.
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

static_assert([] {
    for (const GlyphBytes& glyph : kGlyphBytes) {
        if (glyph.length < 1 || glyph.length > kLongestGlyph) return false;
    }
    return true;
}());

// Printable ASCII shows as itself, which lets append_row_text copy it as is.
static_assert([] {
    for (int b = 0x20; b < 0x7F; ++b) {
        const GlyphBytes& glyph = kGlyphBytes[static_cast<std::size_t>(b)];
        if (glyph.length != 1 || glyph.bytes[0] != static_cast<char>(b)) return false;
    }
    return true;
}());

static_assert(sizeof(Cell) == 3 && std::has_unique_object_representations_v<Cell>,
              "a cell is its byte and two colours, with nothing between");

// The bytes of eight cells as one word, the first cell's lowest, and
// whether all eight are printable ASCII (0x20..0x7E), tested on all of
// them at once. Little-endian hosts only: the cells are read as three
// words of their raw bytes, the byte of cell k being raw byte 3k.
bool printable_eight(const Cell* cells, std::uint64_t& bytes) {
    std::uint64_t w[3];
    std::memcpy(w, cells, sizeof w);
    bytes = (w[0] & 0xFF) | ((w[0] >> 24) & 0xFF) << 8 | ((w[0] >> 48) & 0xFF) << 16 |
            ((w[1] >> 8) & 0xFF) << 24 | ((w[1] >> 32) & 0xFF) << 32 | ((w[1] >> 56) & 0xFF) << 40 |
            ((w[2] >> 16) & 0xFF) << 48 | ((w[2] >> 40) & 0xFF) << 56;
    constexpr std::uint64_t kOnes = 0x0101010101010101;
    constexpr std::uint64_t kHighs = 0x8080808080808080;
    // A byte below 0x20 borrows into its high bit; one above 0x7E has its
    // high bit set after adding 1 (a carry out of a byte of 0xFF only comes
    // where the test is already true).
    const std::uint64_t below = (bytes - kOnes * 0x20) & ~bytes & kHighs;
    const std::uint64_t above = ((bytes + kOnes) | bytes) & kHighs;
    return (below | above) == 0;
}

// Cells that end a row unseen: the blank and the never-written byte 0.
bool is_blank(const Cell& cell) {
    return cell.ch == ' ' || cell.ch == 0;
}

}  // namespace

const char* cp437_glyph(std::uint8_t byte) {
    return kGlyphs[byte];
}

bool blank_row(const ScreenRow& row) {
    return std::all_of(row.begin(), row.end(), is_blank);
}

void append_row_text(std::string& out, const ScreenRow& row) {
    std::size_t end = row.size();
    while (end > 0 && is_blank(row[end - 1])) --end;
    // Room for the longest glyphs and for the padding byte the last copy
    // writes; only what was written goes into `out`.
    char text[kColumns * kLongestGlyph + 1];
    char* at = text;
    std::size_t i = 0;
    if constexpr (std::endian::native == std::endian::little) {
        // Eight cells at a time while they are all printable ASCII (a
        // listing's rows nearly always are).
        std::uint64_t bytes = 0;
        while (i + 8 <= end && printable_eight(&row[i], bytes)) {
            std::memcpy(at, &bytes, 8);
            at += 8;
            i += 8;
        }
    }
    for (; i < end; ++i) {
        const std::uint8_t byte = row[i].ch;
        if (byte >= 0x20 && byte < 0x7F) {  // printable ASCII is its own glyph
            *at++ = static_cast<char>(byte);
            continue;
        }
        const GlyphBytes& glyph = kGlyphBytes[byte];
        std::memcpy(at, glyph.bytes, sizeof glyph.bytes);
        at += glyph.length;
    }
    out.append(text, static_cast<std::size_t>(at - text));
}

std::string row_text(const ScreenRow& row) {
    std::string text;
    append_row_text(text, row);
    return text;
}

}  // namespace linefile::host
