// Board bytes on a web page, and the frame of the pages made from the board.
//
// `html_text` shows each byte as the transcript does (its code page 437
// glyph in UTF-8, 0 as a blank) and escapes the five characters that mean
// something in HTML ("&", "<", ">", '"', "'") as character references, so a
// name or description from a caller's upload is always text, inside an
// element or an attribute. `html_page` puts a body into one self-contained
// UTF-8 page: no script, no outside resource, its style in the page.
#pragma once

#include <string>
#include <string_view>

namespace zenta {

std::string html_text(std::string_view board_bytes);
// UTF-8 text with those five characters escaped, for HTML or XML.
std::string markup_text(std::string_view utf8);

// `title` and `body` are HTML already (escaped where they hold board bytes).
std::string html_page(std::string_view title, std::string_view style, std::string_view body);
// The same page in pieces, for one written as it is made: all before the
// body, and all after it.
std::string html_page_start(std::string_view title, std::string_view style);
std::string_view html_page_end();

}  // namespace zenta
