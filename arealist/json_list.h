// The listing as one JSON document, for other programs.
//
// {"made": "MM-DD-YYYY", "new_since": "MM-DD-YY" or null, "files": N,
//  "bytes": N, "sections": [{"letter", "title", "directory" (as configured),
//  "catalogue" (the DOS path read), "cdrom", "files", "bytes", "entries":
//  [{"number", "file_name", "file_size", "size" (a number where the size
//  line is one, else null), "upload_date", "line4", "download_count",
//  "description", "line7", "line8"}]}]}
// Every text from the board is mapped from code page 437 to Unicode as the
// transcript maps it, except that byte 0 is U+0000, so each text can be told
// back byte for byte.
#pragma once

#include <string>
#include <string_view>

#include "arealist/listing.h"

namespace arealist {

// Board bytes as UTF-8 text for JSON.
std::string json_text(std::string_view board_bytes);

std::string json_list(const Listing& listing);

}  // namespace arealist
