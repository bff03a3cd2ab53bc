// The gap sort: largest first, and the board's own order among ties.
#include "laurelboard/ranking.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/gap_sort.h"

namespace laurelboard {
namespace {

// Users named "A", "B", ... with the given calls, in that order.
UserTable users_with_calls(const std::vector<float>& calls) {
    UserTable users;
    for (std::size_t i = 0; i < calls.size(); ++i) {
        // Only the first figure, the calls, varies. The letter records the starting slot, so
        // twelve entries run from A to L.
        users.add(std::string(1, static_cast<char>('A' + i)), {calls[i], 0, 0, 0, 0});
    }
    return users;
}

std::string order(const UserTable& users) {
    std::string names;
    // Slots count from 1, so the loop runs through size() itself.
    for (std::size_t slot = 1; slot <= users.size(); ++slot) names += users.user_name(slot);
    return names;
}

TEST(RankBy, TiesComeOutInTheGapSortsOrder) {
    struct Case {
        std::vector<float> calls;
        std::string order;
    };
    const Case cases[] = {
        {{5, 3, 5, 8, 3, 1, 5, 2, 8, 0}, "IDAGCEBHFJ"},
        {{4, 4, 4, 4, 4, 4, 4, 4, 4, 9, 4, 4}, "JBCAEFGHIDKL"},
        {{4, 4, 4, 4, 4, 4, 4, 4, 4, 4}, "ABCDEFGHIJ"},      // all equal: nothing moves
        {{-1, 0, -5, 2, 0, -2, 1, 0, 3, -3}, "IDGHEBAFJC"},  // negatives below zero
    };
    for (const Case& c : cases) {
        UserTable users = users_with_calls(c.calls);
        rank_by(users, Column::calls);
        EXPECT_EQ(order(users), c.order);
    }
}

TEST(RankBy, EachNameKeepsItsOwnFigures) {
    UserTable users;
    // The first four figures rise from A to C and the fifth falls, so sorting by calls and then by
    // download_mb must reverse the whole table. A figure left behind by its name would show up in
    // slot 1.
    users.add("A", {1, 10, 100, 1000, 5});
    users.add("B", {2, 20, 200, 2000, 4});
    users.add("C", {3, 30, 300, 3000, 3});
    rank_by(users, Column::calls);
    EXPECT_EQ(order(users), "CBA");
    EXPECT_EQ(users.figure(1, Column::upload_mb), 3000);
    rank_by(users, Column::download_mb);
    EXPECT_EQ(order(users), "ABC");
    EXPECT_EQ(users.figure(1, Column::reads), 100);
}

// The gap sort as the board always ran it, on whole rows (name and figures
// together): the compact rows must leave the same order, sort after sort.
void reference_sort(std::vector<std::pair<std::string, std::array<float, 5>>>& rows, int c) {
    const auto figure = static_cast<std::size_t>(c);
    // The comparison is strict: rows with equal figures don't trade places, which the expected
    // order of ties depends on.
    testing_support::board_gap_sort(rows, [figure](const auto& later, const auto& earlier) {
        return later.second[figure] > earlier.second[figure];
    });
}

TEST(RankBy, FollowsWholeRowGapSortThroughTwoPasses) {
    std::mt19937 random(1992);
    std::uniform_int_distribution<int> small(0, 6);  // many ties
    UserTable users;
    std::vector<std::pair<std::string, std::array<float, 5>>> rows;
    for (int i = 0; i < 777; ++i) {
        // Eighths and quarters are exact in binary, so rounding cannot create or break a tie.
        const std::array<float, 5> figures{float(small(random)), float(small(random)),
                                           float(small(random)), small(random) / 8.0f,
                                           small(random) / 4.0f};
        users.add("U" + std::to_string(i), figures);
        rows.emplace_back("U" + std::to_string(i), figures);
    }
    // Neither table is reset between sorts. Each sort starts from the order the last one left, and
    // the second pass starts from rows already ranked by the fifth column.
    for (int pass = 0; pass < 2; ++pass) {
        for (int c = 0; c < 5; ++c) {
            // Column values start at 1, while the reference indexes its array from 0.
            rank_by(users, static_cast<Column>(c + 1));
            reference_sort(rows, c);
            for (std::size_t slot = 1; slot <= rows.size(); ++slot) {
                ASSERT_EQ(users.user_name(slot), rows[slot - 1].first)
                    << "pass " << pass << " column " << c + 1 << " slot " << slot;
            }
        }
    }
}

// Their time: bench/micro_laurelboard_ranking.cpp.
TEST(RankBy, FiveSortsOfAFullUserFileLeaveItInTheLastOrder) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> figure(0, 5000);
    UserTable users;
    for (int i = 0; i < 32767; ++i) {
        users.add("USER", {float(figure(random)), float(figure(random) % 50), float(figure(random)),
                           figure(random) / 3.0f, 0});
    }
    for (int c = 1; c <= 5; ++c) rank_by(users, static_cast<Column>(c));
    // Stops one slot early because each slot is compared with the next.
    for (std::size_t slot = 1; slot < users.size(); ++slot) {
        ASSERT_GE(users.figure(slot, Column::download_mb),
                  users.figure(slot + 1, Column::download_mb));
    }
}

}  // namespace
}  // namespace laurelboard
