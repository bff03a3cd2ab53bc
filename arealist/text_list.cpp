#include "arealist/text_list.h"

#include "board/listing_columns.h"
#include "screen/console.h"

namespace arealist {

namespace {

class CrlfText {
public:
    void line(std::string_view text) {
        const std::size_t end = text.find_last_not_of(' ');
        text_ += text.substr(0, end == std::string_view::npos ? 0 : end + 1);
        text_ += "\r\n";
    }
    std::string take() { return std::move(text_); }

private:
    std::string text_;
};

}  // namespace

std::string files_and_bytes(const Totals& totals) {
    return std::to_string(totals.files) + (totals.files == 1 ? " file, " : " files, ") +
           std::to_string(totals.bytes) + (totals.bytes == 1 ? " byte" : " bytes");
}

std::string all_files_text(const Listing& listing) {
    const std::string rule = zenta::double_rule(static_cast<int>(zenta::kListingWidth));
    CrlfText out;
    out.line(listing.new_since.empty()
                 ? "All files as of " + listing.made
                 : "New files since " + listing.new_since + " as of " + listing.made);
    for (const ListedSection& section : listing.sections) {
        out.line("");
        out.line(zenta::listing_heading(section.section, section.title));
        out.line(rule);
        out.line(zenta::listing_labels());
        out.line(rule);
        for (const ListedEntry& entry : section.entries) {
            zenta::WholeLine line;
            zenta::compose_listing_line(line, entry.number, entry.listing_fields());
            out.line(line.text());
        }
        out.line("");
        out.line(files_and_bytes(totals_of(section)));
    }
    out.line("");
    out.line(rule);
    const std::size_t count = listing.sections.size();
    out.line("Total: " + files_and_bytes(totals_of(listing.sections)) + " in " +
             std::to_string(count) + (count == 1 ? " section" : " sections"));
    return out.take();
}

}  // namespace arealist
