// The listing as one self-contained UTF-8 web page: no script, no outside
// resource. A table of contents links to one table per section (the columns
// of the screen listing: number, file name, bytes, upload date, downloads,
// description), each with its files and bytes; then the grand total and the
// date the page was made. Every byte from the board shows as the transcript
// shows it and is escaped, so a name or description is always text. Each
// entry is a row of class "entry", its cells of the classes number, name,
// size, date, downloads and description.
#pragma once

#include <string>

#include "arealist/listing.h"

namespace arealist {

std::string html_list(const Listing& listing);

}  // namespace arealist
