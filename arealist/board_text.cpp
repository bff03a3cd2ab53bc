/*
 * Converts raw board bytes into forms other formats can carry: text without control bytes, UTF-8,
 * base64, plain digits and percent-encoded URLs. The functions keep no state and return new
 * strings, so they can be called in any order. Those that classify or shift bytes go through
 * unsigned char, since a plain char may be negative from 128 up.
 */
#include "arealist/board_text.h"

#include <cstdint>

#include "screen/screen.h"

namespace arealist {

namespace {

bool is_control(unsigned char byte) {
    return byte < 32 || byte == 127;
}

}  // namespace

// Puts one blank for each control byte, so the length and the columns stay as they were.
std::string without_control_bytes(std::string_view board_bytes) {
    std::string out(board_bytes);
    for (char& c : out) {
        if (is_control(static_cast<unsigned char>(c))) c = ' ';
    }
    return out;
}

std::string unicode_text(std::string_view board_bytes) {
    std::string out;
    out.reserve(board_bytes.size());
    for (const char c : board_bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (is_control(byte)) {
            // U+FFFD in UTF-8. Line ends and tabs are control bytes too and become this mark.
            out += "\xEF\xBF\xBD";
        } else if (byte < 128) {
            out += c;
        } else {
            out += zenta::host::cp437_glyph(byte);
        }
    }
    return out;
}

std::string base64(std::string_view bytes) {
    static constexpr char kDigits[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t at = 0; at < bytes.size(); at += 3) {
        const std::size_t have = bytes.size() - at < 3 ? bytes.size() - at : 3;
        std::uint32_t group = 0;
        for (std::size_t k = 0; k < 3; ++k) {
            group <<= 8;
            if (k < have) group |= static_cast<unsigned char>(bytes[at + k]);
        }
        for (std::size_t k = 0; k < 4; ++k) {
            // A group of n bytes gives n + 1 digits and is filled up with "=". For "A", have is 1
            // and group 0x410000: both digits have the value 16, which makes "QQ==".
            out += k <= have ? kDigits[(group >> (18 - 6 * k)) & 63] : '=';
        }
    }
    return out;
}

// Works on text, so a long number cannot overflow. " 007 " gives "7" and "000" gives "0"; a blank
// line, a sign or an inner blank as in "1 2" gives nullopt.
std::optional<std::string> number_digits(std::string_view line) {
    const std::size_t first = line.find_first_not_of(' ');
    if (first == std::string_view::npos) return std::nullopt;
    line = line.substr(first, line.find_last_not_of(' ') - first + 1);
    if (line.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
    const std::size_t significant = line.find_first_not_of('0');
    return significant == std::string_view::npos ? std::string("0")
                                                 : std::string(line.substr(significant));
}

// Encodes byte by byte, "/" included, so a name stays one path segment: "A B.ZIP" becomes
// "A%20B.ZIP".
std::string percent_encoded(std::string_view bytes) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                                (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' ||
                                byte == '_' || byte == '~';
        if (unreserved) {
            out += c;
        } else {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
        }
    }
    return out;
}

// Puts no slash between base_url and the letter, so base_url has to bring its own.
std::string download_url(std::string_view base_url, char letter, std::string_view name) {
    return std::string(base_url) + letter + "/" + percent_encoded(name);
}

}  // namespace arealist
