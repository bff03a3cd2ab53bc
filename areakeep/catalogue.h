// A section's transfer catalogue XFERFILE.DAT and its load.
//
// The catalogue is a line-record file of 256-byte records, one entry of
// eight CR LF lines each. A `file_name` of exactly one blank is the deleted
// marker. Loading reads the records in file order into the `CatalogueTable`
// (which holds as many entries as the catalogue has), leaves deleted records
// out, prints a dot for every tenth record of the run, and with "/2" or "/3"
// refreshes each size from the listed file (dropping the entry under "/3"
// when the file is not there: missing, or a name no file of the section can
// have; one that is there but cannot be opened keeps its entry unchanged).
// No listed file of a CD-ROM section is opened, nor a name that could reach
// outside the section's directory. Each read is a step of the error trap.
// The catalogue is opened as a Record file, which creates a missing one; a
// dry run creates nothing: it opens an existing catalogue for reading only
// and takes a missing one as the empty catalogue a real run would create.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "areakeep/board_config.h"
#include "areakeep/section_changes.h"

namespace areakeep {

struct RunData;

inline constexpr int kRecordLength = 256;
inline constexpr std::string_view kDeletedMarker = " ";

struct CatalogueEntry {
    std::string file_name;
    std::string file_size;
    std::string upload_date;
    std::string line4;
    std::string download_count;
    std::string description;
    std::string line7;
    std::string line8;

    bool is_deleted() const { return file_name == kDeletedMarker; }
};

// The eight lines of an entry in record order.
inline constexpr std::array<std::string CatalogueEntry::*, 8> kEntryLines{
    &CatalogueEntry::file_name, &CatalogueEntry::file_size,      &CatalogueEntry::upload_date,
    &CatalogueEntry::line4,     &CatalogueEntry::download_count, &CatalogueEntry::description,
    &CatalogueEntry::line7,     &CatalogueEntry::line8,
};

// One table for the whole run: each section refills it from the first
// entry, and entries from `entry_count` on are left over from earlier loads.
struct CatalogueTable {
    std::vector<CatalogueEntry> entries;
    std::size_t entry_count = 0;

    CatalogueEntry& slot(std::size_t index) {
        if (index >= entries.size()) entries.resize(index + 1);
        return entries[index];
    }
};

struct CatalogueLocation {
    std::string catalogue_dir;
    bool is_cdrom_section = false;

    std::string catalogue_path() const { return catalogue_dir + "\\XFERFILE.DAT"; }
    std::string backup_path() const { return catalogue_dir + "\\XFERFILE.BAK"; }
    // Into `path`, whose buffer serves every listed file of a section.
    void file_path(std::string_view file_name, std::string& path) const {
        path.assign(catalogue_dir);
        path += '\\';
        path += file_name;
    }
};

// A section whose `section_dir` holds "/CDROM" keeps its catalogue in
// `cdrom_root` + "\" + its letter.
CatalogueLocation catalogue_location(const BoardConfig& config, int section);

// A listed file's length as its size line holds it: number_string with
// double precision, the sign place left out.
std::string length_text(std::int32_t length);

// False for a name that is no plain file name of the section's directory
// (empty, "." or "..", a "\" or "/", a drive colon, a NUL byte).
bool is_plain_file_name(std::string_view name);

// What the load leaves for the rewrite. A catalogue that could not be
// opened, or one whose reading passed over a failure, is not read whole and
// must not be written over. `changes` holds what the load found to drop or
// refresh (its record count, deleted records, missing files, sizes).
struct SectionLoad {
    CatalogueLocation location;
    bool catalogue_read = false;
    std::int16_t failure_code = 0;  // the skipped code when it was not
    std::string_view failure;       // what went wrong, in the operator's words
    SectionChanges changes;
};

SectionLoad load_section(RunData& run);

}  // namespace areakeep
