#include "text/html_text.h"

#include <cstdint>

#include "screen/display.h"

namespace zenta {

std::string markup_text(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size() + utf8.size() / 4);
    for (const char c : utf8) {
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

std::string html_text(std::string_view board_bytes) {
    std::string glyphs;
    glyphs.reserve(board_bytes.size());
    for (const char c : board_bytes) glyphs += host::cp437_glyph(static_cast<std::uint8_t>(c));
    return markup_text(glyphs);
}

std::string html_page_start(std::string_view title, std::string_view style) {
    std::string page =
        "<!DOCTYPE html>\n"
        "<html lang=\"en\">\n"
        "<head>\n"
        "<meta charset=\"utf-8\">\n"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
        "<title>";
    page += title;
    page += "</title>\n<style>\n";
    page += style;
    page += "</style>\n</head>\n<body>\n";
    return page;
}

std::string_view html_page_end() {
    return "</body>\n</html>\n";
}

std::string html_page(std::string_view title, std::string_view style, std::string_view body) {
    std::string page = html_page_start(title, style);
    page += body;
    page += html_page_end();
    return page;
}

}  // namespace zenta
