#include "areakeep/duplicates.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>

namespace areakeep {

std::vector<std::size_t> duplicate_copies(const CatalogueTable& table) {
    // The survivors in an open-addressing table at most half full, each with
    // its name's hash: one allocation for the whole section, where a map
    // would make a node for every entry, and a name compared only where the
    // hashes agree (the entries lie far apart in a large table).
    struct Survivor {
        std::uint32_t index;
        std::uint32_t hash;
    };
    constexpr std::uint32_t kFree = 0xFFFFFFFF;
    std::size_t size = 16;
    while (size < 2 * table.entry_count) size *= 2;
    const std::size_t mask = size - 1;
    std::vector<Survivor> survivors(size, Survivor{kFree, 0});
    const std::hash<std::string_view> hash_of;
    std::vector<std::pair<std::size_t, std::size_t>> copies;  // (survivor, copy)
    for (std::size_t i = 0; i < table.entry_count; ++i) {
        const CatalogueEntry& entry = table.entries[i];
        if (entry.is_deleted()) continue;
        const std::string_view name = entry.file_name();
        const std::size_t hash = hash_of(name);
        const auto tag = static_cast<std::uint32_t>(hash);
        for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
            Survivor& survivor = survivors[at];
            if (survivor.index == kFree) {
                survivor = {static_cast<std::uint32_t>(i), tag};
                break;
            }
            if (survivor.hash == tag && table.entries[survivor.index].file_name() == name) {
                copies.emplace_back(survivor.index, i);
                break;
            }
        }
    }
    // Copies were found in load order; grouping them by survivor keeps that
    // order within each group.
    std::stable_sort(copies.begin(), copies.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::size_t> order;
    order.reserve(copies.size());
    for (const auto& [survivor, copy] : copies) order.push_back(copy);
    return order;
}

std::vector<std::string> remove_duplicates(CatalogueTable& table, linefile::Console& console) {
    console.new_line();
    console.print_text("Checking for duplicate entries....");
    console.new_line();
    console.new_line();
    std::vector<std::string> removed;
    for (const std::size_t copy : duplicate_copies(table)) {
        CatalogueEntry& entry = table.entries[copy];
        console.print_text("Dupe File ");
        console.print_text(entry.file_name());
        console.print_text(": Removing duplicate entry...");
        console.new_line();
        removed.emplace_back(entry.file_name());
        entry.set_line(CatalogueEntry::kFileName, kDeletedMarker);
    }
    return removed;
}

}  // namespace areakeep
