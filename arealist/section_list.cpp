/*
 * Reads one section's catalogue into memory. read_section opens the file under the fixed number
 * kCatalogueFile, read_entries walks its records through that number, and the file is closed
 * before the result or an error leaves. An open or read error other than a catalogue not found
 * reaches the caller as an exception, so a half-filled section is never returned.
 */
#include "arealist/section_list.h"

#include "board/catalogue_reader.h"

namespace arealist {

using zenta::ErrorCode;

namespace {

void read_entries(zenta::DataFiles& files, ListedSection& listed) {
    zenta::CatalogueReader reader(files, kCatalogueFile);
    const std::int16_t records = reader.record_count();
    zenta::CatalogueLines lines;
    for (int k = 1; k <= records; ++k) {
        if (!reader.read_entry(lines)) continue;
        ListedEntry entry;
        // Numbered from the entries kept so far, not from k: with record 2 deleted, record 3
        // becomes entry 2.
        entry.number = static_cast<int>(listed.entries.size()) + 1;
        for (std::size_t line = 0; line < ListedEntry::kLines; ++line) {
            entry.lines[line] = std::string(lines[line]);
        }
        listed.entries.push_back(std::move(entry));
    }
}

}  // namespace

ListedSection read_section(zenta::DataFiles& files, const zenta::BoardConfig& config, int section) {
    ListedSection listed;
    listed.section = section;
    listed.title = config.section_title[section];
    listed.directory = config.section_dir[section];
    listed.location = zenta::catalogue_location(config, section);
    try {
        files.open_for_reading(listed.location.catalogue_path(), kCatalogueFile,
                               zenta::kCatalogueRecordLength);
    } catch (const zenta::BoardError& e) {
        // 53 only when the directory is there (76 when it is not).
        if (e.code() == ErrorCode::FileNotFound) return listed;
        throw;
    }
    try {
        read_entries(files, listed);
    } catch (...) {
        // The file number serves every section, so it is released on failure too.
        files.close_file(kCatalogueFile);
        throw;
    }
    files.close_file(kCatalogueFile);
    return listed;
}

}  // namespace arealist
