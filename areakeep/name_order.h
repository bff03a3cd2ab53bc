// The live entries of the table in order of their names.
//
// Names are ordered by byte value, each byte taken as unsigned, a name
// before any longer name it starts; entries of one name keep load order.
// Duplicate removal reads the copies off this order (each name's first
// entry is its first in load order) and the "/1" rewrite writes in it, so
// one sort serves both.
#pragma once

#include <cstddef>
#include <vector>

#include "areakeep/catalogue.h"

namespace areakeep {

// Indices of the entries below `entry_count` that are not deleted, in name
// order, entries of one name in load order.
std::vector<std::size_t> name_order(const CatalogueTable& table);

}  // namespace areakeep
