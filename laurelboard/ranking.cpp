// The gap sort over the user rows.
#include "laurelboard/ranking.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace laurelboard {

void rank_by(UserTable& users, Column column) {
    std::vector<UserRow>& rows = users.rows;
    const std::size_t figure = static_cast<std::size_t>(column) - 1;
    // Slot i of the board is rows[i - 1]; indices below are the board's slots.
    const auto f = [&](std::ptrdiff_t slot) {
        return rows[static_cast<std::size_t>(slot - 1)].figures[figure];
    };
    const auto n = static_cast<std::ptrdiff_t>(rows.size());
    for (std::ptrdiff_t gap = n / 2; gap > 0; gap /= 2) {
        std::ptrdiff_t limit = n - gap;
        std::ptrdiff_t last = 0;
        do {
            last = 0;
            for (std::ptrdiff_t i = 1; i <= limit; ++i) {
                if (f(i + gap) > f(i)) {
                    std::swap(rows[static_cast<std::size_t>(i - 1)],
                              rows[static_cast<std::size_t>(i + gap - 1)]);
                    last = i;
                }
            }
            limit = last - gap;
        } while (last != 0);
    }
}

}  // namespace laurelboard
