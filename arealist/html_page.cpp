/*
 * Builds the HTML pieces that the single-page listing and the page directory share. A page is
 * page_start, the caller's content and page_end; a table is entries_table_start, one entry_row per
 * entry and entries_table_end, each start opening tags that its end closes. Text from the board is
 * escaped in these functions, while captions, feet and cell contents are taken as finished HTML.
 * The script that page_end appends finds tables and rows by the class names and data-sort marks
 * written here.
 */
#include "arealist/html_page.h"

#include "arealist/board_text.h"
#include "arealist/upload_date.h"
#include "text/html_text.h"
#include "text/text_forms.h"

namespace arealist {

namespace {

using zenta::html_text;

// The content is not escaped here, because some cells hold links or time elements; callers pass
// HTML.
std::string cell(std::string_view css_class, std::string_view html) {
    return "<td class=\"" + std::string(css_class) + "\">" + std::string(html) + "</td>";
}

}  // namespace

// Sorting keys: "number" cells by their digits (exact at any length: by
// count of digits, then digit by digit; no digits first), "date" cells by
// their <time datetime> (none first), the others by their text.
const std::string_view kEntriesScript = R"js(<script>
(function () {
  "use strict";
  var tables = document.querySelectorAll("table.entries");
  if (tables.length === 0) return;
  function keyOf(cell, kind) {
    if (kind === "number") return cell.textContent.replace(/[^0-9]/g, "").replace(/^0+(?=.)/, "");
    if (kind === "date") {
      var time = cell.querySelector("time");
      return time ? time.getAttribute("datetime") : "";
    }
    return cell.textContent.toLowerCase();
  }
  function compare(a, b, kind) {
    if (kind === "number" && a.length !== b.length) return a.length - b.length;
    return a < b ? -1 : a > b ? 1 : 0;
  }
  Array.prototype.forEach.call(tables, function (table) {
    var heads = table.tHead.rows[0].cells;
    Array.prototype.forEach.call(heads, function (th, column) {
      var kind = th.getAttribute("data-sort");
      if (!kind) return;
      var button = document.createElement("button");
      button.type = "button";
      button.textContent = th.textContent;
      th.textContent = "";
      th.appendChild(button);
      button.addEventListener("click", function () {
        var up = th.getAttribute("aria-sort") !== "ascending";
        Array.prototype.forEach.call(heads, function (other) { other.removeAttribute("aria-sort"); });
        th.setAttribute("aria-sort", up ? "ascending" : "descending");
        var body = table.tBodies[0];
        var rows = Array.prototype.map.call(body.rows, function (row, at) {
          return { row: row, key: keyOf(row.cells[column], kind), at: at };
        });
        rows.sort(function (a, b) {
          var order = compare(a.key, b.key, kind);
          return (up ? order : -order) || a.at - b.at;
        });
        rows.forEach(function (r) { body.appendChild(r.row); });
      });
    });
  });
  var rows = document.querySelectorAll("table.entries tr.entry");
  var box = document.createElement("input");
  box.type = "search";
  box.id = "filter";
  box.placeholder = "Filter this page";
  box.setAttribute("aria-label", "Filter the files of this page");
  var shown = document.createElement("output");
  shown.id = "shown";
  shown.setAttribute("for", "filter");
  var line = document.createElement("p");
  line.className = "filter";
  line.appendChild(box);
  line.appendChild(document.createTextNode(" "));
  line.appendChild(shown);
  tables[0].parentNode.insertBefore(line, tables[0]);
  box.addEventListener("input", function () {
    var words = box.value.toLowerCase().split(/\s+/).filter(function (w) { return w !== ""; });
    var count = 0;
    Array.prototype.forEach.call(rows, function (row) {
      var text = row.textContent.toLowerCase();
      var hit = words.every(function (w) { return text.indexOf(w) !== -1; });
      row.hidden = !hit;
      if (hit) ++count;
    });
    shown.textContent = words.length === 0 ? "" : count + " of " + rows.length + " shown";
  });
})();
</script>
)js";

