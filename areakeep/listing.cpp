#include "areakeep/listing.h"

namespace areakeep {

namespace {

std::string left_in(std::string_view text, std::size_t width) {
    std::string out(text);
    if (out.size() < width) out.append(width - out.size(), ' ');
    return out;
}

std::string right_in(std::string_view text, std::size_t width) {
    std::string out;
    if (text.size() < width) out.append(width - text.size(), ' ');
    out += text;
    return out;
}

}  // namespace

std::string record_number_text(int record_number) {
    return left_in(right_in(std::to_string(record_number), 3), 4);
}

std::string listing_title(std::string_view section_title) {
    return left_in(section_title.substr(0, 43), 43);
}

std::string listing_line(int record_number, const CatalogueEntry& entry) {
    std::string line = record_number_text(record_number) + left_in(entry.file_name, 13) +
                       right_in(entry.file_size, 8) + right_in(entry.upload_date, 10) +
                       right_in(entry.download_count, 4) + " " + entry.description;
    if (line.size() > kListingWidth) line.resize(kListingWidth);
    return line;
}

void print_listing_header(linefile::Console& console, int section, std::string_view section_title) {
    console.new_line();
    console.print_text("Section '");
    console.print_text(std::string(1, static_cast<char>('A' + section - 1)));
    console.print_text("' Download; Directory - ");
    console.print_text(listing_title(section_title));
    console.new_line();
    console.print_text(linefile::double_rule(static_cast<int>(kListingWidth)));
    console.new_line();
    console.print_text(
        left_in("  # Filename        Bytes  UL Date  DLs Description", kListingWidth));
    console.new_line();
    console.print_text(linefile::double_rule(static_cast<int>(kListingWidth)));
    console.new_line();
}

void print_listing_line(linefile::Console& console, int record_number,
                        const CatalogueEntry& entry) {
    console.print_text(listing_line(record_number, entry));
    console.new_line();
}

}  // namespace areakeep
