// The section listing shown while a catalogue is rewritten: the columns of
// board/listing_columns.h, each line cut to 78 characters (only that cut
// shortens a line).
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <limits>
#include <string_view>

#include "areakeep/catalogue.h"
#include "board/listing_columns.h"
#include "screen/console.h"

namespace areakeep {

using zenta::kListingWidth;
using zenta::listing_title;

// An entry's listing line, cut to 78 characters. It is composed whole in
// place (one for every entry written, with no allocation), then cut: only
// the first 78 places start as blanks, so padding a column only moves on,
// and past them the bytes are never read.
class ListingLine {
public:
    ListingLine(int record_number, const CatalogueEntry& entry);
    std::string_view text() const { return {chars_.data(), std::min(length_, kListingWidth)}; }

    // What compose_listing_line builds with.
    void add(std::string_view text);
    void blanks(std::size_t count) { length_ += count; }
    std::size_t length() const { return length_; }

private:
    // The record number (11 characters at most), every column at its
    // widest (its width or its field's, at most both) and the separating
    // blank: the widest line an entry makes.
    static constexpr std::size_t kLongest = std::numeric_limits<int>::digits10 + 2 + 4 + 13 + 8 +
                                            10 + 4 + 1 + CatalogueEntry::kTextBytes;
    std::array<char, kLongest> chars_;
    std::size_t length_ = 0;
};

void print_listing_header(zenta::Console& console, int section, std::string_view section_title);
void print_listing_line(zenta::Console& console, int record_number, const CatalogueEntry& entry);

}  // namespace areakeep
