// The five top-ten lists of a run, kept as the report is written, for the
// run's web page.
//
// Each list is taken right after its own ranking, as the report's lines are,
// so the page shows the same users in the same order as the bulletin. Only
// the first pass of a run records them (a second pass ranks again from the
// table as the first left it, and the bulletin is the first pass's).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "laurelboard/user_table.h"

namespace laurelboard {

struct RankedUser {
    std::string name;    // board bytes
    std::string figure;  // the report's figure text without its sign place: "57", "1.430 Mb"
};

struct TopLists {
    // Calls, posts, reads, uploads, downloads: the order of Column.
    std::array<std::vector<RankedUser>, 5> lists;
    bool made = false;

    // Places 1 to 10 of `users` as ranked now, into the list of `column`.
    void take(const UserTable& users, Column column);
};

}  // namespace laurelboard
