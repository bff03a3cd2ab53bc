/*
 * Writes the plain text list. The constructor writes the header line at once, so the calls must
 * follow in reading order: section or missing for each section, then end. Every line goes through
 * TextList::line, which trims it and adds the line end. Two members carry state to the closing
 * lines: the count of sections listed and the letters of those that could not be read.
 */
#include "arealist/text_list.h"

#include "arealist/board_text.h"
#include "arealist/columns.h"
#include "board/listing_columns.h"
#include "screen/console.h"
#include "text/text_forms.h"

namespace arealist {

namespace {

// Where each field of an entry's line ends or starts (see text_list.h).
constexpr std::size_t kNumberEnd = 5;
constexpr std::size_t kNameStart = 7;
// Columns count from 1. A 12-character name from column 7 ends in 18 and a 20-digit size ending in
// 39 starts in 20, so a blank still parts them.
constexpr std::size_t kSizeEnd = 39;
constexpr std::size_t kDateStart = 41;
constexpr std::size_t kDownloadsEnd = 54;
constexpr std::size_t kDescriptionStart = 56;

std::string rule() {
    return zenta::double_rule(static_cast<int>(zenta::kListingWidth));
}

}  // namespace

std::string TextList::labels() {
    ColumnLine line;
    line.right("#", kNumberEnd);
    line.left("Filename", kNameStart);
    line.right("Bytes", kSizeEnd);
    line.left("UL Date", kDateStart);
    line.right("DLs", kDownloadsEnd);
    line.left("Description", kDescriptionStart);
    return line.text();
}

// The fields are placed from left to right with the same columns as labels(), so a column moved in
// one must move in the other. Control bytes are blanked first: a CR or LF in the data would
// otherwise split the entry's line.
std::string TextList::entry_line(const ListedEntry& entry) {
    ColumnLine line;
    line.right(std::to_string(entry.number), kNumberEnd);
    line.left(without_control_bytes(entry.file_name()), kNameStart);
    line.right(without_control_bytes(entry.file_size()), kSizeEnd);
    line.left(without_control_bytes(entry.upload_date()), kDateStart);
    line.right(without_control_bytes(entry.download_count()), kDownloadsEnd);
    line.left(without_control_bytes(entry.description()), kDescriptionStart);
    return line.text();
}

TextList::TextList(zenta::HostOutput output, const ListFacts& facts) : output_(std::move(output)) {
    const std::string made = zenta::date_text(facts.made);
    line(facts.new_since ? "New files since " + facts.new_since_text + " as of " + made
                         : "All files as of " + made);
}

void TextList::line(std::string_view text) {
    const std::size_t end = text.find_last_not_of(' ');
    // Text that is empty or all blanks has no last character to keep and leaves a bare CR LF.
    output_.write(text.substr(0, end == std::string_view::npos ? 0 : end + 1));
    output_.write("\r\n");
}

void TextList::heading(int section, std::string_view title) {
    line("");
    line(zenta::listing_heading(section, without_control_bytes(title)));
    line(rule());
}

void TextList::section(const ListedSection& section) {
    heading(section.section, section.title);
    line(labels());
    line(rule());
    for (const ListedEntry& entry : section.entries) line(entry_line(entry));
    line("");
    line(files_and_bytes(totals_of(section)));
    // Counted only here, so the total's "in N sections" leaves out the sections passed to missing.
    ++sections_;
}

void TextList::missing(const MissingSection& section) {
    heading(section.section, section.title);
    line(std::string("Section ") + section.letter() +
         " cannot be read: " + without_control_bytes(section.catalogue) + ": " + section.reason);
    missing_.push_back(section.letter());
}

void TextList::end(const Totals& totals) {
    line("");
    line(rule());
    line("Total: " + files_and_bytes(totals) + " in " + std::to_string(sections_) +
         (sections_ == 1 ? " section" : " sections"));
    if (!missing_.empty()) {
        std::string named = "Not listed, cannot be read: section";
        if (missing_.size() > 1) named += 's';
        for (std::size_t k = 0; k < missing_.size(); ++k) {
            // With A and C missing, the line ends "sections A, C".
            named += (k == 0 ? " " : ", ") + std::string(1, missing_[k]);
        }
        line(named);
    }
}

}  // namespace arealist
