#include "arealist/html_list.h"

#include "text/html_text.h"
#include "text/text_forms.h"

namespace arealist {

namespace {

using zenta::html_text;

constexpr std::string_view kStyle =
    "body { font-family: sans-serif; margin: 1.5em; color: #222; background: #fdfdf8; }\n"
    "h1 { font-size: 1.6em; }\n"
    "table { border-collapse: collapse; margin-bottom: 0.5em; }\n"
    "th, td { padding: 0.15em 0.6em; text-align: left; vertical-align: top; white-space: nowrap; "
    "}\n"
    "thead th { border-bottom: 2px solid #444; }\n"
    "tbody tr:nth-child(even) { background: #f0f0e8; }\n"
    "td.number, td.size, td.downloads { text-align: right; }\n"
    "td.name { font-family: monospace; white-space: pre; }\n"
    "td.description { font-family: monospace; white-space: pre-wrap; }\n"
    "tfoot td { border-top: 1px solid #444; font-style: italic; }\n"
    "p.missing { font-style: italic; }\n"
    "p.made { color: #666; }\n";

std::string section_id(char letter) {
    return std::string("section-") + letter;
}

std::string section_name(char letter, std::string_view title) {
    return std::string("Section ") + letter + ": " + html_text(title);
}

std::string cell(std::string_view css_class, std::string_view board_bytes) {
    return "<td class=\"" + std::string(css_class) + "\">" + html_text(board_bytes) + "</td>";
}

}  // namespace

HtmlList::HtmlList(zenta::HostOutput output, const ListFacts& facts)
    : output_(std::move(output)), made_(zenta::date_text(facts.made)) {
    const std::string what = facts.new_since ? "New files since " + html_text(facts.new_since_text)
                                             : std::string("All files");
    output_.write(zenta::html_page_start(what + " as of " + html_text(made_), kStyle));
    output_.write("<h1>" + what + "</h1>\n<nav>\n<ul>\n");
    for (const SectionHeading& heading : facts.selected) {
        output_.write("<li><a href=\"#" + section_id(heading.letter()) + "\">" +
                      section_name(heading.letter(), heading.title) + "</a></li>\n");
    }
    output_.write("</ul>\n</nav>\n");
}

void HtmlList::section(const ListedSection& section) {
    const char letter = section.letter();
    output_.write("<section id=\"" + section_id(letter) + "\">\n<h2>" +
                  section_name(letter, section.title) +
                  "</h2>\n<table>\n<thead><tr><th>#</th><th>Filename</th><th>Bytes</th>"
                  "<th>UL Date</th><th>DLs</th><th>Description</th></tr></thead>\n<tbody>\n");
    for (const ListedEntry& entry : section.entries) {
        output_.write("<tr class=\"entry\">" + cell("number", std::to_string(entry.number)) +
                      cell("name", entry.file_name()) + cell("size", entry.file_size()) +
                      cell("date", entry.upload_date()) +
                      cell("downloads", entry.download_count()) +
                      cell("description", entry.description()) + "</tr>\n");
    }
    output_.write("</tbody>\n<tfoot><tr><td colspan=\"6\">" + files_and_bytes(totals_of(section)) +
                  "</td></tr></tfoot>\n</table>\n</section>\n");
    ++sections_;
}

void HtmlList::missing(const MissingSection& section) {
    const char letter = section.letter();
    output_.write(
        "<section id=\"" + section_id(letter) + "\">\n<h2>" + section_name(letter, section.title) +
        "</h2>\n<p class=\"missing\">This section cannot be read: " + html_text(section.catalogue) +
        ": " + html_text(section.reason) + "</p>\n</section>\n");
}

void HtmlList::end(const Totals& totals) {
    output_.write("<p class=\"total\">Total: " + files_and_bytes(totals) + " in " +
                  std::to_string(sections_) + (sections_ == 1 ? " section" : " sections") +
                  "</p>\n<p class=\"made\">Made " + html_text(made_) + "</p>\n");
    output_.write(zenta::html_page_end());
}

}  // namespace arealist
