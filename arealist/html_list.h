// The listing as one self-contained UTF-8 web page (--html): no outside
// resource, written section by section as the board is read.
//
// A table of contents links to one table per selected section (the columns
// of the screen listing: number, file name, bytes, upload date, downloads,
// description; html_page.h), each with its files and bytes under it; then
// the grand total and the date the page was made. Every byte from the board
// shows as the transcript shows it and is escaped, so a name or description
// is always text. A section that cannot be read (--partial) keeps its place
// with a paragraph of class "missing" naming its catalogue and the reason.
#pragma once

#include "arealist/list_writer.h"

namespace arealist {

class HtmlList final : public ListWriter {
public:
    HtmlList(zenta::HostOutput output, const ListFacts& facts);
    void section(const ListedSection& section) override;
    void missing(const MissingSection& section) override;
    void end(const Totals& totals) override;
    std::vector<zenta::HostOutput*> outputs() override { return {&output_}; }
    std::string where() const override { return output_.path(); }

private:
    zenta::HostOutput output_;
    ListFacts facts_;
    std::size_t sections_ = 0;
};

}  // namespace arealist
