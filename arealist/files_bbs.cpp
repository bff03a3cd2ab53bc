#include "arealist/files_bbs.h"

#include "board/listing_columns.h"

namespace arealist {

std::string files_bbs_name(const ListedSection& section) {
    return std::string(1, section.letter()) + ".BBS";
}

std::string files_bbs_text(const ListedSection& section) {
    std::string out;
    for (const ListedEntry& entry : section.entries) {
        zenta::WholeLine line;
        zenta::left_in(line, entry.file_name(), 12);
        if (entry.file_name().size() > 12) line.blanks(1);
        if (entry.file_size().size() >= 9) line.blanks(1);
        zenta::right_in(line, entry.file_size(), 9);
        line.blanks(1);
        line.add(entry.upload_date());
        line.blanks(1);
        line.add(entry.description());
        out += line.text();
        out += "\r\n";
    }
    return out;
}

}  // namespace arealist
