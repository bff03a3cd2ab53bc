#include "areakeep/listing.h"

#include <charconv>

namespace areakeep {

namespace {

// Fields are added to one line: a line is built for every entry written.
void pad_to(std::string& line, std::size_t length) {
    if (line.size() < length) line.append(length - line.size(), ' ');
}

void append_left_in(std::string& line, std::string_view text, std::size_t width) {
    const std::size_t start = line.size();
    line += text;
    pad_to(line, start + width);
}

void append_right_in(std::string& line, std::string_view text, std::size_t width) {
    if (text.size() < width) line.append(width - text.size(), ' ');
    line += text;
}

void append_record_number(std::string& line, int record_number) {
    char digits[12];
    const auto end = std::to_chars(digits, digits + sizeof digits, record_number).ptr;
    const std::size_t start = line.size();
    append_right_in(line, std::string_view(digits, static_cast<std::size_t>(end - digits)), 3);
    pad_to(line, start + 4);
}

std::string left_in(std::string_view text, std::size_t width) {
    std::string out;
    append_left_in(out, text, width);
    return out;
}

}  // namespace

std::string record_number_text(int record_number) {
    std::string text;
    append_record_number(text, record_number);
    return text;
}

std::string listing_title(std::string_view section_title) {
    return left_in(section_title.substr(0, 43), 43);
}

std::string listing_line(int record_number, const CatalogueEntry& entry) {
    std::string line;
    line.reserve(kListingWidth);
    append_record_number(line, record_number);
    append_left_in(line, entry.file_name, 13);
    append_right_in(line, entry.file_size, 8);
    append_right_in(line, entry.upload_date, 10);
    append_right_in(line, entry.download_count, 4);
    line += ' ';
    // Only the 78-character cut shortens a line.
    if (line.size() < kListingWidth) {
        line += std::string_view(entry.description).substr(0, kListingWidth - line.size());
    }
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
