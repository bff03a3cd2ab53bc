// The end of a dry run: what a real run would have done to the board.
//
// Printed below the all-done screen, after the listing every section showed
// as in a real run. A heading line, then for each processed section its
// letter and title, the directory that holds its catalogue (a host path),
// and one line for each thing a real run would do:
// * "drop 2 deleted records";
// * "drop NAME: file missing (ERROR # 53)", one for each entry "/3" drops
//   ("no file can have this name" for a name such as "..\X.ZIP");
// * "drop NAME: duplicate entry", one for each copy;
// * "change the size of NAME: 1 -> 1234" (with the code page 437 arrow),
//   one for each size that "/2" or "/3" sets to another value;
// * "create XFERFILE.DAT, empty: it is missing" when the catalogue is not
//   there;
// * "keep the old catalogue (N records) as XFERFILE.BAK" and "write N
//   records to XFERFILE.DAT" when the section would be rewritten, or why it
//   would be left as it is;
// and at the end the command processor's command a real run would give.
// Paths get lines of their own, so a long one wraps alone.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "areakeep/section_changes.h"
#include "linefile/console.h"

namespace areakeep {

std::vector<std::string> section_summary_lines(const SectionChanges& changes);
std::string command_processor_line(std::string_view home_drive);

void print_dry_run_summary(linefile::Console& console, const std::vector<SectionChanges>& sections,
                           std::string_view home_drive);

}  // namespace areakeep
