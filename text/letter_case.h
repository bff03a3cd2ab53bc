// The board's two upper-casing rules, each in one place.
//
// * ascii_upper: "a".."z" to "A".."Z", every other byte as it is. Host names
//   are matched with it (a directory's names, wildcards, drive letters), so
//   "xferfile.dat" finds "XFERFILE.DAT" and nothing else changes meaning.
// * board_upper: the same, and the code page 437 small letters a-umlaut,
//   o-umlaut, u-umlaut, e-acute, n-tilde, a-ring and c-cedilla (bytes 132,
//   148, 129, 130, 164, 134, 135) to their capitals (142, 153, 154, 144, 165,
//   143, 128). The programs upper-case their command line and settings with
//   it; every other byte, the other accented letters too, stays.
#pragma once

#include <string>
#include <string_view>

namespace zenta {

constexpr char ascii_upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

char board_upper(char c);
std::string board_upper(std::string_view text);

}  // namespace zenta
