/*
 * Turns the ranked lists of a run into one HTML page and puts it where the caller asks.
 * `put_top10_page` is the way in: it stops early when no lists were made, has `top10_page` build
 * the whole text in memory, then checks the target, prints the page or writes the file. The page
 * is built before that choice, so a dry run reports the same size as a real one. The lists must be
 * filled and marked as made beforehand; nothing here changes them.
 */
#include "laurelboard/top10_page.h"

#include <array>
#include <string_view>

#include "base/error.h"
#include "board/failure_text.h"
#include "board/host_output.h"
#include "text/html_text.h"
#include "text/text_forms.h"

namespace laurelboard {

namespace {

using zenta::html_text;

// The lists side by side where they fit, under each other on a phone.
constexpr std::string_view kTop10Style =
    "section { display: inline-block; vertical-align: top; margin: 0 2em 1.5em 0; }\n"
    "th, td { white-space: nowrap; }\n"
    "td.name { white-space: pre; }\n"
    "@media (max-width: 40em) { section { display: block; margin-right: 0; } }\n";

struct ListHeading {
    const char* title;   // as the bulletin heads it
    const char* figure;  // the figure's column
};
// The order must follow `TopLists::lists`, since the page pairs heading k with list k. `figure`
// goes into the markup unescaped, so it has to stay plain text without markup characters.
constexpr std::array<ListHeading, 5> kHeadings = {{
    {"Top 10 Callers", "Calls"},
    {"Top 10 Message Posts", "Posts"},
    {"Top 10 Message Reads", "Reads"},
    {"Top 10 U/L's", "Uploaded"},
    {"Top 10 DL's", "Downloaded"},
}};

}  // namespace

std::string top10_page(const TopLists& lists, const PosterConfig& config, const Stamps& stamps,
                       std::string_view board_title) {
    const std::string date = html_text(stamps.date);
    const std::string from = html_text(config.sender_name) + " from " +
                             html_text(config.sender_city) + ", " + html_text(config.sender_region);
    // The same words as `from`, but not escaped yet: they become part of the title, which
    // `markup_text` escapes as a whole at the end. Using `from` there would escape an ampersand
    // twice.
    const std::string from_words = zenta::shown_text(config.sender_name) + " from " +
                                   zenta::shown_text(config.sender_city) + ", " +
                                   zenta::shown_text(config.sender_region);
    std::string body =
        "<main>\n<h1>Top 10 List For " + date + "</h1>\n<p class=\"from\">" + from + "</p>\n";
    for (std::size_t k = 0; k < kHeadings.size(); ++k) {
        body += "<section>\n<h2>" + html_text(kHeadings[k].title) + "</h2>\n<table>\n<caption>" +
                html_text(kHeadings[k].title) +
                "</caption>\n<thead><tr><th scope=\"col\">#</th><th scope=\"col\">Name</th>"
                "<th scope=\"col\">" +
                kHeadings[k].figure + "</th></tr></thead>\n<tbody>\n";
        // Places start again at 1 in each table. A list of fewer than ten users gives fewer rows,
        // and an empty one leaves the table with its heading only.
        int place = 0;
        for (const RankedUser& user : lists.lists[k]) {
            body += "<tr class=\"ranked\"><td class=\"place\">" + std::to_string(++place) +
                    "</td><td class=\"name\">" + html_text(user.name) +
                    "</td><td class=\"figure\">" + html_text(user.figure) + "</td></tr>\n";
        }
        body += "</tbody>\n</table>\n</section>\n";
    }
    // The machine-readable time and the visible stamps come from the same `Stamps`, so they cannot
    // disagree.
    body += "<p class=\"made\">Made <time datetime=\"" + zenta::iso_time_text(stamps.made) + "\">" +
            date + " " + html_text(stamps.time) + "</time></p>\n</main>\n";
    const std::string title = zenta::page_title(
        board_title, "Top 10 List For " + zenta::shown_text(stamps.date) + " - " + from_words);
    return zenta::html_page(zenta::markup_text(title),
                            std::string(zenta::kPageStyle) + std::string(kTop10Style), body);
}

bool put_top10_page(zenta::host::Host& host, const zenta::OutputTarget& target, bool dry,
                    const TopLists& lists, const PosterConfig& config, const Stamps& stamps,
                    std::string_view board_title) {
    const std::string where = target.standard_output ? "standard output" : target.path;
    // Having no lists is an ordinary outcome, such as a run that was not due, so it is told and
    // counts as success. An earlier page at the target is left untouched.
    if (!lists.made) {
        host.diagnostics.say("no Top 10 made by this run; " + where + " not written");
        return true;
    }
    const std::string page = top10_page(lists, config, stamps, board_title);
    try {
        if (dry) {
            // A dry run checks a file target only; standard output has nothing to check
            // beforehand. A failed check ends in the same "cannot write" message as a failed
            // write.
            if (!target.standard_output) zenta::check_host_file(host.fs, target.path);
        } else if (target.standard_output) {
            zenta::put_standard_output(host.standard_output, page);
        } else {
            zenta::put_host_file(host.fs, target.path, page);
        }
    } catch (const zenta::BoardError& e) {
        // Only board errors become a message and false; any other exception passes on to the
        // caller.
        host.diagnostics.say("cannot write " + where + ": " + zenta::meaning_and_code(e.code()));
        return false;
    }
    host.diagnostics.say((dry ? "dry run: would write " : "wrote ") + where + " (" +
                         std::to_string(page.size()) + " bytes)");
    return true;
}

}  // namespace laurelboard
