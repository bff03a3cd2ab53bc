#include "areakeep/run.h"

#include <exception>

#include "areakeep/board_config.h"
#include "areakeep/catalogue.h"
#include "areakeep/duplicates.h"
#include "areakeep/error_trap.h"
#include "areakeep/options.h"
#include "areakeep/rewrite.h"
#include "areakeep/run_data.h"
#include "areakeep/screens.h"
#include "linefile/console.h"
#include "linefile/data_file.h"
#include "linefile/host/dos_paths.h"

namespace areakeep {

namespace {

using linefile::host::Host;

constexpr int kStatusDone = 0;
constexpr int kStatusFailed = 1;
constexpr int kStatusBadOptions = 2;

std::string environment_value(const Host& host, const std::string& name) {
    const auto found = host.env.find(name);
    return found == host.env.end() ? std::string() : found->second;
}

void process_section(RunData& run) {
    const SectionLoad load = load_section(run);
    remove_duplicates(run.table, run.console);
    rewrite_section(run, load);
}

int drive(Host& host, RunData& run) {
    const std::optional<BoardConfig> config = read_board_config(run.trap, run.files);
    if (!config) {
        show_configuration_missing(run.console);
        run.console.set_colours(7, 0);
        return kStatusFailed;
    }
    run.config = *config;
    if (run.config.listed_sections > kMaxSections) {
        show_too_many_sections(run.console, run.config.listed_sections);
    }

    run.options = parse_command_line(command_tail(host.args), run.config.section_count);
    if (run.options.help_requested) {
        run.console.clear_screen();
        show_help(run.console);
        run.trap.step([&] { run.files.close_all(); });
        run.console.set_colours(7, 0);
        return kStatusDone;
    }
    if (!run.options.any_section) {
        show_bad_options(run.console, run.options.option_line);
        return kStatusBadOptions;
    }

    // Selected sections in letter order, each once; a selection above
    // section_count is never processed.
    for (int n = 1; n <= run.config.section_count; ++n) {
        if (!run.options.section_selected[n]) continue;
        run.options.section_selected[n] = false;
        run.current_section = n;
        process_section(run);
    }

    show_all_done(run.console);
    run.console.set_colours(7, 0);
    run.trap.step([&] {
        linefile::host::run_command_processor(host.processes, host.env, run.config.home_drive);
    });
    return run.section_left_unchanged ? kStatusFailed : kStatusDone;
}

}  // namespace

int run(Host& host) {
    linefile::host::DosPaths paths(
        host.fs, linefile::host::DriveMap::parse(environment_value(host, "ZENTA_DRIVES")),
        host.current_dir);
    linefile::DataFiles files(host.fs, paths);
    linefile::Console console(host.display, host.clock);
    ErrorTrap trap(files, console, host.clock);
    RunData run_data{files, console, trap};

    int status = kStatusFailed;
    try {
        status = drive(host, run_data);
    } catch (const RunEnded& ended) {
        status = ended.status;
    } catch (const linefile::BoardError& e) {
        // A failure outside every step still goes to the trap.
        status = trap.handle(e.code());
    } catch (const std::bad_alloc&) {
        status = trap.handle(linefile::ErrorCode::OutOfMemory);
    } catch (const std::exception&) {
        status = trap.unhandled_failure(linefile::ErrorCode::Internal);
    }
    // Files still open are closed when `files` goes; the final screen first.
    console.finish();
    return status;
}

}  // namespace areakeep
