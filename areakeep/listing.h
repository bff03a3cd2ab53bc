// The section listing shown while a catalogue is rewritten.
//
// Header: an empty row, "Section 'L' Download; Directory - " with the title
// in 43 characters (padded or cut), a double rule of 78, the column labels,
// a double rule. Each written entry then gets one line: its record number
// (right-aligned in three places and a blank, four digits and more on their
// own), `file_name` in 13, `file_size` right-aligned in 8, `upload_date` in
// 10, `download_count` in 4, a blank and `description`, cut to 78
// characters. A field wider than its column is shown whole and pushes the
// columns after it to the right; only the 78-character cut shortens a line.
#pragma once

#include <string>
#include <string_view>

#include "areakeep/catalogue.h"
#include "linefile/console.h"

namespace areakeep {

inline constexpr std::size_t kListingWidth = 78;

std::string record_number_text(int record_number);
std::string listing_title(std::string_view section_title);
std::string listing_line(int record_number, const CatalogueEntry& entry);

void print_listing_header(linefile::Console& console, int section, std::string_view section_title);
void print_listing_line(linefile::Console& console, int record_number, const CatalogueEntry& entry);

}  // namespace areakeep
