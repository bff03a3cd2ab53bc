/*
 * Composes the heading and column labels above a section listing, padded to fixed widths.
 */
#include "board/listing_columns.h"

#include "board/board_config.h"

namespace zenta {

std::string listing_title(std::string_view section_title) {
    WholeLine line;
    // Cut first, because left_in shows a longer field whole: 50 characters become 43, 10 are
    // padded to 43.
    left_in(line, section_title.substr(0, kListingTitleWidth), kListingTitleWidth);
    return line.text();
}

std::string listing_heading(int section, std::string_view section_title) {
    return std::string("Section '") + section_letter(section) + "' Download; Directory - " +
           listing_title(section_title);
}

std::string listing_labels() {
    WholeLine line;
    left_in(line, kListingLabels, kListingWidth);
    return line.text();
}

}  // namespace zenta
