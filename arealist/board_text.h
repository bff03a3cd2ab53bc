// Board bytes as each kind of output writes them.
//
// The board's lines are code page 437 bytes from callers' uploads, with
// anything in them. A text output read by DOS programs and callers'
// terminals (FILES.BBS, the all-files list) keeps bytes 128 to 255 as bytes
// and turns bytes 0 to 31 and 127 into blanks, so no control byte (a line
// feed that starts a fake entry, a NUL that cuts a line, an ESC sequence)
// reaches a reader. Unicode text (the JSON document, the feed) maps bytes 32
// to 126 and 128 to 255 by the standard CP437 table, which every decoder
// turns back, and bytes 0 to 31 and 127 to U+FFFD; the exact bytes travel
// beside it as base64. A line is a number when it holds decimal digits only
// (blanks around them aside). A file's download address is the served
// sections' URL, the section letter, "/" and the name as the catalogue spells
// it, percent-encoded.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace arealist {

// Bytes 0-31 and 127 as blanks.
std::string without_control_bytes(std::string_view board_bytes);
// UTF-8 text: the CP437 glyph of each byte, U+FFFD for 0-31 and 127.
std::string unicode_text(std::string_view board_bytes);
// RFC 4648 base64, with padding.
std::string base64(std::string_view bytes);

// The digits of a line that is a number, without leading zeros ("0" for
// zero); nullopt for any other line.
std::optional<std::string> number_digits(std::string_view line);

// The name as a URI path segment: RFC 3986's unreserved characters as they
// are, every other byte as %XX.
std::string percent_encoded(std::string_view bytes);
// `base_url` + letter + "/" + the name percent-encoded.
std::string download_url(std::string_view base_url, char letter, std::string_view name);

}  // namespace arealist
