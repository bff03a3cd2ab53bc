// One output of an arealist run, written as the board is read.
//
// The run reads the selected sections one at a time, in letter order, and
// hands each to every output as soon as it is read, so no output needs more
// than one section in memory and each is written as it is produced. An
// output learns first what the run lists (`ListFacts`: when, which sections,
// since when), then gets each section, or (with --partial) a section that
// cannot be read with the reason; `end` gives the totals of what was listed.
// Its files are host outputs beside their targets until the run puts them in
// place, all together, at its end; an output the run drops leaves every
// target as it was.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "arealist/section_list.h"
#include "arealist/totals.h"
#include "arealist/upload_date.h"
#include "board/host_output.h"
#include "os/clock.h"

namespace arealist {

// A selected section as ZENTACFG.INI names it, before it is read.
struct SectionHeading {
    int section = 0;
    std::string title;
    char letter() const { return zenta::section_letter(section); }
};

struct ListFacts {
    zenta::host::LocalTime made;           // the run's time
    std::optional<UploadDate> new_since;   // entries uploaded on or after; none for all
    std::string new_since_text;            // that date as the lists show it
    std::vector<SectionHeading> selected;  // in letter order
    std::string title;                     // --title, empty when not given
    std::string base_url;                  // --base-url, empty when not given
    std::string home;                      // the board's home, a host path
};

// A selected section that cannot be read, and why.
struct MissingSection {
    int section = 0;
    std::string title;
    std::string catalogue;  // the DOS path that failed
    std::string reason;     // "path not found (76)"
    char letter() const { return zenta::section_letter(section); }
};

class ListWriter {
public:
    virtual ~ListWriter() = default;
    virtual void section(const ListedSection& section) = 0;
    virtual void missing(const MissingSection& section) = 0;
    virtual void end(const Totals& totals) = 0;
    // Its files, to be put in place (or counted) at the run's end.
    virtual std::vector<zenta::HostOutput*> outputs() = 0;
    // The file being written, for a failure's line.
    virtual std::string where() const = 0;
    // Once every one of its files is in place: what an output does after
    // (removing files it no longer has). False when that failed, which it
    // has said on standard error.
    virtual bool placed() { return true; }
    // True when its later files lean on its earlier ones (an index on the
    // pages it links): a file that cannot be put in place stops the rest.
    virtual bool ordered() const { return false; }
};

}  // namespace arealist
