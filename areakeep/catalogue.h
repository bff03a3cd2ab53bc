// A section's transfer catalogue XFERFILE.DAT and its load. The catalogue is
// a line-record file of 256-byte records, one entry of eight CR LF lines
// each. A `file_name` of exactly one blank is the deleted marker.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "areakeep/board_config.h"
#include "areakeep/live_board.h"
#include "areakeep/section_changes.h"
#include "board/catalogue_record.h"
#include "os/file_system.h"

namespace areakeep {

struct RunData;

inline constexpr int kRecordLength = zenta::kCatalogueRecordLength;
using zenta::kDeletedMarker;

// An entry's eight lines, kept in the entry itself as the record holds them,
// each after the one before and a CR LF, with where each one ends: no
// allocation per entry, and the lines of an entry lie together (a large table
// is walked in name order when it is written). A load's lines lie so in the
// record they were read from and come in with one copy, and an entry goes out
// as one text (`record_text`); per line, the copies cost 6.4 % of the run's
// instructions (300.3 M -> 319.5 M). The lines a load reads are parts of one
// record of kRecordLength bytes, and a refreshed size adds at most ten
// digits, so kTextBytes of line text hold every entry a load makes; a change
// that would not fit raises 50, as an entry too long to be written does.
//
// Measured (bench/README.md, row `CatalogueEntry`): with eight std::strings
// an entry, areakeep /ALL/1/2/3 takes 8.1 % longer at 26 x 2000 and 7.0 % at
// 26 x 32,767.
class CatalogueEntry {
public:
    using Line = zenta::CatalogueLine;
    using enum zenta::CatalogueLine;
    static constexpr std::size_t kLines = zenta::kCatalogueLines;
    // The most bytes the eight lines together may hold.
    static constexpr std::size_t kTextBytes = 272;

    CatalogueEntry() = default;
    // The eight lines in record order.
    explicit CatalogueEntry(const std::array<std::string_view, kLines>& lines);

    std::string_view line(std::size_t k) const {
        const std::size_t begin = k == 0 ? 0 : ends_[k - 1] + kBreak.size();
        return {text_ + begin, static_cast<std::size_t>(ends_[k] - begin)};
    }
    std::string_view file_name() const { return line(kFileName); }
    std::string_view file_size() const { return line(kFileSize); }
    std::string_view upload_date() const { return line(kUploadDate); }
    std::string_view download_count() const { return line(kDownloadCount); }
    std::string_view description() const { return line(kDescription); }
    // Bytes of the eight lines together.
    std::size_t text_bytes() const { return ends_[kLines - 1] - kBreaks; }
    // The eight lines as a record holds them, a CR LF after each but the last.
    std::string_view record_text() const { return {text_, ends_[kLines - 1]}; }

    bool is_deleted() const { return file_name() == kDeletedMarker; }

    // Line k becomes `text`; the others stay as they are. `text` must not
    // lie in this entry.
    void set_line(std::size_t k, std::string_view text);
    // All eight at once (none of them in this entry).
    void set_lines(const std::array<std::string_view, kLines>& lines);

    // The lines of `other` (its copy, without the bytes it does not use).
    void assign(const CatalogueEntry& other);

private:
    static constexpr std::string_view kBreak = "\r\n";
    static constexpr std::size_t kBreaks = (kLines - 1) * kBreak.size();

    // Eight empty lines: seven line breaks.
    std::array<std::uint16_t, kLines> ends_{0, 2, 4, 6, 8, 10, 12, 14};
    char text_[kTextBytes + kBreaks]{'\r', '\n', '\r', '\n', '\r', '\n', '\r',
                                     '\n', '\r', '\n', '\r', '\n', '\r', '\n'};
};

// One table for the whole run: each section refills it from the first
// entry, and entries from `entry_count` on are left over from earlier loads.
struct CatalogueTable {
    std::vector<CatalogueEntry> entries;
    std::size_t entry_count = 0;

    CatalogueEntry& slot(std::size_t index) {
        if (index >= entries.size()) entries.resize(index + 1);
        return entries[index];
    }
};

using zenta::catalogue_location;
using zenta::CatalogueLocation;

// A listed file's length as its size line holds it: number_string with
// double precision, the sign place left out.
std::string length_text(std::int32_t length);

// False for a name that is no plain file name of the section's directory
// (empty, "." or "..", a "\" or "/", a drive colon, a NUL byte).
bool is_plain_file_name(std::string_view name);

// What the load leaves for the rewrite. A catalogue that could not be
// opened, or one whose reading passed over a failure, is not read whole and
// must not be written over. `changes` holds what the load found to drop or
// refresh (its record count, deleted records, missing files, sizes).
struct SectionLoad {
    CatalogueLocation location;
    bool catalogue_read = false;
    std::optional<zenta::Failure> failure;  // the first skipped one, when it was not
    std::string_view what_failed;           // what went wrong, in the operator's words
    // A FIFO, socket or device at the catalogue's name, or a symlink that
    // points nowhere: never taken for a missing catalogue.
    bool not_a_file = false;
    SectionChanges changes;
    // The catalogue as it was opened, held from then on: the rewrite
    // replaces only that file, never one the board changed meanwhile (an
    // upload it added).
    zenta::HeldFile held;
    // The catalogue held open as read, for the watch once it is replaced
    // (none in a dry run or with no settle time).
    CatalogueBaseline baseline;
    // Bytes after the last whole record; with `being_written` the load
    // stopped there, for a later try to read the catalogue once it is whole.
    int torn_bytes = 0;
    bool being_written = false;
};

// Reads the records in file order into the run's `CatalogueTable` (which
// holds as many entries as the catalogue has), leaves deleted records out,
// prints a dot for every tenth record of the run, and with "/2" or "/3"
// refreshes each size from the listed file (dropping the entry under "/3"
// when the file is not there: missing, or a name no file of the section can
// have; one that is there but cannot be opened keeps its entry unchanged).
// No listed file of a CD-ROM section is opened, nor a name that could reach
// outside the section's directory. Each read is a step of the error trap.
// The catalogue is opened as a Record file, which creates a missing one; a
// dry run creates nothing: it opens an existing catalogue for reading only
// and takes a missing one as the empty catalogue a real run would create.
SectionLoad load_section(RunData& run);

}  // namespace areakeep
