// Sharing the board with the live system while a run works on it. The board
// never takes the run's lock: it appends uploads' records, sets download
// counts in place, and opens a catalogue by name for each write. So a section
// found changed when its new catalogue is to go in place is read and done
// again, up to `zenta::kBoardTries`; and what the board writes to a replaced
// catalogue through a descriptor it opened just before (a record appended in
// pieces, a download count) is merged into the new one at the run's end.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "board/board_config.h"
#include "board/board_tries.h"
#include "os/file_system.h"

namespace areakeep {

struct RunData;

// The catalogue as the load read it, for the watch once it is replaced: the
// file itself, held open, and each record's download count in file order.
struct CatalogueBaseline {
    std::unique_ptr<zenta::host::HostFile> held;
    std::int16_t records = 0;
    std::string counts;  // the records' download counts, one after another
    std::vector<std::uint32_t>
        count_ends;  // where each record's count ends (a deleted one's is empty)

    void add_count(std::string_view count) {
        counts.append(count);
        count_ends.push_back(static_cast<std::uint32_t>(counts.size()));
    }
    std::string_view count(std::size_t record) const {
        const std::uint32_t begin = record == 0 ? 0 : count_ends[record - 1];
        return std::string_view(counts).substr(begin, count_ends[record] - begin);
    }
};

// A replaced catalogue whose old file is watched.
struct WatchedCatalogue {
    int section = 0;
    zenta::CatalogueLocation location;
    CatalogueBaseline old;
};

// Waits the settle time once for all sections together, whatever it merges
// (none when nothing was replaced), then merges what the board wrote to the
// old catalogue of every section in `run.watched` (held from the load,
// `CatalogueBaseline`) into its new one, entry by entry: a record it appended
// is appended, a download count it changed is applied to the entry of that
// name. The merge is a replacement checked as any other; a new catalogue the
// board changed during the merge is merged into again, within the same tries.
// A section whose late writes cannot be merged within the tries is told and
// marks the run (status 1).
void settle_replaced_catalogues(RunData& run);

}  // namespace areakeep
