// The all-files list in the board's own form: code page 437 bytes, CR LF
// lines, no end-of-file byte, no trailing blanks, no control byte (bytes 0 to
// 31 and 127 of board data are blanks). A header line with the date ("All
// files as of MM-DD-YYYY", or "New files since DATE as of MM-DD-YYYY"); then
// for each section an empty line, its heading, rule, column labels and rule
// as areakeep shows them, one line per entry, an empty line and the section's
// files and bytes; at the end an empty line, a rule and the grand total with
// the count of sections. A section that cannot be read (--partial) shows its
// heading, a rule and a line naming its catalogue and the reason; the total
// then names it.
#pragma once

#include "arealist/list_writer.h"

namespace arealist {

class TextList final : public ListWriter {
public:
    TextList(zenta::HostOutput output, const ListFacts& facts);
    void section(const ListedSection& section) override;
    void missing(const MissingSection& section) override;
    void end(const Totals& totals) override;
    std::vector<zenta::HostOutput*> outputs() override { return {&output_}; }
    std::string where() const override { return output_.path(); }

    // The column labels and one entry's line, as written (no line end). The
    // columns are wide enough for what the board's files hold, so lines are
    // written as they are read: the number right-aligned in columns 1-5
    // (entries go to 32,767), the name from column 7 (12 characters), the
    // size right-aligned ending in column 39 (20 digits, any 64-bit size), the
    // upload date from column 41, the downloads right-aligned ending in
    // column 54 and the description, never cut, from column 56. A field wider
    // than its column follows after one blank (`ColumnLine`).
    static std::string labels();
    static std::string entry_line(const ListedEntry& entry);

private:
    void line(std::string_view text);
    void heading(int section, std::string_view title);

    zenta::HostOutput output_;
    std::size_t sections_ = 0;
    std::vector<char> missing_;
};

}  // namespace arealist
