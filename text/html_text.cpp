/*
 * Turns text in the board's code page into HTML and builds whole pages around it. Bytes become
 * UTF-8 glyphs first and are escaped second, which html_text does in one call. A page is the
 * start, the body and the end joined in that order, with title, style and body put in exactly as
 * passed, so the caller must escape them beforehand. page_title shortens a title but does not
 * escape it. Nothing here keeps state between calls.
 */
#include "text/html_text.h"

#include <cstdint>
#include <vector>

#include "screen/display.h"

namespace zenta {

std::string markup_text(std::string_view utf8) {
    std::string out;
    // Room for a few escapes; with more of them the string simply grows.
    out.reserve(utf8.size() + utf8.size() / 4);
    for (const char c : utf8) {
        // Each input character is handled once, so the ampersand of an escape just written is not
        // escaped again. Both quotes are covered, which lets the result stand in an attribute
        // value too. Bytes of multi-byte UTF-8 characters are all 0x80 or above and pass through.
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string shown_text(std::string_view board_bytes) {
    std::string glyphs;
    glyphs.reserve(board_bytes.size());
    // Where char is signed a high byte is negative; the cast brings it back to 128 to 255.
    for (const char c : board_bytes) glyphs += host::cp437_glyph(static_cast<std::uint8_t>(c));
    return glyphs;
}

std::string html_text(std::string_view board_bytes) {
    return markup_text(shown_text(board_bytes));
}

// The rule for tr[hidden] outranks the later "tbody tr" by its attribute selector, so hidden rows
// stay hidden in the narrow layout, which sets display: flex on rows.
const std::string_view kPageStyle =
    "body { font-family: sans-serif; line-height: 1.35; margin: 1em auto; padding: 0 1em; "
    "max-width: 90em; color: #222; background: #fdfdf8; overflow-wrap: break-word; }\n"
    "h1 { font-size: 1.5em; }\n"
    "h2 { font-size: 1.2em; }\n"
    "a { color: #0645ad; }\n"
    "nav ul { list-style: none; padding: 0; display: flex; flex-wrap: wrap; gap: 0.2em 1.2em; }\n"
    "table { border-collapse: collapse; margin-bottom: 1em; }\n"
    "caption { text-align: left; font-weight: bold; padding: 0.3em 0; }\n"
    "th, td { padding: 0.15em 0.6em; text-align: left; vertical-align: top; }\n"
    "thead th { border-bottom: 2px solid #444; white-space: nowrap; }\n"
    "tbody tr:nth-child(even) { background: #f0f0e8; }\n"
    "tr[hidden] { display: none; }\n"
    "td.number, td.size, td.downloads, td.files, td.bytes, td.place, td.figure "
    "{ text-align: right; }\n"
    "td.name, td.description { font-family: monospace; white-space: pre-wrap; }\n"
    "td.date { white-space: nowrap; }\n"
    "tfoot td { border-top: 1px solid #444; font-style: italic; }\n"
    "p.made, p.from { color: #555; }\n"
    "@media (max-width: 40em) {\n"
    "  body { padding: 0 0.5em; overflow-wrap: anywhere; }\n"
    "  table, caption, thead, tbody, tfoot, tr, th, td { display: block; }\n"
    "  thead tr { display: flex; flex-wrap: wrap; gap: 0 0.4em; }\n"
    "  thead th { padding: 0 0.2em; border: 0; }\n"
    "  tbody tr { display: flex; flex-wrap: wrap; gap: 0 0.9em; padding: 0.3em 0.2em; "
    "border-bottom: 1px solid #ccc; }\n"
    "  td { padding: 0; text-align: left; min-width: 0; }\n"
    "  nav li { min-width: 0; }\n"
    "  td.description { flex-basis: 100%; }\n"
    "}\n";

std::string page_title(std::string_view board, std::string_view what) {
    // Counts the dots as well.
    constexpr std::size_t kMost = 70;
    std::string whole =
        board.empty() ? std::string(what) : std::string(board) + " - " + std::string(what);
    // Characters, not bytes: a UTF-8 continuation byte starts none.
    std::vector<std::size_t> starts;
    // starts[n] is the byte offset of character n, so cutting there never splits a character.
    for (std::size_t i = 0; i < whole.size(); ++i) {
        if ((static_cast<unsigned char>(whole[i]) & 0xC0) != 0x80) starts.push_back(i);
    }
    if (starts.size() <= kMost) return whole;
    // With more than 70 characters this index exists; 67 characters lie before it.
    const std::size_t hard = starts[kMost - 3];  // room for "..."
    // A blank exactly at the limit counts, so a word ending there is kept whole.
    std::size_t cut = whole.rfind(' ', hard);
    while (cut != std::string::npos && cut > 0 && whole[cut - 1] == ' ') --cut;
    // A cut at 0, when the only blanks are leading ones, would leave nothing but the dots.
    if (cut == std::string::npos || cut == 0) cut = hard;  // one word longer than the room
    return whole.substr(0, cut) + "...";
}

std::string html_page_start(std::string_view title, std::string_view style) {
    std::string page =
        "<!DOCTYPE html>\n"
        "<html lang=\"en\">\n"
        "<head>\n"
        "<meta charset=\"utf-8\">\n"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
        "<title>";
    // Goes in raw: a title with markup characters must have been through markup_text.
    page += title;
    page += "</title>\n<style>\n";
    page += style;
    page += "</style>\n</head>\n<body>\n";
    return page;
}

std::string_view html_page_end() {
    // Closes the two elements html_page_start leaves open; the view is of a literal and stays
    // valid.
    return "</body>\n</html>\n";
}

std::string html_page(std::string_view title, std::string_view style, std::string_view body) {
    std::string page = html_page_start(title, style);
    page += body;
    page += html_page_end();
    return page;
}

}  // namespace zenta
