// arealist's pages in the distribution's headless Chromium, at a desktop's
// width (1280 px) and a phone's (390 px): no horizontal scroll, links that
// lead to the pages written and to the files as served, the column heads
// sorting the rows, the filter box hiding the rows without its words, and
// not one console message. A probe script added to a copy of each page acts
// as a reader would (clicks, typing) and writes what it saw into the page,
// which the browser's DOM dump gives back.
#include "tests/support/browser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/arealist/list_board.h"

namespace arealist_test {
namespace {

using testing_support::render_page;
using testing_support::texts_of_class;

// The page in a frame WIDTH pixels wide (headless Chromium opens no window
// narrower than 500), and a probe that, once it has loaded, clicks and types
// as a reader would and writes what the page showed, as JSON, into
// <pre class="probe">. Sorting is read from the first table of entries.
constexpr std::string_view kProbe = R"js(<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8"><title>probe</title></head>
<body style="margin: 0">
<iframe id="page" src="PAGE" style="width: WIDTHpx; height: 900px; border: 0"></iframe>
<script>
var frame = document.getElementById("page");
frame.addEventListener("load", function () {
  var doc = frame.contentDocument;
  var win = frame.contentWindow;
  var out = {};
  var root = doc.documentElement;
  out.width = win.innerWidth;
  out.scrollWidth = root.scrollWidth;
  out.links = Array.prototype.map.call(doc.querySelectorAll("a[href]"),
                                       function (a) { return a.getAttribute("href"); });
  var table = doc.querySelector("table.entries");
  function column(css) {
    return Array.prototype.map.call(table.querySelectorAll("tr.entry td." + css),
                                    function (td) { return td.textContent; });
  }
  function shown() {
    return Array.prototype.filter.call(doc.querySelectorAll("tr.entry"), function (tr) {
      return tr.offsetHeight > 0;
    }).map(function (tr) { return tr.querySelector("td.name").textContent; });
  }
  function head(text) {
    return Array.prototype.filter.call(table.querySelectorAll("thead button"), function (b) {
      return b.textContent === text;
    })[0];
  }
  if (table) {
    out.rows = doc.querySelectorAll("tr.entry").length;
    head("Bytes").click();
    out.bySize = column("size");
    head("Bytes").click();
    out.bySizeDown = column("size");
    head("UL Date").click();
    out.byDate = column("date");
    head("#").click();
    out.byNumber = column("number");
    var box = doc.getElementById("filter");
    out.filterShown = box.offsetWidth > 0 && box.offsetWidth <= out.width;
    box.value = FILTER_WORDS;
    box.dispatchEvent(new win.Event("input"));
    out.filtered = shown();
    out.count = doc.getElementById("shown").textContent;
    box.value = "";
    box.dispatchEvent(new win.Event("input"));
    out.unfiltered = shown().length;
    out.scrollWidthAfter = root.scrollWidth;
  }
  var pre = document.createElement("pre");
  pre.className = "probe";
  pre.textContent = JSON.stringify(out);
  document.body.appendChild(pre);
});
</script>
</body></html>
)js";

void put(std::string& text, const std::string& mark, const std::string& value) {
    text.replace(text.find(mark), mark.size(), value);
}

// What the probe saw of `page` at `width` (from a page beside it, so its
// links lead where the page's do), filtering by `words`.
nlohmann::json probe(const std::string& page, int width, const std::string& words) {
    const std::filesystem::path path(page);
    std::string html(kProbe);
    put(html, "PAGE", path.filename().string());
    put(html, "WIDTH", std::to_string(width));
    put(html, "FILTER_WORDS", nlohmann::json(words).dump());
    const std::string wrapper = (path.parent_path() / "probe.html").string();
    std::ofstream(wrapper, std::ios::binary) << html;
    const auto rendered = render_page(wrapper, width);
    std::filesystem::remove(wrapper);
    EXPECT_TRUE(rendered.console.empty()) << rendered.console.front();
    const auto found = texts_of_class(rendered.dom, "pre", "probe");
    if (found.size() != 1) {
        ADD_FAILURE() << "no probe result:\n" << rendered.log;
        return nlohmann::json::object();
    }
    return nlohmann::json::parse(found[0]);
}

std::vector<std::string> sorted_numbers(std::vector<std::string> cells, bool down) {
    std::sort(cells.begin(), cells.end(), [&](const std::string& a, const std::string& b) {
        const bool less = a.size() != b.size() ? a.size() < b.size() : a < b;
        const bool more = a.size() != b.size() ? a.size() > b.size() : a > b;
        return down ? more : less;
    });
    return cells;
}

// The text of some markup, tags left out, in lower case.
std::string lower_text(const std::string& html) {
    std::string text;
    bool in_tag = false;
    for (const char c : html) {
        if (c == '<') in_tag = true;
        if (!in_tag) text += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        if (c == '>') in_tag = false;
    }
    return text;
}

class Widths : public testing::TestWithParam<int> {};

TEST_P(Widths, SamplePagesFitLinkSortAndFilter) {
    const int width = GetParam();
    BoardDir board;
    copy_sample_board(board);
    board.make_dir("BBS/web");
    const ProcessRun run =
        run_arealist(board,
                     {"--html-dir", "web", "--page-size", "5", "--html", "web/all.html", "--title",
                      "Orvane Zenta", "--base-url", "https://files.example.org/"},
                     "BBS");
    ASSERT_EQ(run.status, 0) << run.errors;

    // The pages as they are: not one console message, no horizontal scroll.
    for (const char* name : {"index.html", "A.html", "B-2.html", "D-3.html", "all.html"}) {
        SCOPED_TRACE(std::string(name) + " at " + std::to_string(width));
        const auto rendered = render_page(board.at("BBS/web/") + name, width);
        EXPECT_TRUE(rendered.console.empty()) << rendered.console.front();
    }

    for (const char* name : {"A.html", "B-2.html", "D-3.html", "all.html"}) {
        SCOPED_TRACE(std::string(name) + " at " + std::to_string(width));
        const nlohmann::json seen = probe(board.at("BBS/web/") + name, width, "v6");
        ASSERT_TRUE(seen.contains("rows")) << seen.dump();
        EXPECT_EQ(seen["width"], width);
        EXPECT_LE(seen["scrollWidth"].get<int>(), width);
        EXPECT_LE(seen["scrollWidthAfter"].get<int>(), width);
        EXPECT_TRUE(seen["filterShown"]);

        // Each link leads to a page written, a place in the page, or a file
        // as served.
        const std::string page = board.read("BBS/web/" + std::string(name));
        for (const auto& link : seen["links"]) {
            const std::string href = link;
            if (href.starts_with("https://files.example.org/")) {
                EXPECT_TRUE(href.size() > 28 && href[26] >= 'A' && href[26] <= 'D' &&
                            href[27] == '/')
                    << href;
            } else if (href.starts_with("#")) {
                EXPECT_NE(page.find("id=\"" + href.substr(1) + "\""), std::string::npos) << href;
            } else {
                EXPECT_TRUE(board.exists("BBS/web/" + href)) << href;
            }
        }

        const auto sizes = seen["bySize"].get<std::vector<std::string>>();
        EXPECT_EQ(sizes, sorted_numbers(sizes, false));
        EXPECT_EQ(seen["bySizeDown"].get<std::vector<std::string>>(), sorted_numbers(sizes, true));
        const auto numbers = seen["byNumber"].get<std::vector<std::string>>();
        EXPECT_EQ(numbers, sorted_numbers(numbers, false));

        // The filter keeps exactly the rows with its words, and gives all
        // back when emptied.
        const std::size_t rows = seen["rows"];
        EXPECT_EQ(seen["unfiltered"].get<std::size_t>(), rows);
        std::size_t with_word = 0;
        for (std::size_t at = 0; (at = page.find("<tr class=\"entry\">", at)) != std::string::npos;
             ++at) {
            if (lower_text(page.substr(at, page.find("</tr>", at) - at)).find("v6") !=
                std::string::npos) {
                ++with_word;
            }
        }
        EXPECT_EQ(seen["filtered"].size(), with_word);
        EXPECT_EQ(seen["count"],
                  std::to_string(with_word) + " of " + std::to_string(rows) + " shown");
    }

    // On the index too: it fits, and links every section's first page.
    const nlohmann::json index = probe(board.at("BBS/web/index.html"), width, "");
    EXPECT_LE(index["scrollWidth"].get<int>(), width);
    for (const char* first : {"A.html", "B.html", "C.html", "D.html"}) {
        EXPECT_NE(std::find(index["links"].begin(), index["links"].end(), first),
                  index["links"].end())
            << first;
    }
}

// The page's dates sort by date, not by their MM-DD-YY text.
TEST(Browser, DatesSortByTheCalendar) {
    BoardDir board;
    write_section_a(
        board, "Dates",
        {entry("Y2K.ZIP", "1", "01-01-00", "0", "d"), entry("OLD.ZIP", "22", "12-31-85", "0", "d"),
         entry("MID.ZIP", "333", "06-15-95", "0", "d"),
         entry("BAD.ZIP", "4444", "13-13-13", "0", "d")});
    ASSERT_EQ(run_arealist(board, {"--html", "one.html"}).status, 0);
    const nlohmann::json seen = probe(board.at("one.html"), 1280, "mid");
    EXPECT_EQ(seen["byDate"], nlohmann::json({"13-13-13", "12-31-85", "06-15-95", "01-01-00"}));
    EXPECT_EQ(seen["filtered"], nlohmann::json({"MID.ZIP"}));
}

// A long word in a description or name wraps at a phone's width.
TEST(Browser, LongWordsWrapAtAPhonesWidth) {
    BoardDir board;
    write_section_a(board, std::string(200, 'T'),
                    {entry(std::string(30, 'N'), std::string(22, '9'), "01-01-95",
                           std::string(10, '7'), std::string(120, 'x'))});
    board.make_dir("web");
    ASSERT_EQ(run_arealist(board, {"--html", "one.html", "--html-dir", "web"}).status, 0);
    for (const std::string page : {"one.html", "web/A.html", "web/index.html"}) {
        SCOPED_TRACE(page);
        const nlohmann::json seen = probe(board.at(page), 390, "");
        EXPECT_LE(seen["scrollWidth"].get<int>(), 390);
    }
}

INSTANTIATE_TEST_SUITE_P(Browser, Widths, testing::Values(1280, 390),
                         [](const testing::TestParamInfo<int>& info) {
                             return "px" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace arealist_test
