// laurelboard --html: the run's Top 10 also as a web page. The bulletin,
// the message and INDEX.MSB stay byte for byte; the page, opened in a real browser, holds the
// bulletin's five lists in their order, with no console message; hostile
// names are only text.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/laurelboard/board_fixture.h"
#include "tests/support/browser.h"

namespace laurelboard_test {
namespace {

using testing_support::crlf_lines;
using testing_support::render_page;
using testing_support::texts_of_class;

// A bulletin line as its layout says: the name dotted out to `name_width`,
// the figure's text (with its sign place) dotted out to `figure_width`.
std::string dotted(const std::string& name, const std::string& figure, std::size_t name_width,
                   std::size_t figure_width) {
    const std::string text = " " + figure;
    return name + std::string(name.size() < name_width ? name_width - name.size() : 0, '.') +
           std::string(text.size() < figure_width ? figure_width - text.size() : 0, '.') + text;
}

TEST(Top10Page, BulletinMessageAndIndexStayByteForByte) {
    BoardDir with_page;
    BoardDir without;
    write_board(with_page, Settings{}, report_users());
    write_board(without, Settings{}, report_users());
    BoardDir web;
    InProcessRun paged;
    run_in_process(paged, with_page, {"--html", web.at("top10.html")});
    InProcessRun plain;
    run_in_process(plain, without);
    ASSERT_EQ(paged.status, 0);
    EXPECT_EQ(with_page.snapshot(), without.snapshot());
    EXPECT_EQ(paged.lines(), plain.lines());
    EXPECT_TRUE(web.exists("top10.html"));
}

TEST(Top10Page, BrowserShowsTheBulletinsListsInOrder) {
    BoardDir board;
    write_board(board, Settings{}, report_users());
    BoardDir web;
    const ProcessRun run = run_program(board, {"--html", web.at("top10.html")});
    ASSERT_EQ(run.status, 0) << run.errors;
    const std::string page = web.read("top10.html");
    for (const char* outside : {"<script", "<link", "src=", "http:", "https:", "url("}) {
        EXPECT_EQ(page.find(outside), std::string::npos) << outside;
    }
    const auto rendered = render_page(web.at("top10.html"));
    EXPECT_TRUE(rendered.console.empty()) << rendered.console.front();
    const auto names = texts_of_class(rendered.dom, "td", "name");
    const auto figures = texts_of_class(rendered.dom, "td", "figure");
    ASSERT_EQ(names.size(), 50u);
    ASSERT_EQ(figures.size(), 50u);
    EXPECT_NE(rendered.dom.find("<title>Top 10 List For "), std::string::npos);
    EXPECT_NE(rendered.dom.find("OPERATOR from Town, XX"), std::string::npos);

    // Place i of each list is line i of its table in the bulletin: the
    // callers alone, then posts beside reads, uploads beside downloads.
    const std::vector<std::string> text = crlf_lines(board.read(kTextFile));
    ASSERT_GE(text.size(), 50u);
    for (std::size_t i = 0; i < 10; ++i) {
        SCOPED_TRACE("place " + std::to_string(i + 1));
        EXPECT_EQ(text[9 + i], std::string(20, ' ') + dotted(names[i], figures[i], 21, 10));
        EXPECT_TRUE(text[24 + i].starts_with(dotted(names[10 + i], figures[10 + i], 21, 10)));
        EXPECT_TRUE(text[24 + i].ends_with(dotted(names[20 + i], figures[20 + i], 21, 10)));
        EXPECT_TRUE(text[40 + i].starts_with(dotted(names[30 + i], figures[30 + i], 20, 12)));
        EXPECT_TRUE(text[40 + i].ends_with(dotted(names[40 + i], figures[40 + i], 20, 12)));
    }
}

TEST(Top10Page, HostileNamesAreOnlyText) {
    std::vector<User> users = report_users();
    users[0].name = "<script>console.error('ran')</script>&\x1b\xC9\xCD";
    BoardDir board;
    write_board(board, Settings{.sender_name = "<b>SYSOP</b>"}, users);
    BoardDir web;
    const ProcessRun run = run_program(board, {"--html", web.at("top10.html")});
    ASSERT_EQ(run.status, 0) << run.errors;
    const std::string page = web.read("top10.html");
    EXPECT_EQ(page.find("<script"), std::string::npos);
    EXPECT_EQ(page.find("<b>"), std::string::npos);
    EXPECT_EQ(page.find('\x1b'), std::string::npos);
    const auto rendered = render_page(web.at("top10.html"));
    EXPECT_TRUE(rendered.console.empty()) << rendered.console.front();
    const auto names = texts_of_class(rendered.dom, "td", "name");
    EXPECT_NE(std::find(names.begin(), names.end(), "<script>console.error('ran')</script>&←╔═"),
              names.end());
}

// A run that makes no report writes no page and says so; a page that
// cannot be written fails the run, after the bulletin is in place.
TEST(Top10Page, NoReportNoPageAndAFailedPageFailsTheRun) {
    BoardDir off;
    write_board(off, Settings{.message_dir = "NO", .text_file = "NO"}, report_users());
    BoardDir web;
    const ProcessRun quiet = run_program(off, {"--html", web.at("top10.html")});
    EXPECT_EQ(quiet.status, 0);
    EXPECT_FALSE(web.exists("top10.html"));
    EXPECT_NE(quiet.errors.find("laurelboard: no Top 10 made by this run; "), std::string::npos)
        << quiet.errors;

    BoardDir board;
    write_board(board, Settings{}, report_users());
    const ProcessRun failed = run_program(board, {"--html", web.at("missing/top10.html")});
    EXPECT_EQ(failed.status, 1);
    EXPECT_NE(failed.errors.find("/missing/top10.html: path not found (76)"), std::string::npos)
        << failed.errors;
    EXPECT_TRUE(board.exists(kTextFile));
}

}  // namespace
}  // namespace laurelboard_test

