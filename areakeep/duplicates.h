// Duplicate removal: each file is listed once per catalogue.
//
// An entry whose `file_name` equals (same bytes, same length) that of an
// earlier entry is a copy; the first in load order survives with its own
// eight lines, every copy gets the deleted marker as its name so the rewrite
// leaves it out. Each copy is reported as "Dupe File NAME: Removing
// duplicate entry...", in order of the surviving entry and, for one
// survivor, in order of its copies. The copies are read off the table's
// name order (name_order.h), where each name's entries lie together.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "areakeep/catalogue.h"
#include "screen/console.h"

namespace areakeep {

// Indices of the copies, in the order they are reported; `by_name` is the
// table's name_order.
std::vector<std::size_t> duplicate_copies(const CatalogueTable& table,
                                          const std::vector<std::size_t>& by_name);

// Prints the "Checking for duplicate entries...." lines and one line per
// copy, and marks the copies deleted. Returns the copies' names in the
// order they were reported.
std::vector<std::string> remove_duplicates(CatalogueTable& table,
                                           const std::vector<std::size_t>& by_name,
                                           zenta::Console& console);

}  // namespace areakeep
