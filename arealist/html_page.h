// The pieces every arealist web page is made of: the one list page (--html)
// and the pages of --html-dir. A page is the board's look (text/html_text.h)
// with its title by the board's title rule and a `<main>`; board bytes show
// as the transcript shows them and are escaped. A page needs no script:
// without it the content is the same.
#pragma once

#include <string>
#include <string_view>

#include "arealist/section_list.h"
#include "os/clock.h"

namespace arealist {

// The page's own small script: it makes the column heads sort the rows
// (numbers by value, dates by date) and adds a filter box above the first
// table that hides the rows without the words typed.
extern const std::string_view kEntriesScript;

// All of the page up to and inside `<main>`; `what` is UTF-8.
std::string page_start(std::string_view board_title, std::string_view what);
// The script and the page's end.
std::string page_end();

// "Section A: TITLE" as HTML, and as plain UTF-8 for a title.
std::string section_heading(char letter, std::string_view title);
std::string section_words(char letter, std::string_view title);

// The entries of a section as a table of class "entries": a caption
// (`caption`, HTML), column heads with `scope`, then by entry_row one row of
// class "entry" per entry (cells number, name, size, date, downloads,
// description), the upload date as a `<time datetime>` where it is a real
// date, and with `base_url` (--base-url) the name a download link.
std::string entries_table_start(std::string_view caption);
std::string entry_row(const ListedEntry& entry, char letter, std::string_view base_url);
// The tbody's end, a footer row of `foot` (HTML) and the table's end.
std::string entries_table_end(std::string_view foot);

// The upload date as a <time> element where it is a real date, else its text.
std::string upload_date_html(std::string_view board_date);
// "<p class="made">Made <time datetime="...">01-04-27</time></p>".
std::string made_paragraph(const zenta::host::LocalTime& made);

}  // namespace arealist
