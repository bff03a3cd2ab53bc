/*
 * Writes the feed as a stream: the constructor puts out the feed's head, section adds an entry for
 * each recent enough upload, and end closes the root element. The calls must come in that order,
 * and without end the XML stays unclosed. The cut-off date, tag authority, time offset and base
 * URL are worked out once in the constructor and shared by the entries. Nothing is collected in
 * memory beyond the entry being written.
 */
#include "arealist/atom_feed.h"

#include "arealist/board_text.h"
#include "text/html_text.h"

namespace arealist {

namespace {

// Converts to Unicode first and escapes second, so the markup characters are escaped in the final
// text.
std::string board_xml(std::string_view board_bytes) {
    return zenta::markup_text(unicode_text(board_bytes));
}

// A tag: authority from a name: lower-case letters and digits, every run of
// anything else one "-", none at either end.
std::string tag_authority(std::string_view name) {
    // "--The  Board!" gives "the-board": leading characters are skipped while out is empty, the
    // second blank finds a "-" already there, and the last "-" is cut off. A name without letters
    // or digits falls back to a fixed authority, as a tag needs one.
    std::string out;
    for (const char c : name) {
        const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        if ((lower >= 'a' && lower <= 'z') || (lower >= '0' && lower <= '9')) {
            out += lower;
        } else if (!out.empty() && out.back() != '-') {
            out += '-';
        }
    }
    while (!out.empty() && out.back() == '-') out.pop_back();
    return out.empty() ? "zenta-board" : out;
}

}  // namespace

AtomFeed::AtomFeed(zenta::HostOutput output, const ListFacts& facts, int days)
    : output_(std::move(output)),
      since_(days_before(date_of(facts.made), days)),
      authority_(tag_authority(facts.title.empty() ? facts.home : facts.title)),
      offset_(utc_offset_text(facts.made.utc_offset_minutes)),
      base_url_(facts.base_url) {
    const std::string author = facts.title.empty() ? facts.home : facts.title;
    output_.write(
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
        "<feed xmlns=\"http://www.w3.org/2005/Atom\">\n<id>tag:" +
        authority_ + ",1980-01-01:files</id>\n<title>New uploads: " + board_xml(author) +
        "</title>\n<updated>" + iso_time(facts.made) + "</updated>\n<author><name>" +
        board_xml(author) + "</name></author>\n");
    if (!base_url_.empty()) {
        output_.write("<link rel=\"alternate\" href=\"" + zenta::markup_text(base_url_) + "\"/>\n");
    }
    output_.write("<generator>arealist</generator>\n");
}

void AtomFeed::section(const ListedSection& section) {
    const std::string letter(1, section.letter());
    for (const ListedEntry& entry : section.entries) {
        const auto uploaded = parse_upload_date(entry.upload_date());
        // An entry whose date cannot be parsed is left out. The cut-off day itself is kept: on 15
        // January with 7 days, an upload of 8 January stays and one of 7 January goes.
        if (!uploaded || *uploaded < since_) continue;
        const std::string date = iso_date(*uploaded);
        const std::string path = letter + "/" + percent_encoded(entry.file_name());
        // Held unescaped until it is written, where markup_text runs over the whole of it; using
        // board_xml here would escape the text twice.
        std::string content = "Section " + letter + " (" + unicode_text(section.title) + ")";
        // A size that is not a plain number is left out, and the entry is still written.
        if (const auto size = number_digits(entry.file_size())) {
            content += ", " + *size + (*size == "1" ? " byte" : " bytes");
        }
        content += ": " + unicode_text(entry.description());
        output_.write("<entry>\n<id>tag:" + authority_ + "," + date + ":" +
                      zenta::markup_text(path) + "</id>\n<title>" + board_xml(entry.file_name()) +
                      "</title>\n<updated>" + date + "T00:00:00" + offset_ + "</updated>\n");
        if (!base_url_.empty()) {
            output_.write(
                "<link href=\"" +
                zenta::markup_text(download_url(base_url_, section.letter(), entry.file_name())) +
                "\"/>\n");
        }
        output_.write("<content type=\"text\">" + zenta::markup_text(content) +
                      "</content>\n</entry>\n");
    }
}

void AtomFeed::end(const Totals&) {
    output_.write("</feed>\n");
}

}  // namespace arealist
