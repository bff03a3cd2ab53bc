#include "areakeep/listing.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace areakeep {

namespace {

// A line as it is built, kept only up to the 78-character cut: a line is
// built for every entry written, with no allocation. Its length counts what
// was cut too, since a field wider than its column pushes the ones after it.
class CutLine {
public:
    void add(std::string_view text) {
        if (length_ < kListingWidth) {
            const std::size_t kept = std::min(text.size(), kListingWidth - length_);
            std::memcpy(chars_ + length_, text.data(), kept);
        }
        length_ += text.size();
    }
    void blanks(std::size_t count) {
        if (length_ < kListingWidth) {
            std::memset(chars_ + length_, ' ', std::min(count, kListingWidth - length_));
        }
        length_ += count;
    }
    void pad_to(std::size_t length) {
        if (length_ < length) blanks(length - length_);
    }
    void left_in(std::string_view text, std::size_t width) {
        const std::size_t start = length_;
        add(text);
        pad_to(start + width);
    }
    void right_in(std::string_view text, std::size_t width) {
        if (text.size() < width) blanks(width - text.size());
        add(text);
    }
    // Right-aligned in three places and a blank; four digits and more on
    // their own.
    void record_number(int record_number) {
        char digits[12];
        const auto end = std::to_chars(digits, digits + sizeof digits, record_number).ptr;
        const std::size_t start = length_;
        right_in(std::string_view(digits, static_cast<std::size_t>(end - digits)), 3);
        pad_to(start + 4);
    }
    std::string_view text() const { return {chars_, std::min(length_, kListingWidth)}; }

private:
    char chars_[kListingWidth];
    std::size_t length_ = 0;
};

CutLine line_of(int record_number, const CatalogueEntry& entry) {
    CutLine line;
    line.record_number(record_number);
    line.left_in(entry.file_name(), 13);
    line.right_in(entry.file_size(), 8);
    line.right_in(entry.upload_date(), 10);
    line.right_in(entry.download_count(), 4);
    line.add(" ");
    line.add(entry.description());
    return line;
}

std::string left_in(std::string_view text, std::size_t width) {
    CutLine line;
    line.left_in(text, width);
    return std::string(line.text());
}

}  // namespace

std::string record_number_text(int record_number) {
    CutLine line;
    line.record_number(record_number);
    return std::string(line.text());
}

std::string listing_title(std::string_view section_title) {
    return left_in(section_title.substr(0, 43), 43);
}

std::string listing_line(int record_number, const CatalogueEntry& entry) {
    return std::string(line_of(record_number, entry).text());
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
    console.print_text(line_of(record_number, entry).text());
    console.new_line();
}

}  // namespace areakeep
