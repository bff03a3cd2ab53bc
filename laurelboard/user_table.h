// The users of the board as the rankings see them.
//
// Names stay where they were loaded; the rows that the rankings reorder are
// compact keys (the index of the name and the five figures), so an exchange
// moves 24 bytes and no string (bench/README.md, row `UserRow`: with the names
// in the rows laurelboard takes 36 % longer at 32,767 users, 1.65 x its
// floor). Slots are numbered from 1 in the board's
// manner; slot i is the i-th row in the current order. The table holds as
// many users as the user file has records.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace laurelboard {

// Figure columns, numbered as the board numbers them.
enum class Column { calls = 1, posts = 2, reads = 3, upload_mb = 4, download_mb = 5 };

struct UserRow {
    std::uint32_t name = 0;          // index into UserTable::names
    std::array<float, 5> figures{};  // calls, posts, reads, upload_mb, download_mb

    float figure(Column c) const { return figures[static_cast<std::size_t>(c) - 1]; }
};

struct UserTable {
    std::vector<std::string> names;  // in record order, never moved
    std::vector<UserRow> rows;       // in the current order

    void add(std::string name, const std::array<float, 5>& figures) {
        rows.push_back({static_cast<std::uint32_t>(names.size()), figures});
        names.push_back(std::move(name));
    }
    std::size_t size() const { return rows.size(); }
    const std::string& user_name(std::size_t slot) const { return names[rows[slot - 1].name]; }
    float figure(std::size_t slot, Column c) const { return rows[slot - 1].figure(c); }
};

}  // namespace laurelboard
