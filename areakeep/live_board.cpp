#include "areakeep/live_board.h"

#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "areakeep/catalogue.h"
#include "areakeep/run_data.h"
#include "board/catalogue_reader.h"
#include "screen/diagnostics.h"

namespace areakeep {

namespace {

using zenta::CatalogueLines;
using zenta::host::HostFile;

constexpr std::size_t kLines = CatalogueEntry::kLines;
constexpr std::size_t kCountLine = CatalogueEntry::kDownloadCount;
using Lines = std::array<std::string, kLines>;

// Every byte of the old catalogue through the descriptor the load held.
std::string read_all(HostFile& file) {
    constexpr std::size_t kChunk = 1 << 16;
    std::string bytes;
    for (;;) {
        const std::size_t at = bytes.size();
        bytes.resize(at + kChunk);
        const std::size_t got = file.read_at(at, bytes.data() + at, kChunk);
        bytes.resize(at + got);
        if (got < kChunk) return bytes;
    }
}

// The eight lines of a record as the board writes them, each ended by CR
// LF; false when the record holds fewer.
bool board_record_lines(std::string_view record, std::array<std::string_view, kLines>& lines) {
    std::size_t from = 0;
    for (std::string_view& line : lines) {
        const std::size_t end = record.find("\r\n", from);
        if (end == std::string_view::npos) return false;
        line = record.substr(from, end - from);
        from = end + 2;
    }
    return true;
}

std::optional<long> whole_number(std::string_view text) {
    long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
    return value;
}

// What the board wrote to the old catalogue since the load read it.
struct LateWrites {
    std::vector<Lines> appended;
    struct Count {
        std::string name;
        std::string was;  // as the load read it
        std::string now;  // as the board left it
    };
    std::vector<Count> counts;

