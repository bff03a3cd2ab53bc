#include "areakeep/rewrite.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

#include "areakeep/backups.h"
#include "areakeep/listing.h"
#include "areakeep/run_data.h"
#include "areakeep/screens.h"
#include "os/process_context.h"

namespace areakeep {

using zenta::ErrorCode;
using zenta::OpenMode;

std::vector<std::size_t> write_order(const CatalogueTable& table,
                                     const std::vector<std::size_t>& by_name, bool sort_catalogue) {
    // Duplicate removal has left every live name once, so any correct sort
    // of the live entries by name gives the one order the board's gap sort
    // gives; deleted-marker entries are not written, so where the gap sort
    // would have moved them does not matter.
    std::vector<std::size_t> order;
    const auto add_live = [&](std::size_t i) {
        if (!table.entries[i].is_deleted()) order.push_back(i);
    };
    if (sort_catalogue) {
        order.reserve(by_name.size());
        std::for_each(by_name.begin(), by_name.end(), add_live);
    } else {
        order.reserve(table.entry_count);
        for (std::size_t i = 0; i < table.entry_count; ++i) add_live(i);
    }
    return order;
}

bool fits_record(const CatalogueEntry& entry) {
    // Each line with its CR LF.
    return entry.text_bytes() + 2 * CatalogueEntry::kLines <=
           static_cast<std::size_t>(kRecordLength);
}

namespace {

// Writes one section's new catalogue beside the old one and puts it in
// place; any failure the trap passes over leaves the section as it was.
class SectionWriter {
public:
    SectionWriter(RunData& run, const SectionLoad& load)
        : run_(run), trap_(run.trap), files_(run.files), load_(load), where_(load.location) {}

    SectionWrite write(const std::vector<std::size_t>& order) {
        if (!load_.catalogue_read) {
            report_unread();
        } else if (run_.dry_run) {
            list_only(order);
        } else {
            replace(order);
        }
        return outcome_;
    }

private:
    void replace(const std::vector<std::size_t>& order) {
        if (!step([&] {
                catalogue_ = files_.open_replacement(where_.catalogue_path(), kMainHandle,
                                                     OpenMode::Record, kRecordLength);
            })) {
            return leave_unchanged("new XFERFILE.DAT could not be made", *trap_.last_error());
        }
        catalogue_.only_over(load_.held);
        catalogue_.keep_old_as(where_.backup_path());
        if (write_records(order) && put_in_place()) outcome_.replaced = true;
    }

    // What a real run would write, listed as it would list it.
    void list_only(const std::vector<std::size_t>& order) {
        for (const std::size_t index : order) {
            print_listing_line(run_.console, static_cast<int>(++outcome_.records),
                               run_.table.entries[index]);
        }
        outcome_.replaced = true;
    }

    // Nothing may be written over a catalogue that was not read whole; one
    // whose directory is missing is simply absent. When even that cannot be
    // told, it counts as there.
    void report_unread() {
        bool there = true;
        trap_.step([&] { there = files_.exists(where_.catalogue_path()); });
        if (there || load_.not_a_file) return leave_unchanged(load_.what_failed, *load_.failure);
        // Passed over by the trap, and told. A section whose directory is
        // missing cannot be reached at all: the run does not end as if all
        // was done.
        zenta::Failure told = *load_.failure;
        if (told == ErrorCode::PathNotFound && told.cause.empty()) {
            told.cause =
                zenta::unreached_section_cause(run_.config, run_.current_section, run_.config_start,
                                               files_.paths(), told.host_path);
        }
        trap_.tell(section_doing(run_.current_section), told);
        if (*load_.failure == ErrorCode::PathNotFound) run_.section_failed = true;
    }

    // Each listing line follows its record.
    bool write_records(const std::vector<std::size_t>& order) {
        int record_number = 0;
        for (const std::size_t index : order) {
            const CatalogueEntry& entry = run_.table.entries[index];
            // The eight lines with their CR LFs as one text, in one call
            // (fits_record saw to it that the record has room for them).
            const std::array<std::string_view, 1> text{entry.record_text()};
            if (!step([&] { files_.write_lines(kMainHandle, text); })) {
                return discard("new XFERFILE.DAT could not be written");
            }
            ++record_number;
            if (!step([&] { files_.write_record(kMainHandle, record_number); })) {
                return discard("new XFERFILE.DAT could not be written");
            }
            outcome_.records = static_cast<std::size_t>(record_number);
            print_listing_line(run_.console, record_number, entry);
        }
        return true;
    }

    // The keep checks that the catalogue is still the one read, then makes
    // the old catalogue XFERFILE.BAK and puts the new one in its place;
    // then the directory is synced, which makes both names durable. Nothing
    // of the section, the backup neither, is touched when the board has
    // changed the catalogue since it was read.
    bool put_in_place() {
        // What is at the backup's name is looked at first, and changed only
        // with the catalogue.
        if (!step([&] { files_.check_backup_name(where_.backup_path()); })) {
            return discard("XFERFILE.BAK could not be replaced");
        }
        zenta::Kept kept = zenta::Kept::InPlace;
        if (!step([&] { kept = catalogue_.keep(zenta::DirectorySync::Deferred); })) {
            const bool backup = trap_.last_error()->dos_path == where_.backup_path();
            return discard(backup ? "XFERFILE.BAK could not be replaced"
                                  : "new XFERFILE.DAT could not be saved");
        }
        if (kept == zenta::Kept::LeftAsFound) return left_as_found();
        if (kept == zenta::Kept::LeftForOwner) return left_for_owner(catalogue_.owner());
        // In place from here on: a sync that fails does not undo that.
        if (!step([&] { files_.sync_deferred_directories(); })) {
            tell_section_unconfirmed(run_.diagnostics, run_.current_section, *trap_.last_error());
            trap_.tell(section_doing(run_.current_section), *trap_.last_error());
            run_.section_failed = true;
        }
        if (run_.backups) keep_dated_copy(*run_.backups);
        return true;
    }

