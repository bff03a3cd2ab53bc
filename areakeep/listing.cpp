#include "areakeep/listing.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>

namespace areakeep {

namespace {

// A line as it is built: composed whole (a line is built for every entry
// written, with no allocation), then shown cut to 78 characters. Only the
// first 78 places start as blanks, so padding a column only moves on, and
// past them the bytes are never read. Each field is one plain copy: the
// widest line an entry makes fits.
class CutLine {
public:
    CutLine() { std::fill_n(chars_.begin(), kListingWidth, ' '); }
    void add(std::string_view text) {
        std::memcpy(chars_.data() + length_, text.data(), text.size());
        length_ += text.size();
    }
    void blanks(std::size_t count) { length_ += count; }
    std::size_t length() const { return length_; }
    std::string_view text() const { return {chars_.data(), std::min(length_, kListingWidth)}; }

private:
    // The record number (11 characters at most), every column at its
    // widest (its width or its field's, at most both) and the separating
    // blank.
    static constexpr std::size_t kLongest = std::numeric_limits<int>::digits10 + 2 + 4 + 13 + 8 +
                                            10 + 4 + 1 + CatalogueEntry::kTextBytes;
    std::array<char, kLongest> chars_;
    std::size_t length_ = 0;
};

void compose(CutLine& line, int record_number, const CatalogueEntry& entry) {
    zenta::compose_listing_line(line, record_number,
                                {entry.file_name(), entry.file_size(), entry.upload_date(),
                                 entry.download_count(), entry.description()});
}

}  // namespace

std::string record_number_text(int record_number) {
    CutLine line;
    zenta::add_record_number(line, record_number);
    return std::string(line.text());
}

std::string listing_line(int record_number, const CatalogueEntry& entry) {
    CutLine line;
    compose(line, record_number, entry);
    return std::string(line.text());
}

void print_listing_header(zenta::Console& console, int section, std::string_view section_title) {
    console.new_line();
    console.print_text(zenta::listing_heading(section, section_title));
    console.new_line();
    console.print_text(zenta::double_rule(static_cast<int>(kListingWidth)));
    console.new_line();
    console.print_text(zenta::listing_labels());
    console.new_line();
    console.print_text(zenta::double_rule(static_cast<int>(kListingWidth)));
    console.new_line();
}

void print_listing_line(zenta::Console& console, int record_number, const CatalogueEntry& entry) {
    CutLine line;
    compose(line, record_number, entry);
    console.print_text(line.text());
    console.new_line();
}

}  // namespace areakeep
