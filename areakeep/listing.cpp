#include "areakeep/listing.h"

#include <algorithm>
#include <cstring>

namespace areakeep {

namespace {

// A line as it is built, kept whole in place (a line is built for every
// entry written, with no allocation) and cut to 78 characters when shown.
// It starts as blanks, so padding a column only moves on. An entry's lines
// hold at most kTextBytes bytes together, and the record number (the
// digits of any int) and the blanks that pad the columns add at most
// kFramingBytes, so every line an entry gives fits.
class CutLine {
public:
    CutLine() { std::memset(chars_, ' ', sizeof chars_); }
    void add(std::string_view text) {
        std::memcpy(chars_ + length_, text.data(), text.size());
        length_ += text.size();
    }
    void blanks(std::size_t count) { length_ += count; }
    std::size_t length() const { return length_; }
    std::string_view text() const { return {chars_, std::min(length_, kListingWidth)}; }

private:
    // The record number (its four places, or the at most 11 characters of
    // any int), the widths of the padded columns, the blank before the
    // description.
    static constexpr std::size_t kFramingBytes = 11 + 13 + 8 + 10 + 4 + 1;
    char chars_[kFramingBytes + CatalogueEntry::kTextBytes];
    std::size_t length_ = 0;
};

CutLine line_of(int record_number, const CatalogueEntry& entry) {
    CutLine line;
    linefile::compose_listing_line(line, record_number,
                                   {entry.file_name(), entry.file_size(), entry.upload_date(),
                                    entry.download_count(), entry.description()});
    return line;
}

}  // namespace

std::string record_number_text(int record_number) {
    CutLine line;
    linefile::add_record_number(line, record_number);
    return std::string(line.text());
}

std::string listing_line(int record_number, const CatalogueEntry& entry) {
    return std::string(line_of(record_number, entry).text());
}

void print_listing_header(linefile::Console& console, int section, std::string_view section_title) {
    console.new_line();
    console.print_text(linefile::listing_heading(section, section_title));
    console.new_line();
    console.print_text(linefile::double_rule(static_cast<int>(kListingWidth)));
    console.new_line();
    console.print_text(linefile::listing_labels());
    console.new_line();
    console.print_text(linefile::double_rule(static_cast<int>(kListingWidth)));
    console.new_line();
}

void print_listing_line(linefile::Console& console, int record_number,
                        const CatalogueEntry& entry) {
    console.print_text(line_of(record_number, entry).text());
    console.new_line();
}

}  // namespace areakeep
