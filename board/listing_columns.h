// The columns of a section listing, as areakeep shows a catalogue on its
// screen and arealist writes it into an all-files list. A field wider than
// its column is shown whole and pushes the columns after it to the right. A
// line is composed into any `Line` that offers `add(text)`, `blanks(count)`
// and `length()` (what was added so far, whether kept or not): areakeep's
// screen line keeps only the first 78 characters, with no allocation; a
// written list keeps the whole line (`WholeLine`).
#pragma once

#include <charconv>
#include <cstddef>
#include <string>
#include <string_view>

namespace zenta {

inline constexpr std::size_t kListingWidth = 78;
inline constexpr std::size_t kListingTitleWidth = 43;
inline constexpr std::string_view kListingLabels =
    "  # Filename        Bytes  UL Date  DLs Description";

// The fields of an entry that a listing line shows.
struct ListingFields {
    std::string_view file_name;
    std::string_view file_size;
    std::string_view upload_date;
    std::string_view download_count;
    std::string_view description;
};

template <typename Line>
void pad_to(Line& line, std::size_t length) {
    if (line.length() < length) line.blanks(length - line.length());
}

template <typename Line>
void left_in(Line& line, std::string_view text, std::size_t width) {
    const std::size_t start = line.length();
    line.add(text);
    pad_to(line, start + width);
}

template <typename Line>
void right_in(Line& line, std::string_view text, std::size_t width) {
    if (text.size() < width) line.blanks(width - text.size());
    line.add(text);
}

template <typename Line>
void add_record_number(Line& line, int record_number) {
    char digits[12];
    const auto end = std::to_chars(digits, digits + sizeof digits, record_number).ptr;
    const std::size_t start = line.length();
    right_in(line, std::string_view(digits, static_cast<std::size_t>(end - digits)), 3);
    pad_to(line, start + 4);
}

// The record number (right-aligned in three places and a blank, four digits
// and more on their own), `file_name` in 13, `file_size` right-aligned in 8,
// `upload_date` in 10, `download_count` in 4, a blank and `description`.
template <typename Line>
void compose_listing_line(Line& line, int record_number, const ListingFields& fields) {
    add_record_number(line, record_number);
    left_in(line, fields.file_name, 13);
    right_in(line, fields.file_size, 8);
    right_in(line, fields.upload_date, 10);
    right_in(line, fields.download_count, 4);
    line.add(" ");
    line.add(fields.description);
}

// A line kept whole.
class WholeLine {
public:
    void add(std::string_view text) { text_ += text; }
    void blanks(std::size_t count) { text_.append(count, ' '); }
    std::size_t length() const { return text_.size(); }
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

// The title in its 43 characters.
std::string listing_title(std::string_view section_title);
// "Section 'A' Download; Directory - " and the title: 77 characters. Under
// it a listing has a double rule of 78, the column labels in 78 and a
// double rule.
std::string listing_heading(int section, std::string_view section_title);
// The column labels padded to 78.
std::string listing_labels();

}  // namespace zenta
