// Board bytes as each kind of output writes them. The board's lines are code
// page 437 bytes from callers' uploads, with anything in them: no control
// byte of theirs (a line feed that starts a fake entry, a NUL that cuts a
// line, an ESC sequence) reaches a reader, and the Unicode outputs still let
// every byte be told back.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace arealist {

// Bytes 0-31 and 127 as blanks, bytes 128 to 255 kept as bytes: for a text
// output read by DOS programs and callers' terminals (FILES.BBS, the
// all-files list).
std::string without_control_bytes(std::string_view board_bytes);
// UTF-8 text: the CP437 glyph of each byte, by the standard table, which
// every decoder turns back, and U+FFFD for 0-31 and 127; for the JSON
// document and the feed, where the exact bytes travel beside it as base64.
std::string unicode_text(std::string_view board_bytes);
// RFC 4648 base64, with padding.
std::string base64(std::string_view bytes);

// The digits of a line that is a number (decimal digits only, blanks around
// them aside), without leading zeros ("0" for zero); nullopt for any other
// line.
std::optional<std::string> number_digits(std::string_view line);

// The name as a URI path segment: RFC 3986's unreserved characters as they
// are, every other byte as %XX.
std::string percent_encoded(std::string_view bytes);
// A file's download address: `base_url` (the served sections' URL) +
// letter + "/" + the name as the catalogue spells it, percent-encoded.
std::string download_url(std::string_view base_url, char letter, std::string_view name);

}  // namespace arealist
