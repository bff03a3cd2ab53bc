// The web page: a hostile description is only ever text; the pages of the
// sample board open in a real browser with every entry in order and no
// console message.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arealist/html_page.h"
#include "tests/arealist/list_board.h"
#include "tests/support/browser.h"

namespace arealist_test {
namespace {

using testing_support::render_page;
using testing_support::texts_of_class;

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
    write_section_a(board, "<b>Title</b> & \"co\"",
                    {entry("<i>.ZIP", "12", "01-01-90", "0", kHostile),
                     entry("PLAIN.ZIP", "x", "01-01-90", "0", "plain")});
}

TEST(Html, HostileTextIsOnlyText) {
    BoardDir board;
    write_hostile_board(board);
    const std::string page = one_output(board, "--html", "files.html");
    // The one script is the page's own.
    EXPECT_EQ(page.find("<script"), page.find(arealist::kEntriesScript));
    EXPECT_EQ(page.find("<script", page.find("<script") + 1), std::string::npos);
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
    for (const char* outside : {"<link", "src=", "http:", "https:", "url("}) {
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
