// The pages of --html-dir: sections split into linked pages, the index last,
// the pages of an earlier, longer run removed (only the program's own
// names), and every page of arealist well-formed for html5lib in strict mode.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "arealist/html_dir.h"
#include "tests/arealist/list_board.h"
#include "tests/support/browser.h"

namespace arealist_test {
namespace {

using testing_support::texts_of_class;

// Section A of `count` entries NAME1.ZIP ..., section B of none, C of two.
void write_board(const BoardDir& board, int count) {
    board.write("ZENTACFG.INI", config_text({{"C:\\FILES\\A", "Uploads"},
                                             {"C:\\FILES\\B", "Empty"},
                                             {"C:\\FILES\\C", "Games"}}));
    std::vector<Entry> entries;
    // Entry n has n * 10 bytes and the date of 1995's n-th January day, so a higher number is a
    // newer upload. Entry 7 is NAME7.ZIP, 70 bytes, 01-07-95. Count must stay at 31 or below for
    // the dates to exist.
    for (int n = 1; n <= count; ++n) {
        entries.push_back(entry("NAME" + std::to_string(n) + ".ZIP", std::to_string(n * 10),
                                "01-" + std::string(n < 10 ? "0" : "") + std::to_string(n) + "-95",
                                "0", "file " + std::to_string(n)));
    }
    board.write("FILES/A/XFERFILE.DAT", catalogue_of(entries));
    // Section B gets its directory but no catalogue, which arealist lists as a section without
    // entries, not as one it cannot read.
    board.make_dir("FILES/B");
    // These two dates lie on either side of every date in section A, so a newest-first list must
    // mix the sections: GAME.ZIP comes first and OLD.ZIP last.
    board.write("FILES/C/XFERFILE.DAT",
                catalogue_of({entry("GAME.ZIP", "5", "12-31-99", "1", "newest of all"),
                              entry("OLD.ZIP", "5", "01-01-80", "1", "oldest")}));
    // The output directory has to be there beforehand, because arealist refuses a --html-dir that
    // does not exist.
    board.make_dir("web");
}

std::set<std::string> files_in(const BoardDir& board, const std::string& dir) {
    std::set<std::string> names;
    // The directory is walked in no fixed order; the set sorts the names, so they compare equal to
    // a written-out list.
    for (const auto& e : std::filesystem::directory_iterator(board.at(dir))) {
        names.insert(e.path().filename().string());
    }
    return names;
}

ToolRun html5lib_strict(const std::vector<std::string>& pages) {
    std::vector<std::string> argv{"/usr/bin/python3",
                                  std::string(ZENTA_SOURCE_DIR) + "/tests/arealist/check_html.py"};
    // All pages go to one run of the checker, so its single status answers for the whole list.
    argv.insert(argv.end(), pages.begin(), pages.end());
    return run_tool(argv);
}

TEST(PageDir, SectionsSplitIntoLinkedPagesAndTheIndexComesLast) {
    BoardDir board;
    write_board(board, 7);
    const ProcessRun run =
        run_arealist(board, {"--html-dir", "web", "--page-size", "3", "--title", "Orvane Zenta"});
    ASSERT_EQ(run.status, 0) << run.errors;
    // Seven entries at three to a page make three pages for A. An empty section still gets one
    // page, and the exact set also shows that no other file was left in the directory.
    EXPECT_EQ(files_in(board, "web"), (std::set<std::string>{"A.html", "A-2.html", "A-3.html",
                                                             "B.html", "C.html", "index.html"}));
    // Written in order, the index after every page it links.
    std::vector<std::string> wrote;
    // The order is taken from the program's messages, since the directory cannot tell it. The name
    // lies between the last slash and the bracket: a line ending in web/A-2.html (...) gives
    // A-2.html.
    for (const std::string& line : run.error_lines) {
        if (line.starts_with("arealist: wrote ")) {
            wrote.push_back(
                line.substr(line.rfind('/') + 1, line.find(" (") - line.rfind('/') - 1));
        }
    }
    EXPECT_EQ(wrote, (std::vector<std::string>{"A.html", "A-2.html", "A-3.html", "B.html", "C.html",
                                               "index.html"}));

    // The last page holds the remainder, 7 - 2 * 3 = 1 entry, and its caption still gives a range,
    // 7-7. Only a page with a neighbour on that side has the link to it.
    const struct {
        const char* page;
        std::vector<std::string> names;
        bool previous, next;
        const char* caption;
    } pages[] = {
        {"A.html",
         {"NAME1.ZIP", "NAME2.ZIP", "NAME3.ZIP"},
         false,
         true,
         "Section A: Uploads, entries 1-3 of 7"},
        {"A-2.html",
         {"NAME4.ZIP", "NAME5.ZIP", "NAME6.ZIP"},
         true,
         true,
         "Section A: Uploads, entries 4-6 of 7"},
        {"A-3.html", {"NAME7.ZIP"}, true, false, "Section A: Uploads, entries 7-7 of 7"},
        {"B.html", {}, false, false, "Section B: Empty: no entries"},
    };
    for (const auto& p : pages) {
        SCOPED_TRACE(p.page);
        const std::string html = board.read(std::string("web/") + p.page);
        EXPECT_EQ(texts_of_class(html, "td", "name"), p.names);
        EXPECT_NE(html.find("<caption>" + std::string(p.caption) + "</caption>"),
                  std::string::npos);
        EXPECT_NE(html.find("<a href=\"index.html\">All sections</a>"), std::string::npos);
        EXPECT_EQ(html.find("rel=\"prev\"") != std::string::npos, p.previous);
        EXPECT_EQ(html.find("rel=\"next\"") != std::string::npos, p.next);
    }
    const std::string middle = board.read("web/A-2.html");
    EXPECT_NE(middle.find("<a rel=\"prev\" href=\"A.html\">Previous page</a>"), std::string::npos);
    EXPECT_NE(middle.find("<a rel=\"next\" href=\"A-3.html\">Next page</a>"), std::string::npos);
    EXPECT_NE(middle.find("<title>Orvane Zenta - Section A: Uploads, page 2 of 3</title>"),
              std::string::npos);
    EXPECT_NE(middle.find("<td class=\"date\"><time datetime=\"1995-01-05\">01-05-95</time></td>"),
              std::string::npos);

    const std::string index = board.read("web/index.html");
    // The index has one cell for each section, in the order of ZENTACFG.INI: 7, 0 and 2 files.
    // Section B counts one page although it has no files.
    EXPECT_EQ(texts_of_class(index, "td", "files"), (std::vector<std::string>{"7", "0", "2"}));
    EXPECT_EQ(texts_of_class(index, "td", "pages"), (std::vector<std::string>{"3", "1", "1"}));
    EXPECT_NE(index.find("<th scope=\"row\"><a href=\"A.html\">A</a></th>"), std::string::npos);
    // The newest uploads, latest first, each linked to its page.
    EXPECT_EQ(texts_of_class(index, "td", "name"),
              (std::vector<std::string>{
                  "<a href=\"C.html\">GAME.ZIP</a>", "<a href=\"A-3.html\">NAME7.ZIP</a>",
                  "<a href=\"A-2.html\">NAME6.ZIP</a>", "<a href=\"A-2.html\">NAME5.ZIP</a>",
                  "<a href=\"A-2.html\">NAME4.ZIP</a>", "<a href=\"A.html\">NAME3.ZIP</a>",
                  "<a href=\"A.html\">NAME2.ZIP</a>", "<a href=\"A.html\">NAME1.ZIP</a>",
                  "<a href=\"C.html\">OLD.ZIP</a>"}));
    // Section A adds up to 10 + 20 + ... + 70 = 280 bytes and C to 5 + 5, which gives 290 for the
    // 7 + 0 + 2 files.
    EXPECT_NE(index.find("<td colspan=\"5\">Total: 9 files, 290 bytes</td>"), std::string::npos);
}

TEST(PageDir, NewestUploadsKeepTheTenLatest) {
    BoardDir board;
    write_board(board, 12);
    ASSERT_EQ(run_arealist(board, {"--html-dir", "web"}).status, 0);
    const auto names = texts_of_class(board.read("web/index.html"), "td", "name");
    // Of the 14 entries GAME.ZIP is the newest, followed by NAME12.ZIP down to NAME4.ZIP: 1 + 9 =
    // 10. NAME3 to NAME1 and OLD.ZIP drop out. The size is asserted first because front and back
    // need a list that is not empty.
    ASSERT_EQ(names.size(), 10u);
    EXPECT_EQ(names.front(), "<a href=\"C.html\">GAME.ZIP</a>");
    EXPECT_EQ(names.back(), "<a href=\"A.html\">NAME4.ZIP</a>");
}

TEST(PageDir, PagesOfAnEarlierLongerRunAreRemovedAndNothingElse) {
    // Four entries at two to a page need only A.html and A-2.html, so the higher A pages are left
    // over. D and Z are sections this board does not have. A-10.html checks that page numbers of
    // two digits are recognised as well.
    const std::vector<std::string> stale{"A-3.html", "A-4.html", "A-10.html", "D.html", "Z-2.html"};
    // Each name is close to a page name but is one the program never gives: page 1 has no number,
    // numbers have no leading zero, and the section is one capital letter.
    const std::vector<std::string> foreign{"A-02.html", "A-1.html",  "a.html",    "AB.html",
                                           "A-2.htm",   "notes.txt", "index.htm", "A-2.html~"};
    for (const bool dry : {false, true}) {
        SCOPED_TRACE(dry ? "dry run" : "run");
        BoardDir board;
        write_board(board, 4);
        for (const std::string& name : stale) board.write("web/" + name, "old page");
        for (const std::string& name : foreign) board.write("web/" + name, "kept");
        std::vector<std::string> args{"--html-dir", "web", "--page-size", "2"};
        if (dry) args.push_back("--dry-run");
        const ProcessRun run = run_arealist(board, args);
        ASSERT_EQ(run.status, 0) << run.errors;
        for (const std::string& name : stale) {
            const std::string said =
                std::string(dry ? "arealist: dry run: would remove " : "arealist: removed ") +
                board.at("web/" + name) + "\n";
            EXPECT_NE(run.errors.find(said), std::string::npos) << name << "\n" << run.errors;
            // A dry run names the page it would remove but leaves it there, so the page exists
            // afterwards exactly when dry is true.
            EXPECT_EQ(board.exists("web/" + name), dry) << name;
        }
        for (const std::string& name : foreign) EXPECT_EQ(board.read("web/" + name), "kept");
        // A-2.html is in neither list: only this run can make it, so its absence after a dry run
        // shows that nothing was written.
        EXPECT_EQ(board.exists("web/A-2.html"), !dry);
    }
}

TEST(PageDir, PagesOfASectionThatCannotBeReadStay) {
    BoardDir board;
    write_board(board, 2);
    // Section B now points to a directory that was never made, unlike the empty B of write_board,
    // so its catalogue cannot be read.
    board.write("ZENTACFG.INI",
                config_text({{"C:\\FILES\\A", "Uploads"}, {"C:\\FILES\\GONE", "Lost"}}));
    board.write("web/B.html", "B as it was");
    board.write("web/B-2.html", "B page 2 as it was");
    const ProcessRun run = run_arealist(board, {"--html-dir", "web", "--partial"});
    EXPECT_EQ(run.status, 1);
    // Both names are the program's own and would count as left over, but the section is still
    // configured. Its old pages are kept because the run has nothing to put in their place.
    EXPECT_EQ(board.read("web/B.html"), "B as it was");
    EXPECT_EQ(board.read("web/B-2.html"), "B page 2 as it was");
    const std::string index = board.read("web/index.html");
    // The letter B stands without a link here, while a section that was read has its letter linked
    // to its first page.
    EXPECT_NE(index.find("<tr class=\"section\"><th scope=\"row\">B</th><td class=\"title\">Lost"
                         "</td><td class=\"missing\" colspan=\"3\">cannot be read: "),
              std::string::npos)
        << index;
}

TEST(PageDir, FilesOfTheDirectoryFollowTheOutputRule) {
    const struct {
        std::vector<std::string> args;
        std::string said;
    } cases[] = {
        {{"--html-dir", "nothere"}, "arealist: --html-dir nothere: no such directory\n"},
        {{"--html-dir", "-"}, "arealist: --html-dir -: standard output ('-') is no directory\n"},
        {{"--html-dir", "ZENTACFG.INI"}, "arealist: --html-dir ZENTACFG.INI: not a directory\n"},
        {{"--html-dir", "linked"}, "arealist: --html-dir linked/A-2.html: "},
        {{"--html-dir", "web", "--page-size", "0"},
         "arealist: --page-size takes a number of entries from 1 to 32767, not '0'"},
        {{"--html-dir", "web", "--page-size", "32768"}, "arealist: --page-size takes a number"},
        {{"--html-dir", "web", "--page-size", "x"}, "arealist: --page-size takes a number"},
        {{"--text", "t", "--page-size", "20"},
         "arealist: --page-size is for --html-dir, which is not given (try --help)\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[1]);
        BoardDir board;
        write_board(board, 2);
        board.make_dir("linked");
        // The link's target does not exist. Two entries fit on A.html, so A-2.html would not be
        // written but removed as left over, and the run is refused for it all the same.
        std::filesystem::create_symlink(board.at("elsewhere.html"), board.at("linked/A-2.html"));
        const auto before = board.snapshot();
        const ProcessRun run = run_arealist(board, c.args);
        EXPECT_EQ(run.status, 2);
        // The message must open the error output, hence position 0. Some cases give only its
        // beginning, as the one for the link does, where the reason that follows is left open.
        EXPECT_EQ(run.errors.find(c.said), 0u) << run.errors;
        // Every case is refused before anything is written, so the board is the same afterwards,
        // including the directory that was named.
        EXPECT_EQ(board.snapshot(), before);
    }
}

TEST(PageDir, OwnNames) {
    for (const char* name : {"index.html", "A.html", "Z.html", "A-2.html", "Q-32767.html"}) {
        EXPECT_TRUE(arealist::own_page_name(name)) << name;
    }
    // These are the names the removal must pass over: a name wrongly accepted here would let a run
    // delete a file that is not its own.
    for (const char* name : {"A-1.html", "A-02.html", "a.html", "AB.html", "-2.html", "A-.html",
                             "A-2x.html", "A.htm", ".html", "index.htm", "A-2.html.bak"}) {
        EXPECT_FALSE(arealist::own_page_name(name)) << name;
    }
    // The first page carries no number, which is why A-1.html is refused above; from the second
    // page on the number follows a dash.
    EXPECT_EQ(arealist::page_name('A', 1), "A.html");
    EXPECT_EQ(arealist::page_name('C', 12), "C-12.html");
}

// Every page arealist writes, of the sample board and of a hostile one,
// parses without one error in html5lib's strict mode.
TEST(PageDir, EveryPageIsStrictHtml) {
    BoardDir board;
    copy_sample_board(board);
    board.make_dir("BBS/web");
    ASSERT_EQ(
        run_arealist(board,
                     {"--html-dir", "web", "--page-size", "4", "--html", "files.html", "--title",
                      "Orvane <Zenta> & \"Co\"", "--base-url", "https://files.example.org/a b/"},
                     "BBS")
            .status,
        0);
    std::vector<std::string> pages{board.at("BBS/files.html")};
    for (const std::string& name : files_in(board, "BBS/web"))
        pages.push_back(board.at("BBS/web/" + name));
    // Without this a run that wrote hardly any pages would still pass the check below. At four
    // entries to a page the sample board must give more than ten files, files.html included.
    EXPECT_GT(pages.size(), 10u);
    const ToolRun check = html5lib_strict(pages);
    EXPECT_EQ(check.status, 0) << check.output;

    BoardDir hostile;
    // The title and every field of the entry carry something a page cannot hold as it is: markup,
    // control bytes or an impossible date. The last string is given its length of 3 because it
    // starts with a NUL, where a plain literal would end.
    write_section_a(
        hostile, "<b>T</b> & \"x\" \x01\x1b",
        {entry("<i>&.ZIP", "1", "13-45-99", "x\x02",
               std::string("</td></table><script>x</script>") + std::string("\0\x7f\xff", 3))});
    hostile.make_dir("web");
    // The base URL begins with a quote and a bracket, which would end the attribute it is written
    // into if they were not escaped.
    ASSERT_EQ(run_arealist(hostile,
                           {"--html-dir", "web", "--html", "one.html", "--base-url", "\"><script>"})
                  .status,
              0);
    const ToolRun hostile_check = html5lib_strict(
        {hostile.at("one.html"), hostile.at("web/index.html"), hostile.at("web/A.html")});
    EXPECT_EQ(hostile_check.status, 0) << hostile_check.output;

    // The checker does see an error.
    hostile.write("bad.html", "<!DOCTYPE html><html><head><title>t</title></head><body></p>");
    // A closing paragraph tag with no paragraph open is a parse error, so a status of 0 above
    // means that the pages were really examined.
    EXPECT_EQ(html5lib_strict({hostile.at("bad.html")}).status, 1);
}

}  // namespace
}  // namespace arealist_test