    // The old catalogue, now XFERFILE.BAK, also kept under its date. The
    // section is replaced either way: a copy that cannot be kept is told
    // and ends the run with status 1, but ends nothing else.
    void keep_dated_copy(const BackupPlan& plan) {
        try {
            const std::string old = files_.paths().to_host(where_.backup_path());
            KeptBackup kept =
                keep_backup(files_.fs(), plan, zenta::section_letter(run_.current_section), old,
                            run_.clock->now());
            outcome_.backup_copy = std::move(kept.path);
            outcome_.backups_removed = std::move(kept.removed);
        } catch (const zenta::BoardError& e) {
            tell_backup_not_kept(run_.diagnostics, run_.current_section, plan.dir, e.failure());
            outcome_.backup_failure = e.failure();
            run_.section_failed = true;
        }
    }

    template <typename Body>
    bool step(Body&& body) {
        trap_.clear_last_error();
        return trap_.step(body);
    }

    void leave_unchanged(std::string_view what, const zenta::Failure& failure) {
        tell_section_unchanged(run_.diagnostics, run_.current_section, what, failure);
        trap_.tell(section_doing(run_.current_section), failure);
        run_.section_failed = true;
        outcome_.unchanged = std::string(what);
        outcome_.failure = failure;
    }

    // The board changed the catalogue while the section was worked on (an
    // upload added, say): its file stays as the board made it, for the next
    // run to pick up.
    bool left_as_found() {
        catalogue_ = {};
        trap_.step([&] { files_.sync_deferred_directories(); });
        if (!run_.last_try) {
            outcome_.changed_meanwhile = true;
            return false;
        }
        const std::string path = where_.catalogue_path();
        std::string host_path;
        trap_.step([&] { host_path = " (" + files_.paths().to_host(path) + ")"; });
        run_.diagnostics.say(section_doing(run_.current_section) + ": " + zenta::host::shown(path) +
                             host_path + " changed during the run; left as it is for the next run");
        run_.section_failed = true;
        outcome_.unchanged = "XFERFILE.DAT changed during the run";
        return false;
    }

    // The catalogue's owner could not be kept, nor could the run's user
    // write it: it stays as it is, and the sysop hears whose it is.
    bool left_for_owner(std::uint32_t owner) {
        catalogue_ = {};
        trap_.step([&] { files_.sync_deferred_directories(); });
        const std::string path = where_.catalogue_path();
        std::string host_path;
        trap_.step([&] { host_path = " (" + files_.paths().to_host(path) + ")"; });
        run_.diagnostics.say(
            "section " + std::string(1, static_cast<char>('A' + run_.current_section - 1)) + ": " +
            zenta::host::shown(path) + host_path + " is owned by " + zenta::host::user_name(owner) +
            ", whom this run cannot keep as its owner; left as it is");
        run_.section_failed = true;
        outcome_.unchanged = "XFERFILE.DAT is another user's";
        return false;
    }

    // The new catalogue is dropped; the old one stays as it was. A backup
    // made before the failure is synced now, with this section, so that a
    // failing sync is never told of the next one.
    bool discard(std::string_view what) {
        const zenta::Failure failure = *trap_.last_error();
        catalogue_ = {};
        trap_.step([&] { files_.sync_deferred_directories(); });
        leave_unchanged(what, failure);
        return false;
    }

    RunData& run_;
    ErrorTrap& trap_;
    zenta::DataFiles& files_;
    const SectionLoad& load_;
    const CatalogueLocation& where_;
    SectionWrite outcome_;
    zenta::Replacement catalogue_;  // the new XFERFILE.DAT, until it is kept
};

}  // namespace

SectionWrite rewrite_section(RunData& run, const SectionLoad& load,
                             const std::vector<std::size_t>& by_name) {
    print_listing_header(run.console, run.current_section,
                         run.config.section_title[run.current_section]);
    const std::vector<std::size_t> order =
        write_order(run.table, by_name, run.options.sort_catalogue);
    // Found before anything changes on disk: an entry that cannot be written
    // whole would otherwise leave the section half rewritten.
    // The entries to write are the live ones; they are checked in the
    // table's own order, which reads it front to back instead of hopping
    // about it in name order (any entry that does not fit ends the run, so
    // which is found first does not matter).
    for (std::size_t index = 0; index < run.table.entry_count; ++index) {
        const CatalogueEntry& entry = run.table.entries[index];
        if (entry.is_deleted()) continue;
        run.trap.step([&] {
            if (!fits_record(entry)) zenta::raise(ErrorCode::RecordOverflow);
        });
    }
    return SectionWriter(run, load).write(order);
}

}  // namespace areakeep
