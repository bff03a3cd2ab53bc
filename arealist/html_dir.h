// The board's file areas as pages in one directory (--html-dir DIR), each
// section written as it is read: DIR/index.html and each section's pages,
// DIR/A.html, DIR/A-2.html, ..., every page in the board's look
// (html_page.h). Every file is a host output put in place as every output is,
// the pages first and the index last, so the index never links to a page not
// yet in place.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "arealist/list_writer.h"
#include "board/output_target.h"
#include "screen/diagnostics.h"

namespace arealist {

inline constexpr std::size_t kDefaultPageSize = 500;

// "index.html", or a section page: a letter A-Z, then "-N" with N from 2
// without a leading zero, then ".html".
bool own_page_name(std::string_view name);
// The name of page `page` (from 1) of the section.
std::string page_name(char letter, std::size_t page);

// The pages directory and where each of the program's own files in it now
// leads (name -> host path replaced; a followed link leads elsewhere).
struct PageFiles {
    std::string dir;
    std::map<std::string, std::string> existing;
};

// The checks of the output rule for the files the pages directory holds
// now (each own-form name and index.html, as a file option's value), or the
// line that refuses the run. `dir` is the checked directory's host path.
std::optional<std::string> check_page_files(zenta::host::FileSystem& fs, std::string_view option,
                                            std::string_view value, const std::string& dir,
                                            zenta::Symlinks links, PageFiles& files);

// DIR/index.html lists the sections (letter and title linked to their first
// page, files, bytes, pages; a section that cannot be read, with --partial,
// says why) and the newest uploads of the run (the ten latest upload dates,
// each linked to the page that holds it). Each section has pages of at most
// `page_size` entries, each with the index, the previous and the next page
// linked above and below its table; a section of no entries has its one
// page. Once all are in place, the pages of an earlier, longer run are
// removed: only names of the program's own form (`own_page_name`) that this
// run did not write, never one of a section that could not be read (its
// pages stay, as its FILES.BBS does). A dry run says what it would remove.
class HtmlDir final : public ListWriter {
public:
    HtmlDir(zenta::host::FileSystem& fs, PageFiles files, zenta::HostOutput::Mode mode,
            std::size_t page_size, const ListFacts& facts, zenta::host::Diagnostics& diagnostics);
    void section(const ListedSection& section) override;
    void missing(const MissingSection& section) override;
    void end(const Totals& totals) override;
    std::vector<zenta::HostOutput*> outputs() override;
    std::string where() const override { return where_; }
    bool placed() override;
    bool ordered() const override { return true; }

private:
    struct Newest {
        UploadDate date;
        char letter = 'A';
        int number = 0;
        ListedEntry entry;
        std::string page;
    };
    struct Row {
        char letter = 'A';
        std::string title;
        Totals totals;
        std::size_t pages = 0;
        std::string missing;  // why it cannot be read, when it cannot
    };
    zenta::HostOutput open(const std::string& name);
    void keep_if_newest(const ListedEntry& entry, char letter, const std::string& page);

    zenta::host::FileSystem& fs_;
    PageFiles files_;
    zenta::HostOutput::Mode mode_;
    std::size_t page_size_;
    ListFacts facts_;
    zenta::host::Diagnostics& diagnostics_;
    std::vector<zenta::HostOutput> pages_;
    std::optional<zenta::HostOutput> index_;
    std::vector<std::string> written_;
    std::vector<char> unread_;
    std::vector<Row> rows_;
    std::vector<Newest> newest_;
    std::string where_;
};

}  // namespace arealist
