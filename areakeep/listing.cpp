/*
 * Prints a section's listing: a heading, the column labels between two double rules, then a line
 * for each entry passed in. ListingLine is the builder that compose_listing_line fills through add
 * and blanks; the cut to width happens in text().
 */
#include "areakeep/listing.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>

namespace areakeep {

ListingLine::ListingLine(int record_number, const CatalogueEntry& entry) {
    std::fill_n(chars_.begin(), kListingWidth, ' ');
    zenta::compose_listing_line(*this, record_number,
                                {entry.file_name(), entry.file_size(), entry.upload_date(),
                                 entry.download_count(), entry.description()});
}

void ListingLine::add(std::string_view text) {
    // The copy fits because kLongest counts the widest line an entry makes; a wider column or
    // field has to be counted there first.
    std::memcpy(chars_.data() + length_, text.data(), text.size());
    length_ += text.size();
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
    console.print_text(ListingLine(record_number, entry).text());
    console.new_line();
}

}  // namespace areakeep
