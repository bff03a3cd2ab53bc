// The laurelboard run: settings, day counter, users, countdown and stamps,
// then the text pass and, on posting runs, the message pass.
//
// Every failure is a BoardError; it ends the run with "Error" and its code on
// the screen and status 1. Files are replaced only by commits, so whatever
// the failure, each file is either its old self or its complete new self.
//
// One run at a time: a run holds the run lock on its current directory, the
// one that holds LAURLCFG.DAT, from start to end, so two runs never step the
// day counter or take a message number at once. The lock is on the directory
// because LAURLCFG.DAT itself is replaced by every run, and a lock on the
// replaced file would not keep out a run that opens the new one.
#include "laurelboard/run.h"

#include <chrono>
#include <cstdint>
#include <exception>
#include <new>
#include <optional>
#include <string>

#include "laurelboard/file_numbers.h"
#include "laurelboard/poster_config.h"
#include "laurelboard/posting.h"
#include "laurelboard/report.h"
#include "laurelboard/stamps.h"
#include "laurelboard/user_file.h"
#include "linefile/console.h"
#include "linefile/data_file.h"
#include "linefile/error.h"
#include "linefile/host/dos_paths.h"
#include "linefile/host/run_lock.h"
#include "linefile/text_forms.h"

namespace laurelboard {

namespace {

using linefile::BoardError;
using linefile::Console;
using linefile::DataFiles;
using linefile::ErrorCode;

// Exit statuses for schedulers and batch files.
constexpr int kDone = 0;
constexpr int kFailed = 1;
constexpr int kRefused = 2;

// Everything one run knows, created by `run` and handed to the steps.
struct RunData {
    RunKind kind = RunKind::real;
    PosterConfig config;
    PosterRun state;
    UserTable users;
    Stamps stamps;
};

void show_banner(Console& console) {
    console.print_text(std::string(18, ' ') + "Laurelboard v2.0");
    console.new_line();
    console.move_cursor(6, 1);  // rows 2 to 5 stay empty
}

void text_pass(DataFiles& files, Console& console, RunData& data) {
    console.new_line();
    console.print_text(std::string(22, ' ') + "Sorting for Text Section");
    console.new_line();
    files.open_replacement(data.config.text_file, kReportFile, linefile::OpenMode::Output);
    ReportOutput out{files, kReportFile, console};
    write_report_body(out, data.users, data.state.pass_count == 0, data.stamps.date);
    put_in_place(files, kReportFile, data.kind);
    ++data.state.pass_count;
}

// False when the base refused the message.
bool message_pass(DataFiles& files, Console& console, RunData& data) {
    const std::optional<OpenMessage> message =
        begin_message(files, console, data.config, data.state, data.stamps, kReportFile);
    if (!message) return false;
    ReportOutput out{files, kReportFile, console};
    write_report_body(out, data.users, false, data.stamps.date);
    finish_message(files, data.config, *message, kReportFile, data.kind);
    ++data.state.pass_count;
    return true;
}

int run_board(DataFiles& files, Console& console, linefile::host::Clock& clock, RunData& data) {
    data.config = read_config(files);
    data.state = decide_outputs(data.config);
    if (!any_output_on(data.state)) return kDone;

    step_day_counter(data.config, data.state);
    rewrite_config(files, data.config, data.kind);
    if (posting_only_not_due(data.state)) return kDone;

    const std::int16_t user_count = count_users(files, data.config.board_dir);
    if (user_count < kFewestUsers) {
        show_too_few_users(console);
        return kRefused;
    }
    show_banner(console);
    data.users = load_users(files, console, data.config.board_dir, user_count);
    if (data.state.posting_on != 0) show_countdown(console, data.config, data.state);
    data.stamps = build_stamps(clock.now());

    // The first pass is the text pass when the text section is on; a message
    // pass follows it only on a posting run. With the text section off the
    // run got here only with its counter at 0, and that run posts.
    if (data.state.text_on != 0) {
        text_pass(files, console, data);
        if (data.state.pass_count == 2 || data.state.posting_on == 0 || data.state.due == 0) {
            return kDone;
        }
    }
    return message_pass(files, console, data) ? kDone : kRefused;
}

void show_failure(Console& console, ErrorCode code) {
    if (console.cursor().column != 1) console.new_line();
    console.set_colours(7, 0);
    console.print_text("Error" + linefile::number_string(static_cast<std::int16_t>(code)));
    console.new_line();
}

}  // namespace

int run(linefile::host::Host& host) {
    Console console(host.display, host.clock);
    // "--dry-run" as the first argument; every other argument is ignored.
    const RunKind kind =
        !host.args.empty() && host.args.front() == "--dry-run" ? RunKind::dry : RunKind::real;
    int status = kFailed;
    try {
        console.clear_screen();
        const auto lock = linefile::host::RunLock::acquire(
            host.current_dir, {},
            [&host](std::chrono::milliseconds how_long) { host.clock.pause(how_long); });
        if (lock.status() == linefile::host::LockStatus::Busy) {
            console.print_text("Another run holds this board; try again later");
            console.new_line();
        } else {
            const auto drives = host.env.find("ZENTA_DRIVES");
            linefile::host::DosPaths paths(
                host.fs,
                linefile::host::DriveMap::parse(drives == host.env.end() ? "" : drives->second),
                host.current_dir);
            DataFiles files(host.fs, paths);
            RunData data;
            data.kind = kind;
            status = run_board(files, console, host.clock, data);
        }
    } catch (const BoardError& e) {
        show_failure(console, e.code());
    } catch (const std::bad_alloc&) {
        show_failure(console, ErrorCode::OutOfMemory);
    } catch (const std::exception&) {
        // No step throws anything else; should one, the run still ends on
        // the board's terms, with a code on a finished screen.
        show_failure(console, ErrorCode::Internal);
    }
    console.finish();
    return status;
}

}  // namespace laurelboard
