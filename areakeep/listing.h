// The section listing shown while a catalogue is rewritten: the columns of
// linefile/listing_columns.h, each line cut to 78 characters (only that cut
// shortens a line).
#pragma once

#include <string>
#include <string_view>

#include "areakeep/catalogue.h"
#include "linefile/console.h"
#include "linefile/listing_columns.h"

namespace areakeep {

using linefile::kListingWidth;
using linefile::listing_title;

std::string record_number_text(int record_number);
std::string listing_line(int record_number, const CatalogueEntry& entry);

void print_listing_header(linefile::Console& console, int section, std::string_view section_title);
void print_listing_line(linefile::Console& console, int record_number, const CatalogueEntry& entry);

}  // namespace areakeep
