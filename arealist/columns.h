// A line of fields in fixed columns, for the text outputs that other
// programs read by column (the all-files list, FILES.BBS).
//
// Columns count from 1. A field goes to its column with blanks before it;
// where the line already reaches its column (a field before it was wider
// than its own), it follows after one blank instead: fields never touch and
// never overlap, and every later column moves right by as much.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace arealist {

class ColumnLine {
public:
    // A field that starts in `column`.
    void left(std::string_view field, std::size_t column) {
        if (text_.size() + 1 < column) {
            text_.append(column - 1 - text_.size(), ' ');
        } else if (!text_.empty()) {
            text_ += ' ';
        }
        text_ += field;
    }
    // A field that ends in `column`.
    void right(std::string_view field, std::size_t column) {
        const std::size_t start = field.size() < column ? column - field.size() + 1 : 1;
        if (text_.empty()) {
            text_.append(start - 1, ' ');
        } else if (text_.size() + 1 < start) {
            text_.append(start - 1 - text_.size(), ' ');
        } else {
            text_ += ' ';
        }
        text_ += field;
    }
    void add(std::string_view text) { text_ += text; }
    std::size_t length() const { return text_.size(); }
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

}  // namespace arealist
