// The web page and the JSON document: the JSON read back gives every byte of
// the catalogues; a hostile description is only ever text; both pages of the
// sample board open in a real browser with every entry in order and no
// console message.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "screen/display.h"
#include "tests/arealist/list_board.h"
#include "tests/support/browser.h"

namespace arealist_test {
namespace {

using nlohmann::json;
using testing_support::render_page;
using testing_support::texts_of_class;

constexpr const char* kLineNames[] = {"file_name",      "file_size",   "upload_date", "line4",
                                      "download_count", "description", "line7",       "line8"};

// Text from the JSON back to board bytes: each code point to the byte whose
// glyph it is, U+0000 to byte 0. Fails the test on a code point no byte has.
std::string board_bytes_of(const std::string& utf8) {
    static const std::map<std::string, char> bytes = [] {
        std::map<std::string, char> m{{std::string(1, '\0'), '\0'}};
        for (int b = 1; b < 256; ++b) {
            m.emplace(zenta::host::cp437_glyph(static_cast<std::uint8_t>(b)), static_cast<char>(b));
        }
        return m;
    }();
    std::string out;
    for (std::size_t at = 0; at < utf8.size();) {
        const unsigned char lead = static_cast<unsigned char>(utf8[at]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        const auto found = bytes.find(utf8.substr(at, length));
        if (found == bytes.end()) {
            ADD_FAILURE() << "no byte shows as " << utf8.substr(at, length);
            return out;
        }
        out += found->second;
        at += length;
    }
    return out;
}

// The description of a caller who tried everything: markup, a script that
// would log if it ran, quotes, ampersands, control bytes, NUL, box art.
const std::string kHostile =
    std::string("<script>console.error('ran')</script> \"q\" 'a' &amp; & \x01\x07\x1b[2J ") +
    std::string("\0", 1) + "\xC9\xCD\xBB\xB0\xB1\xB2\xFF";

// A byte below 32 other than the line end: a text a terminal could act on.
bool has_control_bytes(const std::string& text) {
    for (const char c : text) {
        if (c != '\n' && static_cast<unsigned char>(c) < 0x20) return true;
    }
    return false;
}

void write_hostile_board(const BoardDir& board) {
    board.write("ZENTACFG.INI", config_text({{"C:\\FILES\\A", "<b>Title</b> & \"co\""}}));
    board.write("FILES/A/XFERFILE.DAT",
                catalogue_of({entry("<i>.ZIP", "12", "01-01-90", "0", kHostile),
                              entry("PLAIN.ZIP", "x", "01-01-90", "0", "plain")}));
}

// Every section and entry of the sample board, read back from the JSON,
// is the catalogue byte for byte.
TEST(Json, ReadBackGivesTheCataloguesByteForByte) {
    BoardDir board;
    copy_sample_board(board);
    const json document = json::parse(one_output(board, "--json", "files.json", "BBS"));
    const std::vector<std::pair<std::string, std::string>> catalogues{
        {"A", "FILES/A/XFERFILE.DAT"},
        {"B", "FILES/B/XFERFILE.DAT"},
        {"C", "FILES/C/XFERFILE.DAT"},
        {"D", "BBS/CDROM/D/XFERFILE.DAT"}};
    ASSERT_EQ(document["sections"].size(), catalogues.size());
    std::uint64_t files = 0;
    for (std::size_t s = 0; s < catalogues.size(); ++s) {
        const json& section = document["sections"][s];
        EXPECT_EQ(section["letter"], catalogues[s].first);
        const auto entries = live_entries(board.read(catalogues[s].second));
        ASSERT_EQ(section["entries"].size(), entries.size()) << catalogues[s].first;
        for (std::size_t e = 0; e < entries.size(); ++e) {
            const json& got = section["entries"][e];
            EXPECT_EQ(got["number"], e + 1);
            for (std::size_t k = 0; k < 8; ++k) {
                EXPECT_EQ(board_bytes_of(got[kLineNames[k]]), entries[e][k])
                    << catalogues[s].first << " entry " << e + 1 << " " << kLineNames[k];
            }
            EXPECT_EQ(got["size"], std::stoull(entries[e][1]));
            ++files;
        }
    }
    EXPECT_EQ(document["files"], files);
    EXPECT_EQ(document["sections"][3]["cdrom"], true);
    EXPECT_EQ(document["sections"][1]["title"], "Games and Fun");
}

TEST(Json, HostileTextIsEscapedAndComesBackWhole) {
    BoardDir board;
    write_hostile_board(board);
    const std::string text = one_output(board, "--json", "files.json");
    EXPECT_FALSE(has_control_bytes(text));
    EXPECT_NE(text.find("\\u0000"), std::string::npos);
    const json document = json::parse(text);
    const json& entries = document["sections"][0]["entries"];
    EXPECT_EQ(board_bytes_of(entries[0]["description"]), kHostile);
    EXPECT_EQ(board_bytes_of(entries[0]["file_name"]), "<i>.ZIP");
    EXPECT_TRUE(entries[1]["size"].is_null());
    EXPECT_EQ(board_bytes_of(document["sections"][0]["title"]), "<b>Title</b> & \"co\"");
}

TEST(Html, HostileTextIsOnlyText) {
    BoardDir board;
    write_hostile_board(board);
    const std::string page = one_output(board, "--html", "files.html");
    EXPECT_EQ(page.find("<script"), std::string::npos);
    EXPECT_EQ(page.find("<i>"), std::string::npos);
    EXPECT_EQ(page.find("<b>"), std::string::npos);
    EXPECT_FALSE(has_control_bytes(page));
    EXPECT_NE(page.find("&lt;script&gt;console.error(&#39;ran&#39;)&lt;/script&gt; &quot;q&quot; "
                        "&#39;a&#39; &amp;amp; &amp; ☺•←[2J  ╔═╗░▒▓\u00A0"),
              std::string::npos);

    // In the browser: no script ran, and the cell shows the text as the
    // transcript shows it.
    const auto rendered = render_page(board.at("files.html"));
    EXPECT_TRUE(rendered.console.empty()) << rendered.console.front();
    const auto descriptions = texts_of_class(rendered.dom, "td", "description");
    ASSERT_EQ(descriptions.size(), 2u);
    EXPECT_EQ(descriptions[0],
              "<script>console.error('ran')</script> \"q\" 'a' &amp; & ☺•←[2J  ╔═╗░▒▓\u00A0");
    EXPECT_EQ(texts_of_class(rendered.dom, "td", "name").front(), "<i>.ZIP");
}

// The browser's log does show a console message when a page makes one: the
// check above can fail.
TEST(Html, BrowserLogShowsConsoleMessages) {
    BoardDir dir;
    dir.write("page.html",
              "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>t</title></head>"
              "<body><script>console.error('seen')</script></body></html>");
    const auto rendered = render_page(dir.at("page.html"));
    ASSERT_EQ(rendered.console.size(), 1u) << rendered.log;
    EXPECT_NE(rendered.console[0].find("seen"), std::string::npos);
}

TEST(Html, SampleBoardPageHoldsEveryEntryInOrder) {
    BoardDir board;
    copy_sample_board(board);
    const std::string page = one_output(board, "--html", "files.html", "BBS");
    for (const char* outside : {"<script", "<link", "src=", "http:", "https:", "url("}) {
        EXPECT_EQ(page.find(outside), std::string::npos) << outside;
    }
    std::vector<std::string> names;
    std::vector<std::string> descriptions;
    for (const char* catalogue : {"FILES/A/XFERFILE.DAT", "FILES/B/XFERFILE.DAT",
                                  "FILES/C/XFERFILE.DAT", "BBS/CDROM/D/XFERFILE.DAT"}) {
        for (const auto& e : live_entries(board.read(catalogue))) {
            names.push_back(e[0]);
            descriptions.push_back(e[5]);
        }
    }
    const auto rendered = render_page(board.at("BBS/files.html"));
    EXPECT_TRUE(rendered.console.empty()) << rendered.console.front();
    EXPECT_EQ(texts_of_class(rendered.dom, "td", "name"), names);
    EXPECT_EQ(texts_of_class(rendered.dom, "td", "description"), descriptions);
    EXPECT_NE(rendered.dom.find("<h2>Section D: Communications</h2>"), std::string::npos);
}

}  // namespace
}  // namespace arealist_test
