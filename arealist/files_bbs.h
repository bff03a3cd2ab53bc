// The sections as FILES.BBS files, in the form BBS file areas read: one file
// per section, named by its letter, in the directory given (DIR/A.BBS,
// DIR/B.BBS, ...), which a sysop copies beside the section's files as
// FILES.BBS. Code page 437 bytes, CR LF lines of at most 78 characters, no
// control byte (bytes 0 to 31 and 127 are blanks). An entry whose name such
// readers cannot take (empty, a blank inside, more than 12 characters) is
// left out, with a line on standard error. A section that cannot be read
// (--partial) gets no file: its old one stays.
#pragma once

#include <string>
#include <vector>

#include "arealist/list_writer.h"
#include "screen/diagnostics.h"

namespace arealist {

enum class FilesBbsStyle { Common, Dir };

// The common form (the default): the name in columns 1-12, blanks to column
// 14, the description from column 15 (with `counts`, --files-bbs-counts, the
// download count as "[n]" and a blank first). The DIR-list form
// (`--files-bbs-style dir`) also shows the size, right-aligned ending in
// column 21, and the upload date in columns 24-31, with the description from
// column 34; a size too wide for its column gets one blank before it, never
// touching the name. A size that is not a number, or a date other than a
// real MM-DD-YY, is left blank. A description longer than its line goes on
// in continuation lines: blanks to column 31, "| " and the rest from column
// 34, broken after a word (a word longer than a line is cut); its blanks at
// either end are left out.
struct FilesBbsForm {
    FilesBbsStyle style = FilesBbsStyle::Common;
    bool counts = false;
};

// The lines of one entry (without line ends), or the reason its name is
// left out.
struct FilesBbsLines {
    std::vector<std::string> lines;
    std::string left_out;  // why, when not empty
};
FilesBbsLines files_bbs_lines(const ListedEntry& entry, const FilesBbsForm& form);

class FilesBbs final : public ListWriter {
public:
    // `paths` holds the host path of each section's file (index 1 to 26),
    // checked where an output may go.
    FilesBbs(zenta::host::FileSystem& fs, std::vector<std::string> paths,
             zenta::HostOutput::Mode mode, FilesBbsForm form,
             zenta::host::Diagnostics& diagnostics);
    void section(const ListedSection& section) override;
    void missing(const MissingSection&) override {}
    void end(const Totals&) override {}
    std::vector<zenta::HostOutput*> outputs() override;
    std::string where() const override { return where_; }

private:
    zenta::host::FileSystem& fs_;
    std::vector<std::string> paths_;
    zenta::HostOutput::Mode mode_;
    FilesBbsForm form_;
    zenta::host::Diagnostics& diagnostics_;
    std::vector<zenta::HostOutput> files_;
    std::string where_;
};

}  // namespace arealist
