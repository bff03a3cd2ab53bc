// The all-files list in the board's own form: code page 437 bytes, CR LF
// lines, no end-of-file byte, no trailing blanks.
//
// A header line with the date ("All files as of MM-DD-YYYY", or "New files
// since MM-DD-YY as of MM-DD-YYYY"); then for each section
// an empty line, its heading, rule, labels and rule as areakeep shows them,
// one listing line per entry (as areakeep's, but the description is never
// cut), an empty line and the section's files and bytes; at the end an
// empty line, a rule and the grand total with the count of sections.
#pragma once

#include <string>

#include "arealist/listing.h"

namespace arealist {

std::string all_files_text(const Listing& listing);

}  // namespace arealist
