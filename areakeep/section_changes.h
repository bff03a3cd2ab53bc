// What processing one section does to the board, as its steps find it out.
//
// The load records what it leaves out (deleted records, files that cannot
// be opened under "/3") and every size it refreshes to another value;
// duplicate removal the names of the copies it drops; the rewrite how many
// records the new catalogue holds and whether it is put in place. The run
// tells it on standard error once the section is done (run_summary.h).
// Plain values: nothing here refers to the table, which the next section
// refills.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/error.h"

namespace areakeep {

struct SizeChange {
    std::size_t slot = 0;  // the entry's place in the table while the section is processed
    std::string file_name;
    std::string old_size;
    std::string new_size;
};

struct DroppedFile {
    std::string file_name;
    zenta::Failure why;  // why the file could not be opened
};

struct SectionWrite {
    std::size_t records = 0;  // written to the new catalogue (in a dry run: to be written)
    bool replaced = false;    // the new catalogue is in place, the old one XFERFILE.BAK
    // When not replaced although a catalogue is there: what went wrong.
    std::string unchanged;
    std::optional<zenta::Failure> failure;
    // With --backups: the host path of the old catalogue's dated copy, and
    // the older copies removed.
    std::string backup_copy{};
    std::vector<std::string> backups_removed{};
    // A dated copy that could not be kept: why (the catalogue is replaced).
    std::optional<zenta::Failure> backup_failure{};
    // The board changed the catalogue while this try worked on it, and the
    // section is to be done again.
    bool changed_meanwhile = false;
};

struct SectionChanges {
    int section = 0;
    std::string title;
    // The directory of XFERFILE.DAT and XFERFILE.BAK on this host (its DOS
    // path where it has no host path).
    std::string directory;
    std::int16_t old_records = 0;
    bool catalogue_missing = false;  // a real run creates it empty (known in a dry run only)
    int deleted_records = 0;
    std::vector<DroppedFile> missing_files;
    std::vector<std::string> duplicates;
    std::vector<SizeChange> size_changes;
    SectionWrite write;
};

}  // namespace areakeep
