#include "text/html_text.h"

#include <cstdint>

#include "screen/display.h"

namespace zenta {

std::string html_text(std::string_view board_bytes) {
    std::string out;
    out.reserve(board_bytes.size() + board_bytes.size() / 4);
    for (const char c : board_bytes) {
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
                out += host::cp437_glyph(static_cast<std::uint8_t>(c));
        }
    }
    return out;
}

std::string html_page(std::string_view title, std::string_view style, std::string_view body) {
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
    page += body;
    page += "</body>\n</html>\n";
    return page;
}

}  // namespace zenta
