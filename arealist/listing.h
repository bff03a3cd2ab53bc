// What one arealist run lists: the sections that could be read, in letter
// order, each with the entries the run keeps (all live entries, or those
// uploaded on or after the --new-since date), and the date the list is made.
// Every output is made from this alone.
#pragma once

#include <string>
#include <vector>

#include "arealist/section_list.h"

namespace arealist {

struct Listing {
    std::string made;       // "MM-DD-YYYY", the run's date
    std::string new_since;  // the --new-since date as given; empty for all files
    std::vector<ListedSection> sections;
};

// "1 file" and "2 files", "1 byte" and "2 bytes".
std::string files_and_bytes(const Totals& totals);

}  // namespace arealist
