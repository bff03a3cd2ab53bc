// The sections in the common FILES.BBS form that other boards import.
//
// One file per section, named by its letter, in the directory given
// (DIR/A.BBS, DIR/B.BBS, ...): a sysop copies each one beside the section's
// files as FILES.BBS. Each entry is one CR LF line of code page 437 bytes:
// the name padded to 12 (a longer one whole, then one blank), the size
// right-aligned in 9 (one blank before a size of 9 digits or more, so the
// two never run together), a blank, the upload date as recorded, a blank
// and the description. A section of no entries gives an empty file.
#pragma once

#include <string>

#include "arealist/section_list.h"

namespace arealist {

std::string files_bbs_name(const ListedSection& section);  // "A.BBS"
std::string files_bbs_text(const ListedSection& section);

}  // namespace arealist
