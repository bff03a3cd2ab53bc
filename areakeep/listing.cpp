#include "areakeep/listing.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace areakeep {

namespace {

// A line as it is built, cut to 78 characters as it goes (a line is built
// for every entry written, with no allocation): what lies past the cut is
// only counted. It starts as blanks, so padding a column only moves on.
class CutLine {
public:
    CutLine() { chars_.fill(' '); }
    void add(std::string_view text) {
        if (length_ < chars_.size()) {
            const std::size_t room = chars_.size() - length_;
            std::memcpy(chars_.data() + length_, text.data(), std::min(text.size(), room));
        }
        length_ += text.size();
    }
    void blanks(std::size_t count) { length_ += count; }
    std::size_t length() const { return length_; }
    std::string_view text() const { return {chars_.data(), std::min(length_, chars_.size())}; }

private:
    std::array<char, kListingWidth> chars_;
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
