// The section listing shown while a catalogue is rewritten: the columns of
// board/listing_columns.h, each line cut to 78 characters (only that cut
// shortens a line).
#pragma once

#include <string>
#include <string_view>

#include "areakeep/catalogue.h"
#include "board/listing_columns.h"
#include "screen/console.h"

namespace areakeep {

using zenta::kListingWidth;
using zenta::listing_title;

std::string record_number_text(int record_number);
std::string listing_line(int record_number, const CatalogueEntry& entry);

void print_listing_header(zenta::Console& console, int section, std::string_view section_title);
void print_listing_line(zenta::Console& console, int record_number, const CatalogueEntry& entry);

}  // namespace areakeep
