#include "board/catalogue_reader.h"

namespace zenta {

std::int16_t CatalogueReader::record_count() {
    return files_.record_count(number_);
}

void CatalogueReader::read_record() {
    files_.read_record(number_);
}

std::string_view CatalogueReader::name_line() {
    return files_.read_line_view(number_);
}

void CatalogueReader::other_lines(CatalogueLines& lines, std::size_t& read) {
    files_.read_line_views(number_, lines, read);
}

bool CatalogueReader::read_entry(CatalogueLines& lines) {
    read_record();
    lines[kFileName] = name_line();
    if (is_deleted_name(lines[kFileName])) return false;
    std::size_t read = 1;
    other_lines(lines, read);
    return true;
}

}  // namespace zenta
