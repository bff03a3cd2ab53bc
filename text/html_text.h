// Board bytes on a web page, and the frame of the pages made from the board:
// every page of the board (arealist's lists, laurelboard's Top 10) is one
// self-contained UTF-8 page (no outside resource, its style in the page) in
// one look, `kPageStyle`. A name or description from a caller's upload is
// always text on it, inside an element or an attribute.
#pragma once

#include <string>
#include <string_view>

namespace zenta {

// Each byte as the transcript shows it (its code page 437 glyph in UTF-8, 0
// as a blank), and the five characters that mean something in HTML ("&",
// "<", ">", '"', "'") escaped as character references.
std::string html_text(std::string_view board_bytes);
// The same glyphs, not escaped (for a title made of board bytes and other
// text, escaped whole afterwards).
std::string shown_text(std::string_view board_bytes);
// UTF-8 text with those five characters escaped, for HTML or XML.
std::string markup_text(std::string_view utf8);

// The look every page shares: light markup, tables with captions, and a
// layout that fits a phone (at 390 px the cells of a row wrap under each
// other and a description wraps, with no horizontal scroll).
extern const std::string_view kPageStyle;

// "BOARD - WHAT" (or WHAT when `board` is empty), UTF-8, not escaped; past
// 70 characters it is cut after the last whole word that leaves room for
// "..." (or inside a word longer than that) and ends in "...".
std::string page_title(std::string_view board, std::string_view what);

// `title` and `body` are HTML already (escaped where they hold board bytes).
std::string html_page(std::string_view title, std::string_view style, std::string_view body);
// The same page in pieces, for one written as it is made: all before the
// body, and all after it.
std::string html_page_start(std::string_view title, std::string_view style);
std::string_view html_page_end();

}  // namespace zenta
