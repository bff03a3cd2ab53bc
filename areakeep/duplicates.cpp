#include "areakeep/duplicates.h"

#include <algorithm>
#include <memory_resource>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace areakeep {

std::vector<std::size_t> duplicate_copies(const CatalogueTable& table) {
    // The first entry of each name, by name. Its nodes, one per entry, come
    // from one arena that goes at once with the table.
    std::pmr::monotonic_buffer_resource arena;
    std::pmr::unordered_map<std::string_view, std::size_t> survivors(&arena);
    survivors.reserve(table.entry_count);
    std::vector<std::pair<std::size_t, std::size_t>> copies;  // (survivor, copy)
    for (std::size_t i = 0; i < table.entry_count; ++i) {
        const CatalogueEntry& entry = table.entries[i];
        if (entry.is_deleted()) continue;
        const auto [survivor, first] = survivors.try_emplace(entry.file_name(), i);
        if (!first) copies.emplace_back(survivor->second, i);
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
