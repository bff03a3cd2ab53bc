// The listing as one JSON document for other programs: format 2, whose
// contract is the JSON Schema shipped beside it
// (docs/arealist-list.schema.json).
//
// {"format": 2, "made": "2027-01-04T01:50:10+01:00", "new_since":
//  "YYYY-MM-DD" or null, "sections": [{"letter", "title", "directory",
//  "catalogue", "cdrom", "entries": [...], "files", "bytes"}], "missing":
//  [{"letter", "title", "catalogue", "reason"}], "files", "bytes"}
// written in that order, section by section as the board is read, so the
// counts come after what they count. Totals ("bytes") are exact: a number,
// and "bytes_decimal" as a string past 2^53.
#pragma once

#include <string>
#include <string_view>

#include "arealist/list_writer.h"

namespace arealist {

class JsonList final : public ListWriter {
public:
    JsonList(zenta::HostOutput output, const ListFacts& facts, bool raw);
    void section(const ListedSection& section) override;
    void missing(const MissingSection& section) override;
    void end(const Totals& totals) override;
    std::vector<zenta::HostOutput*> outputs() override { return {&output_}; }
    std::string where() const override { return output_.path(); }

    // One entry as its JSON object, on one line: {"number", "name", "size",
    // "date", "downloads", "description"} and, with `raw` (--raw), "line4",
    // "line7" and "line8" (line 4 usually holds the uploader's name, so it is
    // not published unless asked for). Each field is an object: "text", the
    // line as Unicode (the standard CP437 table; bytes 0 to 31 and 127 as
    // U+FFFD), and "bytes", its exact bytes in base64, so every byte of every
    // entry can be told back. "size" and "downloads" add "value", the number
    // where the line is one (else null) and "decimal", the same as a string,
    // where it is past 2^53; "date" adds "iso", YYYY-MM-DD where the line is
    // a real MM-DD-YY date (80-99 as 19xx, 00-79 as 20xx), else null.
    static std::string entry_json(const ListedEntry& entry, bool raw);

private:
    zenta::HostOutput output_;
    bool raw_;
    std::size_t sections_ = 0;
    std::string missing_;  // the "missing" array's members, written at the end
};

}  // namespace arealist