    bool empty() const { return appended.empty() && counts.empty(); }
};

LateWrites late_writes(const CatalogueBaseline& old, std::string_view now) {
    LateWrites late;
    const std::size_t whole = now.size() / kRecordLength;
    std::array<std::string_view, kLines> lines;
    for (std::size_t k = 0; k < whole; ++k) {
        const std::string_view record = now.substr(k * kRecordLength, kRecordLength);
        if (!board_record_lines(record, lines) || zenta::is_deleted_name(lines[0])) continue;
        if (k < static_cast<std::size_t>(old.records)) {
            if (lines[kCountLine] != old.count(k)) {
                late.counts.push_back({std::string(lines[0]), std::string(old.count(k)),
                                       std::string(lines[kCountLine])});
            }
        } else {
            Lines& added = late.appended.emplace_back();
            for (std::size_t i = 0; i < kLines; ++i) added[i] = lines[i];
        }
    }
    return late;
}

// The count the entry gets: the board's step on top of what the entry holds
// now (the board may have counted a download in the new catalogue too),
// else the board's own text.
std::string merged_count(std::string_view here, const LateWrites::Count& change) {
    const std::optional<long> was = whole_number(change.was);
    const std::optional<long> now = whole_number(change.now);
    const std::optional<long> current = whole_number(here);
    if (!was || !now || !current) return change.now;
    const long merged = *current + (*now - *was);
    return std::to_string(merged < 0 ? 0 : merged);
}

std::size_t record_bytes(const Lines& lines) {
    std::size_t bytes = 0;
    for (const std::string& line : lines) bytes += line.size() + 2;
    return bytes;
}

enum class Merge { Done, Changed };

// Reads the new catalogue, applies `late` to it and puts the result in
// place only over the catalogue as read; Changed when the board wrote to it
// meanwhile.
Merge merge(RunData& run, const WatchedCatalogue& watched, const LateWrites& late, int& appended,
            int& counted) {
    zenta::DataFiles& files = run.files;
    const std::string path = watched.location.catalogue_path();
    const zenta::host::EntryInfo seen = files.version(path);
    std::vector<Lines> entries;
    files.open_for_reading(path, kMainHandle, kRecordLength);
    try {
        zenta::CatalogueReader reader(files, kMainHandle);
        const std::int16_t records = reader.record_count();
        CatalogueLines lines;
        for (int k = 0; k < records; ++k) {
            if (!reader.read_entry(lines)) continue;
            Lines& entry = entries.emplace_back();
            for (std::size_t i = 0; i < kLines; ++i) entry[i] = lines[i];
        }
    } catch (...) {
        files.close_file(kMainHandle);
        throw;
    }
    files.close_file(kMainHandle);

    const auto named = [&](std::string_view name) -> Lines* {
        for (Lines& entry : entries) {
            if (entry[0] == name) return &entry;
        }
        return nullptr;
    };
    appended = 0;
    counted = 0;
    for (const LateWrites::Count& change : late.counts) {
        Lines* entry = named(change.name);
        if (entry == nullptr) continue;
        Lines changed = *entry;
        changed[kCountLine] = merged_count((*entry)[kCountLine], change);
        if (record_bytes(changed) > static_cast<std::size_t>(kRecordLength)) continue;
        *entry = std::move(changed);
        ++counted;
    }
    for (const Lines& record : late.appended) {
        if (named(record[0]) != nullptr) continue;  // read already, or counted twice
        entries.push_back(record);
        ++appended;
    }
    if (appended == 0 && counted == 0) return Merge::Done;

    zenta::Replacement replacement =
        files.open_replacement(path, kMainHandle, zenta::OpenMode::Record, kRecordLength);
    replacement.only_over(seen);
    std::int32_t number = 0;
    for (const Lines& entry : entries) {
        std::array<std::string_view, kLines> views;
        for (std::size_t i = 0; i < kLines; ++i) views[i] = entry[i];
        files.write_lines(kMainHandle, views);
        files.write_record(kMainHandle, ++number);
    }
    if (replacement.keep(zenta::DirectorySync::Now) == zenta::Kept::LeftAsFound) {
        return Merge::Changed;
    }
    return Merge::Done;
}

std::string section_name(int section) {
    return "section " + std::string(1, zenta::section_letter(section));
}

std::string counted_text(int n, std::string_view one, std::string_view many) {
    return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

// What the board wrote to one old catalogue, merged into the new one; a new
// catalogue the board changed during the merge is merged into again, within
// the tries.
void merge_late_writes(RunData& run, WatchedCatalogue& watched) {
    ErrorTrap& trap = run.trap;
    run.current_section = watched.section;
    trap.doing(section_doing(watched.section));
    const std::string what = section_name(watched.section) + ": " +
                             zenta::host::shown(watched.location.catalogue_path());
    for (int attempt = 1;; ++attempt) {
        std::string now;
        trap.clear_last_error();
        if (!trap.step([&] { now = read_all(*watched.old.held); })) return;
        const LateWrites late = late_writes(watched.old, now);
        if (late.empty()) return;
        Merge merged = Merge::Changed;
        int appended = 0;
        int counted = 0;
        trap.clear_last_error();
        if (!trap.step([&] { merged = merge(run, watched, late, appended, counted); })) {
            run.diagnostics.say(what +
                                ": what the board wrote to the old catalogue after it was "
                                "replaced could not be merged");
            run.section_failed = true;
            return;
        }
        if (merged == Merge::Done) {
            if (appended + counted > 0) {
                run.diagnostics.say(
                    what +
                    ": merged what the board wrote to the old catalogue after it was "
                    "replaced: " +
                    counted_text(appended, "record appended", "records appended") + ", " +
                    counted_text(counted, "download count", "download counts"));
            }
            return;
        }
        if (attempt == zenta::kBoardTries.count) {
            run.diagnostics.say(what +
                                " kept changing; what the board wrote to the old catalogue "
                                "after it was replaced is not merged");
            run.section_failed = true;
            return;
        }
        run.clock->pause(zenta::kBoardTries.wait);
    }
}

}  // namespace

void settle_replaced_catalogues(RunData& run) {
    if (run.watched.empty()) return;
    // Once for all sections: the board's last write through a descriptor
    // opened before a replacement is done within the settle time.
    run.clock->pause(run.settle);
    for (WatchedCatalogue& watched : run.watched) merge_late_writes(run, watched);
    run.watched.clear();
}

}  // namespace areakeep