// Both arguments are plain text: the title is joined first and escaped once, as a whole.
std::string page_start(std::string_view board_title, std::string_view what) {
    return zenta::html_page_start(zenta::markup_text(zenta::page_title(board_title, what)),
                                  zenta::kPageStyle) +
           "<main>\n";
}

std::string page_end() {
    // The script comes after the content because it looks the tables up as soon as it runs. On a
    // page without a table of class "entries", such as the directory's index, it returns at once.
    // Elsewhere a first click on a column sorts it upwards and a second downwards, equal keys
    // keeping their present order. Number keys compare by length first, so 999 comes before 1000,
    // which a comparison as text would turn round. The filter shows a row only if it contains
    // every word typed.
    return "</main>\n" + std::string(kEntriesScript) + std::string(zenta::html_page_end());
}

std::string section_heading(char letter, std::string_view title) {
    return std::string("Section ") + letter + ": " + html_text(title);
}

std::string section_words(char letter, std::string_view title) {
    // The plain-text twin of section_heading, for places that escape later, such as a page title.
    return std::string("Section ") + letter + ": " + unicode_text(title);
}

std::string entries_table_start(std::string_view caption) {
    // The script reads a cell by its column's position, so these heads must stay in the order in
    // which entry_row writes its cells. A head without data-sort would get no sort button.
    return "<table class=\"entries\">\n<caption>" + std::string(caption) +
           "</caption>\n<thead><tr><th scope=\"col\" data-sort=\"number\">#</th>"
           "<th scope=\"col\" data-sort=\"text\">Filename</th>"
           "<th scope=\"col\" data-sort=\"number\">Bytes</th>"
           "<th scope=\"col\" data-sort=\"date\">UL Date</th>"
           "<th scope=\"col\" data-sort=\"number\">DLs</th>"
           "<th scope=\"col\" data-sort=\"text\">Description</th></tr></thead>\n<tbody>\n";
}

std::string upload_date_html(std::string_view board_date) {
    const auto date = parse_upload_date(board_date);
    // With no time element the sort key is empty, so such entries come first when the column is
    // sorted upwards. The board's text is still shown as it stands.
    if (!date) return html_text(board_date);
    return "<time datetime=\"" + iso_date(*date) + "\">" + html_text(board_date) + "</time>";
}

std::string entry_row(const ListedEntry& entry, char letter, std::string_view base_url) {
    std::string name = html_text(entry.file_name());
    // Without a base URL there is nowhere to link to, and an empty name would make a link with no
    // text that leads to no file.
    if (!base_url.empty() && !entry.file_name().empty()) {
        name = "<a href=\"" +
               zenta::markup_text(download_url(base_url, letter, entry.file_name())) + "\">" +
               name + "</a>";
    }
    // The class "entry" is what the filter looks for. Size and downloads are shown as the board
    // has them, and the script picks the digits out when it sorts.
    return "<tr class=\"entry\">" + cell("number", std::to_string(entry.number)) +
           cell("name", name) + cell("size", html_text(entry.file_size())) +
           cell("date", upload_date_html(entry.upload_date())) +
           cell("downloads", html_text(entry.download_count())) +
           cell("description", html_text(entry.description())) + "</tr>\n";
}

std::string entries_table_end(std::string_view foot) {
    // The span equals the six columns of the head. Sorting moves only rows of the table's first
    // body, so this foot stays below them.
    return "</tbody>\n<tfoot><tr><td colspan=\"6\">" + std::string(foot) +
           "</td></tr></tfoot>\n</table>\n";
}

std::string made_paragraph(const zenta::host::LocalTime& made) {
    return "<p class=\"made\">Made <time datetime=\"" + iso_time(made) + "\">" +
           html_text(zenta::date_text(made)) + "</time></p>\n";
}

}  // namespace arealist
