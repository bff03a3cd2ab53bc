#include "areakeep/name_order.h"

#include <algorithm>
#include <cstdint>

namespace areakeep {

namespace {

// The first eight bytes of a name as one number, zero bytes past its end:
// a smaller number means a name earlier in byte order, an equal one says
// nothing.
std::uint64_t name_prefix(std::string_view name) {
    std::uint64_t prefix = 0;
    for (std::size_t i = 0; i < 8; ++i) {
        prefix <<= 8;
        if (i < name.size()) prefix |= static_cast<unsigned char>(name[i]);
    }
    return prefix;
}

}  // namespace

std::vector<std::size_t> name_order(const CatalogueTable& table) {
    // The sort runs on the names' first bytes kept beside the indices, and
    // reaches into the entries only where those are equal. Measured
    // (bench/README.md, row `name_order`): sorting the indices by the names
    // in the entries makes areakeep /ALL/1/2/3 2.4 % slower at 26 x 2000 and
    // 2.3 % at 26 x 32,767, and takes it from 1.31 x to 1.34 x the floor.
    struct Keyed {
        std::uint64_t prefix;
        std::size_t index;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(table.entry_count);
    for (std::size_t i = 0; i < table.entry_count; ++i) {
        const CatalogueEntry& entry = table.entries[i];
        if (!entry.is_deleted()) keyed.push_back({name_prefix(entry.file_name()), i});
    }
    std::sort(keyed.begin(), keyed.end(), [&](const Keyed& a, const Keyed& b) {
        if (a.prefix != b.prefix) return a.prefix < b.prefix;
        const int names =
            table.entries[a.index].file_name().compare(table.entries[b.index].file_name());
        return names != 0 ? names < 0 : a.index < b.index;
    });
    std::vector<std::size_t> order;
    order.reserve(keyed.size());
    for (const Keyed& k : keyed) order.push_back(k.index);
    return order;
}

}  // namespace areakeep
