#include "areakeep/duplicates.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace areakeep {

std::vector<std::size_t> duplicate_copies(const CatalogueTable& table,
                                          const std::vector<std::size_t>& by_name) {
    // In name order a name's entries follow one another, its first in load
    // order leading: every entry after the first of its run is a copy.
    std::vector<std::pair<std::size_t, std::size_t>> copies;  // (survivor, copy)
    std::size_t survivor = 0;
    for (std::size_t k = 0; k < by_name.size(); ++k) {
        const std::size_t i = by_name[k];
        if (k > 0 && table.entries[i].file_name() == table.entries[survivor].file_name()) {
            copies.emplace_back(survivor, i);
        } else {
            survivor = i;
        }
    }
    // Grouped by survivor, each group in load order.
    std::sort(copies.begin(), copies.end());
    std::vector<std::size_t> order;
    order.reserve(copies.size());
    for (const auto& [first, copy] : copies) order.push_back(copy);
    return order;
}

std::vector<std::string> remove_duplicates(CatalogueTable& table,
                                           const std::vector<std::size_t>& by_name,
                                           zenta::Console& console) {
    console.new_line();
    console.print_text("Checking for duplicate entries....");
    console.new_line();
    console.new_line();
    std::vector<std::string> removed;
    for (const std::size_t copy : duplicate_copies(table, by_name)) {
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
