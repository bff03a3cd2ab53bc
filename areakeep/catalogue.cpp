#include "areakeep/catalogue.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <string>

#include "areakeep/run_data.h"
#include "board/catalogue_reader.h"
#include "screen/diagnostics.h"
#include "text/text_forms.h"

namespace areakeep {

using zenta::ErrorCode;
using zenta::OpenMode;

std::string length_text(std::int32_t length) {
    // A whole number below 2^31 has no exponent or fraction at double
    // precision: its digits are std::to_string's.
    if (length >= 0) return std::to_string(length);
    return zenta::number_string(static_cast<double>(length), zenta::kDoubleDigits).substr(1);
}

bool is_plain_file_name(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    // One pass over the name (find_first_of looks up the set once per byte).
    return std::none_of(name.begin(), name.end(),
                        [](char c) { return c == '\\' || c == '/' || c == ':' || c == '\0'; });
}

CatalogueEntry::CatalogueEntry(const std::array<std::string_view, kLines>& lines) {
    set_lines(lines);
}

void CatalogueEntry::set_lines(const std::array<std::string_view, kLines>& lines) {
    // Where each line ends here, and whether the lines lie one after another
    // with a CR LF between them, as lines read from one record do: then they
    // come in with one copy. One pass over the lines finds both.
    // (An end beyond what an entry holds does not fit its 16 bits; such
    // lines are refused before any end is used.)
    std::array<std::uint16_t, kLines> ends;
    bool in_record = true;
    std::size_t end = lines[0].size();
    ends[0] = static_cast<std::uint16_t>(end);
    for (std::size_t k = 1; k < kLines; ++k) {
        const char* const after = lines[k - 1].data() + lines[k - 1].size();
        in_record = in_record && lines[k].data() == after + kBreak.size() &&
                    std::string_view(after, kBreak.size()) == kBreak;
        end += kBreak.size() + lines[k].size();
        ends[k] = static_cast<std::uint16_t>(end);
    }
    if (end - kBreaks > kTextBytes) zenta::raise(ErrorCode::RecordOverflow);
    if (in_record) {
        std::memcpy(text_, lines[0].data(), end);
    } else {
        for (std::size_t k = 0; k < kLines; ++k) {
            const std::size_t begin = ends[k] - lines[k].size();
            if (k > 0) std::memcpy(text_ + begin - kBreak.size(), kBreak.data(), kBreak.size());
            std::memcpy(text_ + begin, lines[k].data(), lines[k].size());
        }
    }
    ends_ = ends;
}

void CatalogueEntry::set_line(std::size_t k, std::string_view text) {
    const std::size_t begin = k == 0 ? 0 : ends_[k - 1] + kBreak.size();
    const std::size_t old_end = ends_[k];
    const std::size_t total = ends_[kLines - 1];
    if (text_bytes() - (old_end - begin) + text.size() > kTextBytes) {
        zenta::raise(ErrorCode::RecordOverflow);
    }
    std::memmove(text_ + begin + text.size(), text_ + old_end, total - old_end);
    std::memcpy(text_ + begin, text.data(), text.size());
    const std::ptrdiff_t moved =
        static_cast<std::ptrdiff_t>(text.size()) - static_cast<std::ptrdiff_t>(old_end - begin);
    for (std::size_t j = k; j < kLines; ++j) {
        ends_[j] = static_cast<std::uint16_t>(ends_[j] + moved);
    }
}

void CatalogueEntry::assign(const CatalogueEntry& other) {
    ends_ = other.ends_;
    std::memcpy(text_, other.text_, other.ends_[kLines - 1]);
}

namespace {

// Failures that say a listed file is not in the section: missing, its
// directory missing, or a name no file of the section can have.
bool is_not_there(const zenta::Failure& failure) {
    return zenta::is_missing(failure.code) || failure == ErrorCode::BadFileName;
}

// Whether a listed name whose open failed with `failure` holds no regular
// file: a directory, FIFO, socket or device there is no listed file, so it
// counts as one that is not there. Told by the kind of the entry, since a
// regular file that is refused fails with the same code and keeps its entry.
bool names_no_file(RunData& run, const std::string& path, const zenta::Failure& failure) {
    if (failure != ErrorCode::PathFileAccess) return false;
    zenta::host::EntryKind kind = zenta::host::EntryKind::File;
    run.trap.step([&] { kind = run.files.version(path).kind; });
    return kind == zenta::host::EntryKind::Directory || kind == zenta::host::EntryKind::Other;
}

// Refreshes `file_size` of `entry` (the one being loaded into table slot
// `slot`) from the listed file; false when the entry is to be dropped. The
// file is opened to take its length and closed again at once.
bool check_size(RunData& run, const CatalogueLocation& where, std::size_t slot,
                CatalogueEntry& entry, SectionChanges& changes, std::string& path) {
    ErrorTrap& trap = run.trap;
    zenta::DataFiles& files = run.files;
    trap.clear_last_error();
    std::optional<std::int32_t> length;
    const bool asked = trap.step([&] {
        // Names come from callers' uploads: one that could point elsewhere
        // counts as a file that is not there.
        if (!is_plain_file_name(entry.file_name())) zenta::raise(ErrorCode::BadFileName);
        where.file_path(entry.file_name(), path);
        length = files.input_length(path);
    });
    // Not there: the open's 53, which the trap decides as a thrown one.
    if (asked && !length) {
        trap.failed(zenta::Failure{ErrorCode::FileNotFound, path, files.input_host_path()});
    }
    if (const std::optional<zenta::Failure>& why = trap.last_error()) {
        // Only a file that is not there loses its entry. One that is there
        // but cannot be opened now (refused, locked by another node) keeps
        // it as it was, as under "/2": its description and counts would
        // otherwise be gone for good once the backup is replaced too.
        if (!run.options.drop_missing) return true;
        if (!is_not_there(*why) && !names_no_file(run, path, *why)) return true;
        changes.missing_files.push_back({std::string(entry.file_name()), *why});
        return false;
    }
    trap.step([&] {
        const std::string size = length_text(*length);
        // Most sizes are as listed: their entry stays as it is.
        if (size == entry.file_size()) return;
        changes.size_changes.push_back({slot, std::string(entry.file_name()),
                                        std::string(entry.file_size()), std::string(size)});
        entry.set_line(CatalogueEntry::kFileSize, size);
    });
    return true;
}

void count_progress(RunData& run) {
    if (++run.progress_count == 10) {
        run.console.print_text(".");
        run.progress_count = 0;
    }
}

enum class Opened { Catalogue, Missing, Failed };

// Opens the catalogue on the main handle. A real run opens it as a Record
// file (created empty when missing); a dry run only reads, and a catalogue
// that is missing where its directory exists is the empty one a real run
// would have created.
// The catalogue's version is taken before the open, so a change the board
// makes while it is read shows at the rewrite; one the open itself created
// is taken after it.
Opened open_catalogue(RunData& run, const CatalogueLocation& where, zenta::HeldFile& held,
                      CatalogueBaseline& baseline) {
    ErrorTrap& trap = run.trap;
    zenta::DataFiles& files = run.files;
    const std::string path = where.catalogue_path();
    trap.clear_last_error();
    const bool opened =
        run.dry_run ? trap.step([&] {
            // Held as a real run holds it, so a symlink that points nowhere
            // fails here too instead of passing for a missing catalogue.
            held = files.hold(path);
            files.open_for_reading(path, kMainHandle, kRecordLength);
        })
                    : trap.step([&] {
                          held = files.hold(path);
                          files.open_file(path, kMainHandle, OpenMode::Record, kRecordLength);
                          if (held.seen.kind == zenta::host::EntryKind::Missing) {
                              held = files.hold(path);
                          }
                          // The file as read, held for the watch once it is
                          // replaced: the board may still write to it then.
                          if (run.settle.count() > 0) {
                              baseline.held = files.fs().open(
                                  files.file(kMainHandle).host_path,
                                  {zenta::host::Access::Read, zenta::host::Creation::MustExist});
                          }
                      });
    if (opened) return Opened::Catalogue;
    const bool missing = run.dry_run && trap.last_error() == ErrorCode::FileNotFound;
    return missing ? Opened::Missing : Opened::Failed;
}

// The line on standard error for a catalogue whose end stayed partial.
void tell_torn_end(RunData& run, const CatalogueLocation& where, std::int32_t length,
                   std::int16_t records) {
    const std::int32_t torn = length % kRecordLength;
    const bool read = static_cast<std::int32_t>(records) * kRecordLength > length;
    run.diagnostics.say("section " + std::string(1, zenta::section_letter(run.current_section)) +
                        ": " + zenta::host::shown(where.catalogue_path()) + " ends in " +
                        std::to_string(torn) + " bytes of a partial record (bytes " +
                        std::to_string(length - torn + 1) + " to " + std::to_string(length) +
                        "): " + (read ? "read as a record" : "left out"));
}

}  // namespace

SectionLoad load_section(RunData& run) {
    ErrorTrap& trap = run.trap;
    zenta::DataFiles& files = run.files;
    SectionLoad load;
    load.location = catalogue_location(run.config, run.current_section);
    const bool check_sizes =
        !load.location.is_cdrom_section && (run.options.fix_sizes || run.options.drop_missing);

    const Opened opened = open_catalogue(run, load.location, load.held, load.baseline);
    if (opened == Opened::Failed) {
        load.failure = trap.last_error();
        load.what_failed = "XFERFILE.DAT could not be opened";
        // What is at the name when it is no file to open, said as what it is.
        trap.step([&] {
            const std::string host_path = files.paths().to_host(load.location.catalogue_path());
            const zenta::host::EntryInfo at =
                files.fs().entry_in(*files.fs().open_dir(zenta::host::parent_of(host_path)),
                                    zenta::host::name_of(host_path));
            if (at.kind == zenta::host::EntryKind::Other) {
                load.what_failed = "XFERFILE.DAT is not a regular file";
                load.not_a_file = true;
            } else if (at.kind == zenta::host::EntryKind::Symlink &&
                       at.owner != files.fs().stat(zenta::host::parent_of(host_path)).owner) {
                load.what_failed = "XFERFILE.DAT is a symlink of another user than the directory's";
                load.not_a_file = true;
            } else if (at.kind == zenta::host::EntryKind::Symlink &&
                       files.fs().stat(host_path).kind == zenta::host::EntryKind::Missing) {
                load.what_failed = "XFERFILE.DAT is a symlink that points nowhere";
                load.not_a_file = true;
            }
        });
    }
    load.changes.catalogue_missing = opened == Opened::Missing;
    // A read passed over leaves the table short or wrong; remember the first.
    const auto reading = [&](auto&& body) {
        if (!trap.step(body) && !load.failure) {
            load.failure = trap.last_error();
            load.what_failed = "XFERFILE.DAT could not be read";
        }
    };

    zenta::CatalogueReader reader(files, kMainHandle);
    std::int16_t records = 0;
    if (opened == Opened::Catalogue) reading([&] { records = reader.record_count(); });
    // A length that is no whole number of records: the board is appending
    // one. Read again on a later try; on the last, read as it stands.
    std::int32_t length = 0;
    if (opened == Opened::Catalogue) reading([&] { length = files.file_length(kMainHandle); });
    load.torn_bytes = static_cast<int>(length % kRecordLength);
    if (load.torn_bytes != 0 && !load.failure) {
        if (!run.last_try) {
            load.being_written = true;
            trap.step([&] { files.close_file(kMainHandle); });
            return load;
        }
        tell_torn_end(run, load.location, length, records);
    }
    load.changes.old_records = records;
    CatalogueBaseline* const baseline = load.baseline.held ? &load.baseline : nullptr;
    if (baseline) baseline->records = records;

    // Room for every record at once: a table grown one entry at a time would
    // hold one and a half times the largest catalogue while it moves.
    if (records > 0) run.table.entries.reserve(static_cast<std::size_t>(records));
    std::size_t next = 0;
    std::string listed_path;
    // Each record's lines are taken as views of the record buffer and
    // copied into their slot at once. A line whose read was passed over
    // keeps what the slot held, as a read into the slot itself would have
    // left it; such lines are taken from `held`, a copy of the slot, since
    // set_lines takes no line of the entry it fills.
    CatalogueEntry held;
    zenta::CatalogueLines lines;
    for (int k = 1; k <= records; ++k) {
        reading([&] { reader.read_record(); });
        CatalogueEntry& entry = run.table.slot(next);
        std::size_t lines_read = 0;
        reading([&] {
            lines[0] = reader.name_line();
            lines_read = 1;
        });
        const bool name_read = lines_read == 1;
        if (!name_read) lines[0] = entry.file_name();
        lines_read = 1;
        count_progress(run);
        if (zenta::is_deleted_name(lines[0])) {
            // Only the name was read into the slot.
            reading([&] { entry.set_line(CatalogueEntry::kFileName, kDeletedMarker); });
            ++load.changes.deleted_records;
            if (baseline) baseline->add_count({});
            continue;
        }
        // The other seven in one step: the first that fails stops them, and
        // the trap takes its code as from a read of its own (a skipped code
        // would be the same for every line after it).
        reading([&] { reader.other_lines(lines, lines_read); });
        if (!name_read || lines_read < CatalogueEntry::kLines) {
            held.assign(entry);
            if (!name_read) lines[0] = held.file_name();
            for (std::size_t line = lines_read; line < CatalogueEntry::kLines; ++line) {
                lines[line] = held.line(line);
            }
        }
        if (baseline) baseline->add_count(lines[CatalogueEntry::kDownloadCount]);
        reading([&] { entry.set_lines(lines); });
        const bool kept =
            !check_sizes || check_size(run, load.location, next, entry, load.changes, listed_path);
        if (kept) ++next;
    }
    trap.step([&] { files.close_file(kMainHandle); });
    run.table.entry_count = next;
    load.catalogue_read = !load.failure;
    return load;
}

}  // namespace areakeep
