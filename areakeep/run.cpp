#include "areakeep/run.h"

#include <exception>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "areakeep/board_config.h"
#include "areakeep/catalogue.h"
#include "areakeep/duplicates.h"
#include "areakeep/error_trap.h"
#include "areakeep/live_board.h"
#include "areakeep/name_order.h"
#include "areakeep/options.h"
#include "areakeep/rewrite.h"
#include "areakeep/run_data.h"
#include "areakeep/run_summary.h"
#include "areakeep/screens.h"
#include "base/exit_status.h"
#include "board/data_file.h"
#include "board/settings_check.h"
#include "dos/dos_paths.h"
#include "host/host_options.h"
#include "os/read_only_file_system.h"
#include "screen/console.h"

namespace areakeep {

namespace {

using zenta::host::Host;
using zenta::host::kExitDone;
using zenta::host::kExitFailed;
using zenta::host::kExitRefused;

// The directory of a section's catalogue on this host, for the operator;
// its DOS path when it has none. Only shown, never used to reach a file, so
// a failure here is no failure of the run and does not go to the trap.
std::string shown_directory(RunData& run, const CatalogueLocation& location) {
    try {
        return zenta::host::parent_of(run.files.paths().to_host(location.catalogue_path()));
    } catch (const zenta::BoardError&) {
        return location.catalogue_dir;
    }
}

// The directory of the next section to be worked on is read while this one
// is: a section's files are looked up in its directory's listing, which for
// a large section takes a while to read.
void list_next_section_ahead(RunData& run, int section) {
    for (int next = section + 1; next <= run.config.section_count; ++next) {
        if (!run.options.section_selected[next]) continue;
        run.files.paths().list_ahead(catalogue_location(run.config, next).catalogue_dir);
        return;
    }
}

// One try of the section: load, duplicate removal, rewrite. The catalogue
// as read is kept in `load` for the watch once it is replaced.
SectionChanges try_section(RunData& run, SectionLoad& load) {
    load = load_section(run);
    SectionChanges changes = std::move(load.changes);
    if (load.being_written) return changes;
    // One sort by name finds the copies and gives the "/1" order.
    const std::vector<std::size_t> by_name = name_order(run.table);
    changes.duplicates = remove_duplicates(run.table, by_name, run.console);
    // A copy's refreshed size is dropped with it.
    std::erase_if(changes.size_changes,
                  [&](const SizeChange& c) { return run.table.entries[c.slot].is_deleted(); });
    changes.write = rewrite_section(run, load, by_name);
    return changes;
}

void process_section(RunData& run) {
    SectionLoad load;
    SectionChanges changes;
    // A section the board changed while it was worked on is read and done
    // again: the board keeps taking uploads and downloads during the run.
    for (int attempt = 1;; ++attempt) {
        run.last_try = attempt == zenta::kBoardTries.count;
        changes = try_section(run, load);
        std::string why;
        if (load.being_written) {
            why = " ends in " + std::to_string(load.torn_bytes) +
                  " bytes of a record the board is writing; read again";
        } else if (changes.write.changed_meanwhile) {
            why = " changed while it was worked on (the board wrote to it); done again";
        } else {
            break;
        }
        run.diagnostics.say(
            "section " + std::string(1, zenta::section_letter(run.current_section)) + ": " +
            zenta::host::shown(load.location.catalogue_path()) + why + ", try " +
            std::to_string(attempt + 1) + " of " + std::to_string(zenta::kBoardTries.count));
        run.clock->pause(zenta::kBoardTries.wait);
    }
    if (changes.write.replaced && load.baseline.held) {
        run.watched.push_back({run.current_section, load.location, std::move(load.baseline)});
    }
    // Told at once and let go, so the run's memory does not grow with the
    // board.
    changes.section = run.current_section;
    changes.title = run.config.section_title[run.current_section];
    changes.directory = shown_directory(run, load.location);
    run.summary.tell_section(changes);
}

// A letter named on the command line beyond the board's sections selects
// nothing, as on the board; the sysop hears of it.
void tell_sections_not_on_board(const RunData& run) {
    for (int n = run.config.section_count + 1; n <= kMaxSections; ++n) {
        if (!run.options.section_selected[n]) continue;
        const std::string board_has =
            run.config.section_count == 0
                ? "has no sections"
                : "has sections A to " +
                      std::string(1, zenta::section_letter(run.config.section_count));
        run.diagnostics.say("section " + std::string(1, zenta::section_letter(n)) +
                            ": not processed: the board " + board_has);
    }
}

int drive(Host& host, RunData& run, const std::vector<std::string>& dos_arguments) {
    run.trap.doing("board configuration");
    // A file an editor left in a form the board misreads is refused before
    // the board's reading; what it reads is looked at after.
    const std::optional<std::string> start = zenta::settings_start(run.files, "ZENTACFG.INI");
    if (const auto refusal =
            start ? zenta::settings_refusal("ZENTACFG.INI", *start) : std::nullopt) {
        run.diagnostics.say(*refusal);
        return kExitRefused;
    }
    const std::optional<BoardConfig> config = read_board_config(run.trap, run.files);
    if (!config) {
        if (run.trap.last_error()) run.trap.tell(run.trap.doing(), *run.trap.last_error());
        show_configuration_missing(run.console);
        run.console.set_colours(7, 0);
        return kExitFailed;
    }
    run.config = *config;
    run.config_start = start.value_or("");
    for (const std::string& warning : zenta::config_warnings(run.config, start.value_or(""))) {
        run.diagnostics.say(warning);
    }
    if (run.config.listed_sections > kMaxSections) {
        tell_too_many_sections(run.diagnostics, run.config.listed_sections);
    }

    run.options = parse_command_line(command_tail(dos_arguments), run.config.section_count);
    if (run.options.help_requested) {
        run.console.clear_screen();
        show_help(run.console);
        run.trap.step([&] { run.files.close_all(); });
        run.console.set_colours(7, 0);
        return kExitDone;
    }
    if (!run.options.any_section) {
        tell_no_section(run.diagnostics, command_tail(dos_arguments));
        show_bad_options(run.console, run.options.option_line);
        return kExitRefused;
    }

    tell_sections_not_on_board(run);

    // Selected sections in letter order, each once; a selection above
    // section_count is never processed.
    for (int n = 1; n <= run.config.section_count; ++n) {
        if (!run.options.section_selected[n]) continue;
        run.options.section_selected[n] = false;
        run.current_section = n;
        run.trap.doing(section_doing(n));
        list_next_section_ahead(run, n);
        process_section(run);
    }

    settle_replaced_catalogues(run);
    show_all_done(run.console);
    run.console.set_colours(7, 0);
    if (run.dry_run) {
        run.summary.tell_command_processor(run.config.home_drive);
    } else {
        // The command processor writes to the same output: the screen first.
        run.console.starting_child();
        run.trap.doing("command processor");
        const bool ran = run.trap.step([&] {
            zenta::host::run_command_processor(host.processes, host.env, run.config.home_drive);
        });
        if (ran) {
            run.summary.tell_command_processor(run.config.home_drive);
        } else {
            // One that cannot be found or started is passed over by
            // the trap, and the run ends as it would have; the sysop hears
            // of it.
            run.trap.tell(run.trap.doing(), *run.trap.last_error());
        }
    }
    return run.section_failed ? kExitFailed : kExitDone;
}

}  // namespace

int run(Host& host, const LockPatience& patience) {
    // Taken once the trap is there; held until everything below is gone,
    // the command processor's run and the last log line included.
    std::optional<zenta::host::BoardLock> lock;
    const zenta::HostOptions options = zenta::scan_host_options(host.args, host_options());
    const BackupOptions backups = backup_options(options, host.current_dir);
    if (backups.refusal) {
        host.diagnostics.say(*backups.refusal);
        return kExitRefused;
    }
    // Told before anything is read: a host option inside a DOS argument
    // refuses the run, and what the parsing below passes over is named.
    if (const auto hidden = hidden_host_option(options.rest)) {
        tell_hidden_option(host.diagnostics, hidden->piece, hidden->argument);
        return kExitRefused;
    }
    for (const PassedOver& piece : passed_over(command_tail(options.rest))) {
        tell_passed_over(host.diagnostics, piece.text, piece.piece);
    }
    // A dry run reaches the board only through this guard, so nothing it
    // does can change a file, whatever a step forgets.
    zenta::host::ReadOnlyFileSystem read_only(host.fs);
    zenta::host::FileSystem& fs = options.dry_run ? read_only : host.fs;
    zenta::host::DosPaths paths = zenta::host::board_paths(host, fs);
    zenta::DataFiles files(paths);
    files.when_stale_removed([&host](const std::string& path) {
        host.diagnostics.say(zenta::stale_removed_notice(path));
    });
    files.when_owner_not_kept([&host](const std::string& path) {
        host.diagnostics.say(zenta::owner_not_kept_notice(path));
    });
    zenta::Console console(host.display, host.clock);
    ErrorTrap trap(files, console, host.clock, host.diagnostics,
                   options.dry_run ? ErrorLog::Leave : ErrorLog::Append);
    RunSummary summary(host.diagnostics, options.dry_run ? RunKind::dry : RunKind::real,
                       host.clock.now());
    RunData run_data{files, console, trap, host.diagnostics, summary};
    run_data.dry_run = options.dry_run;
    run_data.backups = backups.plan;
    run_data.clock = &host.clock;
    if (const std::optional<std::string> settle = options.value("--settle")) {
        const std::optional<std::chrono::milliseconds> wait = zenta::parse_settle(*settle);
        if (!wait) {
            host.diagnostics.say(zenta::settle_refusal("a replaced catalogue", *settle));
            return kExitRefused;
        }
        run_data.settle = *wait;
    }
    if (options.dry_run) run_data.settle = std::chrono::milliseconds(0);

    int status = kExitFailed;
    try {
        lock = lock_board(host, options.dry_run, patience);
        if (lock->goes_ahead) {
            status = drive(host, run_data, options.rest);
        }
    } catch (const RunEnded& ended) {
        status = ended.status;
    } catch (const zenta::BoardError& e) {
        // A failure outside every step still goes to the trap.
        status = trap.handle(e.failure());
    } catch (const std::bad_alloc&) {
        status = trap.handle(zenta::Failure{zenta::ErrorCode::OutOfMemory});
    } catch (const std::exception&) {
        const zenta::Failure internal(zenta::ErrorCode::Internal);
        trap.tell(trap.doing(), internal);
        status = trap.unhandled_failure(internal);
    }
    // Files still open are closed when `files` goes; the final screen first.
    console.finish();
    return status;
}

}  // namespace areakeep
