// The board's gap sort, step by step as the board always ran it: the oracle
// that the rankings and the catalogue's sorted order are checked against.
//
// Slots 1..n; gaps halved from n / 2; for each gap, sweeps over slots
// 1..limit exchange slots i and i + gap (whole rows) when `before(row at
// i + gap, row at i)`, each sweep bounded by the last exchange of the sweep
// before (limit = last - gap), until a sweep exchanges nothing. Written from
// the steps, not from the programs' code, so a test that compares with it
// catches an order the programs get wrong.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace testing_support {

template <class Row, class Before>
void board_gap_sort(std::vector<Row>& rows, Before before) {
    const long n = static_cast<long>(rows.size());
    const auto at = [&](long slot) -> Row& { return rows[static_cast<std::size_t>(slot - 1)]; };
    for (long gap = n / 2; gap > 0; gap /= 2) {
        long limit = n - gap;
        long last = 0;
        do {
            last = 0;
            for (long i = 1; i <= limit; ++i) {
                if (before(at(i + gap), at(i))) {
                    std::swap(at(i), at(i + gap));
                    last = i;
                }
            }
            limit = last - gap;
        } while (last != 0);
    }
}

}  // namespace testing_support
