/*
 * Splits each section into pages as it arrives and gathers what the index needs: one row per
 * section in rows_ and the latest uploads in newest_. check_page_files runs first and fills the
 * PageFiles that the constructor takes; then come section() or missing() for each section and
 * end(), which writes the index from the gathered rows. outputs() hands the files over for
 * placing, and placed() then clears out stale pages. That last step relies on written_ and
 * unread_, which the earlier calls fill.
 */
#include "arealist/html_dir.h"

#include <algorithm>

#include "arealist/html_page.h"
#include "base/error.h"
#include "board/failure_text.h"
#include "text/html_text.h"

namespace arealist {

namespace {

using zenta::html_text;

constexpr std::size_t kNewestShown = 10;
constexpr std::string_view kIndex = "index.html";

// Only href is escaped here; html goes in as it is, so the caller must have escaped any board text
// in it.
std::string link(std::string_view href, std::string_view html, std::string_view rel = {}) {
    std::string a = "<a ";
    if (!rel.empty()) a += "rel=\"" + std::string(rel) + "\" ";
    return a + "href=\"" + zenta::markup_text(href) + "\">" + std::string(html) + "</a>";
}

// The index, the previous and the next page of page `page` of `pages`.
std::string page_nav(char letter, std::size_t page, std::size_t pages) {
    std::string nav = "<nav>\n<ul>\n<li>" + link(kIndex, "All sections") + "</li>\n";
    if (page > 1) {
        nav += "<li>" + link(page_name(letter, page - 1), "Previous page", "prev") + "</li>\n";
    }
    nav += "<li>Page " + std::to_string(page) + " of " + std::to_string(pages) + "</li>\n";
    if (page < pages) {
        nav += "<li>" + link(page_name(letter, page + 1), "Next page", "next") + "</li>\n";
    }
    return nav + "</ul>\n</nav>\n";
}

}  // namespace

// This decides which files are checked before the run and which may be deleted after it, so it has
// to accept exactly the names page_name makes. "A.html" and "A-2.html" pass; "a.html", "A-02.html"
// and "A-1.html" do not.
bool own_page_name(std::string_view name) {
    if (name == kIndex) return true;
    // Six characters are one letter and ".html"; the test on length keeps the substr below in
    // range and the stem from being empty.
    if (name.size() < 6 || name.substr(name.size() - 5) != ".html") return false;
    const std::string_view stem = name.substr(0, name.size() - 5);
    if (stem[0] < 'A' || stem[0] > 'Z') return false;
    if (stem.size() == 1) return true;
    const std::string_view number = stem.substr(1);
    if (number.size() < 2 || number[0] != '-' || number[1] == '0') return false;
    if (number.substr(1).find_first_not_of("0123456789") != std::string_view::npos) return false;
    // The first page carries no number, so "-1" is never a name of ours, while "-10" is.
    return number != "-1";
}

std::string page_name(char letter, std::size_t page) {
    return std::string(1, letter) + (page > 1 ? "-" + std::to_string(page) : std::string()) +
           ".html";
}

std::optional<std::string> check_page_files(zenta::host::FileSystem& fs, std::string_view option,
                                            std::string_view value, const std::string& dir,
                                            zenta::Symlinks links, PageFiles& files) {
    files.dir = dir;
    std::vector<std::string> names = fs.list(dir);
    // The index is written on every run, so its place is checked even when the directory does not
    // hold one yet.
    if (std::find(names.begin(), names.end(), kIndex) == names.end()) {
        names.emplace_back(kIndex);
    }
    // Sorted, so that with several refusals the one reported does not depend on the order in which
    // the directory is listed.
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        if (!own_page_name(name)) continue;
        const zenta::OutputCheck check = zenta::check_output_file(fs, dir + "/" + name, links);
        if (check.refusal) {
            // The message shows the directory as the option's value gave it, not the host path.
            // The run is refused at the first bad file, with files.existing filled only up to it.
            return zenta::output_refusal_line(option, std::string(value) + "/" + name,
                                              *check.refusal);
        }
        files.existing[name] = check.target.path;
    }
    return std::nullopt;
}

HtmlDir::HtmlDir(zenta::host::FileSystem& fs, PageFiles files, zenta::HostOutput::Mode mode,
                 std::size_t page_size, const ListFacts& facts,
                 zenta::host::Diagnostics& diagnostics)
    : fs_(fs),
      files_(std::move(files)),
      mode_(mode),
      page_size_(page_size),
      facts_(facts),
      diagnostics_(diagnostics) {}

zenta::HostOutput HtmlDir::open(const std::string& name) {
    const auto found = files_.existing.find(name);
    // A name checked earlier is written where its check found it to lead; a page that is new to
    // the directory goes straight into it. where_ is set before the file opens, so a failure can
    // be reported with its path.
    where_ = found != files_.existing.end() ? found->second : files_.dir + "/" + name;
    // The name is recorded for placed(), which must not remove it. The size less one also numbers
    // the open files, 0 for the first page and 1 for the next, so no two of this run share a
    // number.
    written_.push_back(name);
    // Every page stays open beside the others until the run puts them in place.
    return zenta::HostOutput(fs_, where_, mode_, static_cast<unsigned>(written_.size() - 1));
}

