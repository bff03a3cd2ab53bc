// Reading a transfer catalogue XFERFILE.DAT record by record.
//
// `CatalogueReader` reads the catalogue open on one file number of a
// `DataFiles` table (a Record file of kCatalogueRecordLength): its record
// count, then, record after record in file order, the name line and, for an
// entry that is not deleted, the other seven lines. Lines are views into the
// record buffer, good until the next record is read. Every read throws the
// board's code; a caller that passes over failures runs each read as a step
// of its own, and a line whose read failed is not given.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "board/catalogue_record.h"
#include "board/data_file.h"

namespace zenta {

using CatalogueLines = std::array<std::string_view, kCatalogueLines>;

inline bool is_deleted_name(std::string_view name_line) {
    return name_line == kDeletedMarker;
}

class CatalogueReader {
public:
    CatalogueReader(DataFiles& files, int number) : files_(files), number_(number) {}

    // How many records the catalogue holds.
    std::int16_t record_count();
    // Reads the next record: every record of the catalogue comes in here.
    void read_record();
    // The record's first line, its file name (the deleted marker for a
    // deleted entry).
    std::string_view name_line();
    // The record's next lines into `lines` from `lines[read]` on (after the
    // name line, from `lines[1]`), up to the first that fails; `read` counts
    // the lines read.
    void other_lines(CatalogueLines& lines, std::size_t& read);

    // The next record's lines into `lines`, for a caller that lets every
    // failure through: false for a deleted entry (only its name line read).
    bool read_entry(CatalogueLines& lines);

private:
    DataFiles& files_;
    const int number_;
};

}  // namespace zenta
