// A section's catalogue as it is: the live entries of XFERFILE.DAT, read.
//
// The catalogue is read for reading only, never created or changed; no
// listed file is opened, so sizes are the recorded ones, and duplicates stay
// as the catalogue holds them. Records are taken in file order; a record
// whose name line is the deleted marker (one blank) is passed over; every
// other gives an entry with its eight lines and its number, its place among
// the section's live entries. A catalogue missing from a directory that
// exists is a section of no entries. Any other failure (the directory
// missing, the drive not mapped, a record that ends before its eighth line)
// throws the board's code: the section cannot be read.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/board_config.h"
#include "board/catalogue_record.h"
#include "board/data_file.h"
#include "board/listing_columns.h"

namespace arealist {

inline constexpr int kCatalogueFile = 2;

struct ListedEntry {
    using enum zenta::CatalogueLine;
    static constexpr std::size_t kLines = zenta::kCatalogueLines;

    int number = 0;
    std::array<std::string, kLines> lines;

    const std::string& file_name() const { return lines[kFileName]; }
    const std::string& file_size() const { return lines[kFileSize]; }
    const std::string& upload_date() const { return lines[kUploadDate]; }
    const std::string& download_count() const { return lines[kDownloadCount]; }
    const std::string& description() const { return lines[kDescription]; }
    zenta::ListingFields listing_fields() const {
        return {file_name(), file_size(), upload_date(), download_count(), description()};
    }
};

struct ListedSection {
    int section = 0;  // 1 for "A"
    std::string title;
    std::string directory;  // `section_dir` as configured
    zenta::CatalogueLocation location;
    std::vector<ListedEntry> entries;

    char letter() const { return zenta::section_letter(section); }
};

ListedSection read_section(zenta::DataFiles& files, const zenta::BoardConfig& config, int section);

}  // namespace arealist
