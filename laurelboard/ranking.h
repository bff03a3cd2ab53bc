// The rankings behind the five "Top 10" lists.
//
// `rank_by` is the board's gap sort, largest first: gaps halved from half
// the count; for each gap, sweeps over slots 1..limit that exchange slot i
// and i + gap when the later figure is strictly greater, each sweep bounded
// by the last exchange of the sweep before, until a sweep exchanges nothing.
// The order it leaves among equal figures depends on the order it starts
// from, and that order shows in the lists, so the steps are followed
// exactly. Only the compact rows move; names stay put.
#pragma once

#include "laurelboard/user_table.h"

namespace laurelboard {

void rank_by(UserTable& users, Column column);

}  // namespace laurelboard
