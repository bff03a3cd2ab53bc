/*
 * Writes the whole listing as one page, in the order the calls come. The constructor writes the
 * head and the table of contents, section() and missing() add one block each, and end() adds the
 * total and closes the page. Nothing is held back for later except the count of sections.
 */
#include "arealist/html_list.h"

#include "arealist/html_page.h"
#include "text/html_text.h"
#include "text/text_forms.h"

namespace arealist {

namespace {

using zenta::html_text;

// The contents links and both kinds of section block take their id from here, so a link such as
// "#section-A" always matches its block's spelling.
std::string section_id(char letter) {
    return std::string("section-") + letter;
}

}  // namespace

HtmlList::HtmlList(zenta::HostOutput output, const ListFacts& facts)
    : output_(std::move(output)), facts_(facts) {
    const std::string made = zenta::date_text(facts.made);
    const std::string what =
        facts.new_since ? "New files since " + facts.new_since_text : std::string("All files");
    // page_start escapes its text itself, so what stays plain here and is escaped separately for
    // the heading below.
    output_.write(page_start(facts.title, what + " as of " + made));
    output_.write("<h1>" + zenta::markup_text(what) + "</h1>\n<nav>\n<ul>\n");
    for (const SectionHeading& heading : facts.selected) {
        output_.write("<li><a href=\"#" + section_id(heading.letter()) + "\">" +
                      section_heading(heading.letter(), heading.title) + "</a></li>\n");
    }
    output_.write("</ul>\n</nav>\n");
}

void HtmlList::section(const ListedSection& section) {
    const char letter = section.letter();
    output_.write("<section id=\"" + section_id(letter) + "\">\n<h2>" +
                  section_heading(letter, section.title) + "</h2>\n" +
                  entries_table_start(section_heading(letter, section.title)));
    for (const ListedEntry& entry : section.entries) {
        output_.write(entry_row(entry, letter, facts_.base_url));
    }
    output_.write(entries_table_end(files_and_bytes(totals_of(section))) + "</section>\n");
    // Only sections that were read count; missing() leaves this alone, so the total in end()
    // speaks of the sections its files came from.
    ++sections_;
}

void HtmlList::missing(const MissingSection& section) {
    const char letter = section.letter();
    output_.write(
        "<section id=\"" + section_id(letter) + "\">\n<h2>" +
        section_heading(letter, section.title) +
        "</h2>\n<p class=\"missing\">This section cannot be read: " + html_text(section.catalogue) +
        ": " + html_text(section.reason) + "</p>\n</section>\n");
}

void HtmlList::end(const Totals& totals) {
    output_.write("<p class=\"total\">Total: " + files_and_bytes(totals) + " in " +
                  std::to_string(sections_) + (sections_ == 1 ? " section" : " sections") +
                  "</p>\n" + made_paragraph(facts_.made));
    output_.write(page_end());
}

}  // namespace arealist