// Keeps newest_ sorted and at most kNewestShown long while the sections stream past, so the index
// needs no second pass. An entry without a real date never gets in.
void HtmlDir::keep_if_newest(const ListedEntry& entry, char letter, const std::string& page) {
    const auto date = parse_upload_date(entry.upload_date());
    if (!date) return;
    // Latest first; of one date, in section and catalogue order.
    const auto later = [](const Newest& a, const Newest& b) {
        if (a.date != b.date) return b.date < a.date;
        // Letter and number settle equal dates, so the order is the same whatever order the
        // sections come in.
        return a.letter != b.letter ? a.letter < b.letter : a.number < b.number;
    };
    Newest candidate{*date, letter, entry.number, entry, page};
    // With the list full, a candidate that does not come before the last one kept cannot stay. An
    // entry of the same date as that last one, but further on in the catalogue, is dropped here.
    if (newest_.size() == kNewestShown && !later(candidate, newest_.back())) return;
    // std::move is only a cast, so upper_bound still compares an intact candidate whichever
    // argument is evaluated first. The list may hold one too many until the pop below.
    newest_.insert(std::upper_bound(newest_.begin(), newest_.end(), candidate, later),
                   std::move(candidate));
    if (newest_.size() > kNewestShown) newest_.pop_back();
}

void HtmlDir::section(const ListedSection& section) {
    const char letter = section.letter();
    const Totals totals = totals_of(section);
    const std::size_t count = section.entries.size();
    // Rounds up, with one page even for an empty section: at 500 a page, 0 and 500 entries give 1
    // page and 501 give 2. The page size must not be 0, as it divides.
    const std::size_t pages = std::max<std::size_t>(1, (count + page_size_ - 1) / page_size_);
    const std::string heading = section_heading(letter, section.title);
    const std::string foot = files_and_bytes(totals) + " in the section";
    for (std::size_t page = 1; page <= pages; ++page) {
        const std::string name = page_name(letter, page);
        // Page 2 of 501 entries at 500 a page has first = 500 and last = 501, and its caption
        // reads "entries 501-501 of 501".
        const std::size_t first = (page - 1) * page_size_;
        const std::size_t last = std::min(count, first + page_size_);
        // This is plain text, which page_start escapes; heading is HTML already and goes into the
        // page as it is. Swapping the two would escape a title twice or not at all.
        std::string what = section_words(letter, section.title);
        if (pages > 1) what += ", page " + std::to_string(page) + " of " + std::to_string(pages);
        zenta::HostOutput out = open(name);
        const std::string nav = page_nav(letter, page, pages);
        const std::string caption = count == 0
                                        ? heading + ": no entries"
                                        : heading + ", entries " + std::to_string(first + 1) + "-" +
                                              std::to_string(last) + " of " + std::to_string(count);
        out.write(page_start(facts_.title, what) + nav + "<h1>" + heading + "</h1>\n" +
                  entries_table_start(caption));
        for (std::size_t i = first; i < last; ++i) {
            const ListedEntry& entry = section.entries[i];
            out.write(entry_row(entry, letter, facts_.base_url));
            // The page name goes along so that the index can link to the page this entry landed
            // on.
            keep_if_newest(entry, letter, name);
        }
        out.write(entries_table_end(foot) + nav + made_paragraph(facts_.made) + page_end());
        out.finish();
        pages_.push_back(std::move(out));
    }
    // The empty last field marks the section as read; end() tests it to choose between figures and
    // a reason.
    rows_.push_back({letter, section.title, totals, pages, {}});
}

void HtmlDir::missing(const MissingSection& section) {
    // Remembered so that placed() leaves the earlier pages of this section alone.
    unread_.push_back(section.letter());
    // Filled in by name: GCC 12 at -O3 takes an empty `{}` of Totals in an
    // aggregate for a string left uninitialised.
    Row row;
    row.letter = section.letter();
    row.title = section.title;
    // Escaped here, since end() puts the text into its cell unchanged. The fixed words at its
    // start keep it from being empty even when the reason is.
    row.missing =
        "cannot be read: " + html_text(section.catalogue) + ": " + html_text(section.reason);
    rows_.push_back(std::move(row));
}

