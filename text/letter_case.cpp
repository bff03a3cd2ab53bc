#include "text/letter_case.h"

#include <algorithm>

namespace zenta {

namespace {

// The code page 437 small letters the board upper-cases, and their capitals
// at the same place.
constexpr std::string_view kSmall = "\x84\x94\x81\x82\xA4\x86\x87";
constexpr std::string_view kCapital = "\x8E\x99\x9A\x90\xA5\x8F\x80";

}  // namespace

char board_upper(char c) {
    if (const std::size_t at = kSmall.find(c); at != std::string_view::npos) return kCapital[at];
    return ascii_upper(c);
}

std::string board_upper(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](char c) { return board_upper(c); });
    return out;
}

}  // namespace zenta
