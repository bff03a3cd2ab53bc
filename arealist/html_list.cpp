#include "arealist/html_list.h"

#include "text/html_text.h"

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
    "p.made { color: #666; }\n";

std::string section_id(const ListedSection& section) {
    return std::string("section-") + section.letter();
}

std::string section_name(const ListedSection& section) {
    return std::string("Section ") + section.letter() + ": " + html_text(section.title);
}

std::string cell(std::string_view css_class, std::string_view board_bytes) {
    return "<td class=\"" + std::string(css_class) + "\">" + html_text(board_bytes) + "</td>";
}

void add_section(std::string& body, const ListedSection& section) {
    body += "<section id=\"" + section_id(section) + "\">\n<h2>" + section_name(section) +
            "</h2>\n<table>\n<thead><tr><th>#</th><th>Filename</th><th>Bytes</th>"
            "<th>UL Date</th><th>DLs</th><th>Description</th></tr></thead>\n<tbody>\n";
    for (const ListedEntry& entry : section.entries) {
        body += "<tr class=\"entry\">" + cell("number", std::to_string(entry.number)) +
                cell("name", entry.file_name()) + cell("size", entry.file_size()) +
                cell("date", entry.upload_date()) + cell("downloads", entry.download_count()) +
                cell("description", entry.description()) + "</tr>\n";
    }
    body += "</tbody>\n<tfoot><tr><td colspan=\"6\">" + files_and_bytes(totals_of(section)) +
            "</td></tr></tfoot>\n</table>\n</section>\n";
}

}  // namespace

std::string html_list(const Listing& listing) {
    const std::string what = listing.new_since.empty()
                                 ? std::string("All files")
                                 : "New files since " + html_text(listing.new_since);
    std::string body = "<h1>" + what + "</h1>\n<nav>\n<ul>\n";
    for (const ListedSection& section : listing.sections) {
        body += "<li><a href=\"#" + section_id(section) + "\">" + section_name(section) + "</a> (" +
                files_and_bytes(totals_of(section)) + ")</li>\n";
    }
    body += "</ul>\n</nav>\n";
    for (const ListedSection& section : listing.sections) add_section(body, section);
    const std::size_t count = listing.sections.size();
    body += "<p class=\"total\">Total: " + files_and_bytes(totals_of(listing.sections)) + " in " +
            std::to_string(count) + (count == 1 ? " section" : " sections") + "</p>\n";
    body += "<p class=\"made\">Made " + html_text(listing.made) + "</p>\n";
    return zenta::html_page(what + " as of " + html_text(listing.made), kStyle, body);
}

}  // namespace arealist