void HtmlDir::end(const Totals& totals) {
    zenta::HostOutput out = open(std::string(kIndex));
    const std::string what = "File sections";
    std::string page = page_start(facts_.title, what) + "<h1>" +
                       (facts_.title.empty() ? std::string(what)
                                             : zenta::markup_text(facts_.title) + ": " + what) +
                       "</h1>\n";
    if (facts_.new_since) {
        page += "<p class=\"since\">Files uploaded since " +
                zenta::markup_text(facts_.new_since_text) + "</p>\n";
    }
    page +=
        "<table class=\"sections\">\n<caption>Sections</caption>\n<thead><tr>"
        "<th scope=\"col\">Section</th><th scope=\"col\">Title</th><th scope=\"col\">Files</th>"
        "<th scope=\"col\">Bytes</th><th scope=\"col\">Pages</th></tr></thead>\n<tbody>\n";
    for (const Row& row : rows_) {
        const std::string letter(1, row.letter);
        // A section that could not be read has no page from this run, so its letter stands without
        // a link.
        page += "<tr class=\"section\"><th scope=\"row\">" +
                (row.missing.empty() ? link(page_name(row.letter, 1), letter) : letter) +
                "</th><td class=\"title\">" + html_text(row.title) + "</td>";
        if (row.missing.empty()) {
            page += "<td class=\"files\">" + std::to_string(row.totals.files) +
                    "</td><td class=\"bytes\">" + row.totals.bytes.digits() +
                    "</td><td class=\"pages\">" + std::to_string(row.pages) + "</td>";
        } else {
            // Spans the files, bytes and pages columns, so the row still fills the table's five.
            page += "<td class=\"missing\" colspan=\"3\">" + row.missing + "</td>";
        }
        page += "</tr>\n";
    }
    page += "</tbody>\n<tfoot><tr><td colspan=\"5\">Total: " + files_and_bytes(totals) +
            "</td></tr></tfoot>\n</table>\n";
    page +=
        "<table class=\"newest\">\n<caption>Newest uploads</caption>\n<thead><tr>"
        "<th scope=\"col\">Section</th><th scope=\"col\">Filename</th>"
        "<th scope=\"col\">UL Date</th><th scope=\"col\">Description</th></tr></thead>\n"
        "<tbody>\n";
    for (const Newest& n : newest_) {
        page += "<tr class=\"newest\"><td class=\"section\">" + std::string(1, n.letter) +
                "</td><td class=\"name\">" + link(n.page, html_text(n.entry.file_name())) +
                "</td><td class=\"date\">" + upload_date_html(n.entry.upload_date()) +
                "</td><td class=\"description\">" + html_text(n.entry.description()) +
                "</td></tr>\n";
    }
    page += "</tbody>\n</table>\n" + made_paragraph(facts_.made) + page_end();
    out.write(page);
    out.finish();
    // Held apart from pages_ so that outputs() can put it after every page.
    index_.emplace(std::move(out));
}

std::vector<zenta::HostOutput*> HtmlDir::outputs() {
    // The pointers lead into pages_ and index_; a further section() may move the pages, so ask
    // only after end().
    std::vector<zenta::HostOutput*> all;
    for (zenta::HostOutput& page : pages_) all.push_back(&page);
    if (index_) all.push_back(&*index_);  // last: the pages it links are in place first
    return all;
}

// One failed removal does not stop the others; it only turns the result false. Without a listing
// there is nothing to compare, so that failure returns at once.
bool HtmlDir::placed() {
    bool done = true;
    std::vector<std::string> names;
    try {
        names = fs_.list(files_.dir);
    } catch (const zenta::BoardError& e) {
        diagnostics_.say("cannot list " + files_.dir + ": " + zenta::meaning_and_code(e.code()));
        return false;
    }
    std::sort(names.begin(), names.end());
    const bool dry = mode_ == zenta::HostOutput::Mode::Count;
    bool removed = false;
    for (const std::string& name : names) {
        if (!own_page_name(name) || name == kIndex) continue;
        // If an earlier run left A.html to A-3.html and this one wrote two pages, A-3.html falls
        // through to removal. So do all pages of a section that this run neither wrote nor
        // reported as unreadable.
        if (std::find(written_.begin(), written_.end(), name) != written_.end()) continue;
        // Own-form names start with their section's letter, and the index is already skipped, so
        // the first character is enough.
        if (std::find(unread_.begin(), unread_.end(), name[0]) != unread_.end()) continue;
        const std::string path = files_.dir + "/" + name;
        if (dry) {
            diagnostics_.say("dry run: would remove " + path);
            continue;
        }
        try {
            fs_.remove(path);
            removed = true;
            diagnostics_.say("removed " + path);
        } catch (const zenta::BoardError& e) {
            diagnostics_.say("cannot remove " + path + ": " + zenta::meaning_and_code(e.code()));
            done = false;
        }
    }
    // One sync after the loop covers all the removals, and a run that removed nothing needs none.
    if (removed) {
        try {
            fs_.sync_dir(files_.dir);
        } catch (const zenta::BoardError& e) {
            diagnostics_.say("cannot make the removals in " + files_.dir +
                             " durable: " + zenta::meaning_and_code(e.code()));
            done = false;
        }
    }
    return done;
}

}  // namespace arealist
