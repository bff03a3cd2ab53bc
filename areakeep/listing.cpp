#include "areakeep/listing.h"

#include <algorithm>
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
    std::size_t length() const { return length_; }
    std::string_view text() const { return {chars_, std::min(length_, kListingWidth)}; }

private:
    char chars_[kListingWidth];
    std::size_t length_ = 0;
};

CutLine line_of(int record_number, const CatalogueEntry& entry) {
    CutLine line;
    linefile::compose_listing_line(line, record_number,
                                   {entry.file_name(), entry.file_size(), entry.upload_date(),
                                    entry.download_count(), entry.description()});
    return line;
}

}  // namespace

std::string record_number_text(int record_number) {
    CutLine line;
    linefile::add_record_number(line, record_number);
    return std::string(line.text());
}

std::string listing_line(int record_number, const CatalogueEntry& entry) {
    return std::string(line_of(record_number, entry).text());
}

void print_listing_header(linefile::Console& console, int section, std::string_view section_title) {
    console.new_line();
    console.print_text(linefile::listing_heading(section, section_title));
    console.new_line();
    console.print_text(linefile::double_rule(static_cast<int>(kListingWidth)));
    console.new_line();
    console.print_text(linefile::listing_labels());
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