namespace laurelboard_test {
namespace {

// The page in the board's look: --title first in its title, captions and
// column heads with scope, the run's time as <time datetime>, strict HTML
// for html5lib, and no horizontal scroll at a phone's width.
TEST(Top10Page, BoardsLookAndTitle) {
    BoardDir board;
    write_board(board, Settings{}, report_users());
    BoardDir web;
    const ProcessRun run =
        run_program(board, {"--html", web.at("top10.html"), "--title", "Orvane <Zenta>"});
    ASSERT_EQ(run.status, 0) << run.errors;
    const std::string page = web.read("top10.html");
    EXPECT_NE(page.find("<title>Orvane &lt;Zenta&gt; - Top 10 List For "), std::string::npos);
    EXPECT_NE(page.find("<main>"), std::string::npos);
    EXPECT_NE(page.find("<caption>Top 10 Callers</caption>"), std::string::npos);
    EXPECT_NE(page.find("<th scope=\"col\">Calls</th>"), std::string::npos);
    EXPECT_NE(page.find("<time datetime=\""), std::string::npos);
    const std::string check = "/usr/bin/python3 '" + std::string(ZENTA_SOURCE_DIR) +
                              "/tests/arealist/check_html.py' '" + web.at("top10.html") + "'";
    EXPECT_EQ(std::system(check.c_str()), 0) << check;
    EXPECT_LE(testing_support::laid_out_width(web.at("top10.html"), 390), 390);
}

TEST(Top10Page, TitleWithoutThePageIsRefused) {
    BoardDir board;
    write_board(board, Settings{}, report_users());
    const auto before = board.snapshot();
    const ProcessRun run = run_program(board, {"--title", "Orvane Zenta"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.errors, "laurelboard: --title is for --html, which is not given (try --help)\n");
    EXPECT_EQ(board.snapshot(), before);
}

}  // namespace
}  // namespace laurelboard_test
