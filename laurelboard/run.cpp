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
//
// Every run ends with its summary on standard error: what it wrote where
// (run_summary.h). "--dry-run", an argument of its own anywhere on the
// command line, makes the run a dry one: every step and screen as in the
// real run, the new files only counted, the same exit status, and a summary
// of what the real run would have written where. The steps note that in the
// run's record as they go, in the real run as well, so the dry summary tells
// what the real run's own steps decided.
#include "laurelboard/run.h"

#include <chrono>
#include <cstdint>
#include <exception>
#include <new>
#include <string>

#include "base/error.h"
#include "base/exit_status.h"
#include "board/board_config.h"
#include "board/data_file.h"
#include "board/failure_text.h"
#include "board/output_target.h"
#include "board/settings_check.h"
#include "dos/dos_paths.h"
#include "host/board_lock.h"
#include "host/host_options.h"
#include "laurelboard/arguments.h"
#include "laurelboard/file_numbers.h"
#include "laurelboard/poster_config.h"
#include "laurelboard/posting.h"
#include "laurelboard/report.h"
#include "laurelboard/run_record.h"
#include "laurelboard/run_summary.h"
#include "laurelboard/stamps.h"
#include "laurelboard/top10_page.h"
#include "laurelboard/user_file.h"
#include "os/read_only_file_system.h"
#include "os/run_lock.h"
#include "screen/console.h"
#include "text/text_forms.h"

namespace laurelboard {

namespace {

using zenta::BoardError;
using zenta::Console;
using zenta::DataFiles;
using zenta::ErrorCode;

using zenta::host::kExitDone;
using zenta::host::kExitFailed;
using zenta::host::kExitRefused;

// Everything one run knows, created by `run` and handed to the steps.
struct RunData {
    RunKind kind = RunKind::real;
    PosterConfig config;
    PosterRun state;
    UserTable users;
    Stamps stamps;
    RunRecord record;
    zenta::host::Diagnostics* diagnostics = nullptr;  // the host's lines, on standard error
    // What the run is doing, for the line that tells of a failure ending it.
    std::string_view doing = "starting";
    TopLists lists;  // the first pass's, for --html
    // Where --html goes, checked before the board is read.
    std::optional<zenta::OutputTarget> page;
    std::string page_value;       // as given
    bool left_as_found = false;   // a file the board changed meanwhile was left to it
    bool message_failed = false;  // not posted or not counted for the board's files
    // A number INDEX.MSB counts that a failure left without its message.
    std::int16_t number_used = 0;
    // How long a replaced INDEX.MSB is watched for the board's late counts.
    std::chrono::milliseconds settle = zenta::kDefaultSettle;
};

// Why a run with posting on does not post: the countdown's words, as the
// screen shows them after "Message Base Update ". Asked as for a run that is
// not due: a counter set by hand to the interval can leave `due` set on a
// run that does not post.
std::string not_due(const RunData& data) {
    const Countdown left = countdown(data.config.update_interval, data.config.day_counter, false);
    return left.text.empty() ? "not due" : "not due (update " + left.text + ")";
}

void show_banner(Console& console) {
    console.print_text(std::string(18, ' ') + "Laurelboard v2.0");
    console.new_line();
    console.move_cursor(6, 1);  // rows 2 to 5 stay empty
}

void text_pass(DataFiles& files, Console& console, RunData& data) {
    data.doing = "writing the text section";
    console.new_line();
    console.print_text(std::string(22, ' ') + "Sorting for Text Section");
    console.new_line();
    zenta::Replacement file =
        files.open_replacement(data.config.text_file, kReportFile, zenta::OpenMode::Output);
    ReportOutput out{files, kReportFile, console};
    write_report_body(out, data.users, data.state.pass_count == 0, data.stamps.date,
                      data.lists.made ? nullptr : &data.lists);
    data.record.text.written = WrittenFile{data.config.text_file, put_in_place(files, file).bytes};
    ++data.state.pass_count;
}

// A file the board changed while the run worked: it stays as the board made
// it, the sysop hears of it, and the run ends with status 1. Gives the
// reason for the run's record.
std::string left_as_found(DataFiles& files, RunData& data, const std::string& dos_path) {
    std::string host_path;
    try {
        host_path = " (" + files.paths().to_host(dos_path) + ")";
    } catch (const BoardError&) {
    }
    data.diagnostics->say(zenta::host::shown(dos_path) + host_path +
                          " changed during the run; left as it is for the next run");
    data.left_as_found = true;
    return zenta::host::name_of(dos_path) + " changed during the run";
}

// A number INDEX.MSB counts that the run left without its message (a real
// run's only: a dry run changes nothing).
void tell_number_used(const RunData& data) {
    if (data.number_used == 0 || data.kind != RunKind::real) return;
    data.diagnostics->say("INDEX.MSB counts message " + std::to_string(data.number_used) +
                          " of base " + zenta::section_letter(data.state.base_number) +
                          ", which was not posted: the number is used up");
}

// Not posted: the sysop hears why (and how to mend it, where there is a
// way); the run's record keeps the reason.
void tell_not_posted(RunData& data, const IndexRefusal& refusal) {
    data.diagnostics->say(zenta::host::shown("Not posted: " + refusal.reason));
    tell_number_used(data);
    if (!refusal.how_to_mend.empty())
        data.diagnostics->say(zenta::host::shown(refusal.how_to_mend));
    data.record.message.not_written = refusal.reason;
    if (refusal.failed) data.message_failed = true;
}

// False when the message was not posted (the base refused it, INDEX.MSB
// could not be had) or INDEX.MSB does not count it.
bool post_message(DataFiles& files, Console& console, MessageBase& base, RunData& data) {
    MessageStart start = begin_message(base, console, data.config, data.stamps, kReportFile);
    if (!start.message) {
        tell_not_posted(data, *start.refusal);
        return false;
    }
    OpenMessage& message = *start.message;
    data.record.message_number = message.number;
    data.record.message_count_read = message.count_read;
    ReportOutput out{files, kReportFile, console};
    write_report_body(out, data.users, false, data.stamps.date,
                      data.lists.made ? nullptr : &data.lists);
    const Posted posted = finish_message(base, data.config, message);
    ++data.state.pass_count;
    data.record.message_number = message.number;
    if (posted.refusal) {
        data.number_used = base.counted_not_posted;
        tell_not_posted(data, *posted.refusal);
        return false;
    }
    data.record.message.written = WrittenFile{message.path, posted.bytes};
    if (!posted.counted) {
        data.diagnostics->say(zenta::host::shown(index_path(data.config.board_dir)) +
                              " was rewritten by the board and may not count message " +
                              std::to_string(message.number) + "; check it");
        data.message_failed = true;
        return false;
    }
    return true;
}

bool message_pass(DataFiles& files, Console& console, zenta::host::Clock& clock, RunData& data) {
    data.doing = "posting the message";
    MessageBase base{
        files, clock, data.config.board_dir, data.config.message_dir, data.state.base_number,
        0,     {}};
    try {
        const bool posted = post_message(files, console, base, data);
        if (!settle_index(base, data.settle)) {
            data.diagnostics->say(zenta::host::shown(index_path(data.config.board_dir)) +
                                  " was rewritten by the board at each try: a count the board "
                                  "moved while it was replaced may be behind; check it");
            data.message_failed = true;
            return false;
        }
        return posted;
    } catch (...) {
        // INDEX.MSB counts a message that is not there: the failure's line
        // says the number is used up.
        data.number_used = base.counted_not_posted;
        throw;
    }
}

// The board files the page must never be: the home's own and those the
// settings name (user file, message index, text section file, messages).
std::vector<std::string> board_files_of(DataFiles& files, const PosterConfig& config) {
    std::vector<std::string> dos_paths = zenta::home_board_files();
    dos_paths.push_back(std::string(kConfigPath));
    dos_paths.push_back(user_file_path(config.board_dir));
    dos_paths.push_back(index_path(config.board_dir));
    dos_paths.push_back(config.text_file);
    std::vector<std::string> host_paths = zenta::board_host_paths(files.paths(), dos_paths);
    try {
        for (std::string& message :
             files.paths().matching(zenta::host::dos_join(config.message_dir, "MSG*"))) {
            host_paths.push_back(std::move(message));
        }
    } catch (const BoardError&) {
        // A message base that cannot be listed holds no message the page reaches.
    }
    return host_paths;
}

int run_board(DataFiles& files, Console& console, zenta::host::Clock& clock, RunData& data) {
    data.doing = "reading the settings";
    // A file an editor left in a form the board misreads is refused before
    // the board's reading; what it reads is looked at after.
    if (const auto start = zenta::settings_start(files, kConfigPath)) {
        if (const auto refusal = zenta::settings_refusal(kConfigPath, *start)) {
            data.diagnostics->say(*refusal);
            data.record.run_end = "refused as it is";
            return kExitRefused;
        }
    }
    data.config = read_config(files);
    for (const std::string& warning : config_warnings(data.config)) data.diagnostics->say(warning);
    if (data.page) {
        if (const auto hit = zenta::board_file_among(files.fs(), {data.page->path},
                                                     board_files_of(files, data.config))) {
            data.diagnostics->say(zenta::output_refusal_line(
                "--html", data.page_value, zenta::OutputRefusal::BoardFile, *hit));
            data.record.run_end = "--html names one of the board's own files";
            return kExitRefused;
        }
    }
    data.state = decide_outputs(data.config);
    data.record.outputs_decided = true;
    data.record.counter_read = data.config.day_counter;
    if (!any_output_on(data.state)) return kExitDone;

    step_day_counter(data.config, data.state);
    data.doing = "rewriting the settings";
    if (rewrite_config(files, data.config) == zenta::Kept::LeftAsFound) {
        data.record.run_end = left_as_found(files, data, std::string(kConfigPath));
        return kExitFailed;
    }
    data.record.config_rewritten = true;
    if (data.state.posting_on != 0 && !posts_this_run(data.state)) {
        data.record.message.not_written = not_due(data);
    }
    if (posting_only_not_due(data.state)) return kExitDone;

    data.doing = "reading the user file";
    const std::int16_t user_count = count_users(files, data.config.board_dir);
    if (user_count < kFewestUsers) {
        show_too_few_users(console);
        data.record.run_end = "fewer than " + std::to_string(kFewestUsers) + " users";
        return kExitRefused;
    }
    show_banner(console);
    data.users =
        read_users(files, console, data.config.board_dir, user_count, clock, *data.diagnostics);
    if (data.state.posting_on != 0) show_countdown(console, data.config, data.state);
    data.stamps = build_stamps(clock.now());

    // The first pass is the text pass when the text section is on; a message
    // pass follows it only on a posting run. With the text section off the
    // run got here only with its counter at 0, and that run posts.
    if (data.state.text_on != 0) text_pass(files, console, data);
    if (!posts_this_run(data.state)) return kExitDone;
    if (message_pass(files, console, clock, data)) return kExitDone;
    return data.left_as_found || data.message_failed ? kExitFailed : kExitRefused;
}

// "Error 53": on the screen, and in the record as what ended the run.
void show_error_code(Console& console, RunRecord& record, const zenta::Failure& failure) {
    if (console.cursor().column != 1) console.new_line();
    console.set_colours(7, 0);
    record.run_end = "Error" + zenta::number_string(static_cast<std::int16_t>(failure.number()));
    console.print_text(record.run_end);
    console.new_line();
}

// The code on the screen; on standard error what the run was doing and the
// failure in plain words.
void show_failure(Console& console, const RunData& data, RunRecord& record,
                  const zenta::Failure& failure) {
    data.diagnostics->say(std::string(data.doing) + ": " + zenta::failure_text(failure));
    tell_number_used(data);
    show_error_code(console, record, failure);
}

}  // namespace

int run(zenta::host::Host& host) {
    const zenta::HostOptions options = zenta::scan_host_options(host.args, host_options());
    if (!options.rest.empty()) {
        host.diagnostics.say(arguments_refused(options.rest, usage()));
        return kExitRefused;
    }
    Console console(host.display, host.clock);
    RunData data;
    data.kind = options.dry_run ? RunKind::dry : RunKind::real;
    data.diagnostics = &host.diagnostics;
    if (const auto page = options.value("--html")) {
        const zenta::OutputCheck check = zenta::check_output(
            host.fs, host.current_dir, *page, zenta::OutputShape::File,
            options.given("--follow") ? zenta::Symlinks::Follow : zenta::Symlinks::Refuse);
        if (check.refusal) {
            host.diagnostics.say(zenta::output_refusal_line("--html", *page, *check.refusal));
            return kExitRefused;
        }
        data.page = check.target;
        data.page_value = *page;
    } else if (options.value("--title")) {
        host.diagnostics.say("--title is for --html, which is not given (try --help)");
        return kExitRefused;
    }
    if (const auto settle = options.value("--settle")) {
        const auto wait = zenta::parse_settle(*settle);
        if (!wait) {
            host.diagnostics.say(zenta::settle_refusal("a replaced INDEX.MSB", *settle));
            return kExitRefused;
        }
        data.settle = *wait;
    }
    if (data.kind == RunKind::dry) data.settle = std::chrono::milliseconds(0);
    int status = kExitFailed;
    try {
        console.clear_screen();
        const zenta::host::BoardLock lock =
            zenta::host::lock_board(host,
                                    data.kind == RunKind::dry ? zenta::host::BoardUse::Reads
                                                              : zenta::host::BoardUse::Changes,
                                    kConfigPath);
        if (!lock.goes_ahead) {
            // The lock said why on standard error; a failure shows its code,
            // as every failure of the run does.
            if (lock.lock.failure()) {
                show_error_code(console, data.record, *lock.lock.failure());
            } else {
                data.record.run_end = "another run holds this board";
            }
        } else {
            // A dry run reaches the board only through the read-only guard,
            // and its new files are only counted, so nothing it does can
            // change a file, whatever a step forgets.
            zenta::host::ReadOnlyFileSystem read_only(host.fs);
            const bool dry = data.kind == RunKind::dry;
            zenta::host::FileSystem& fs = dry ? read_only : host.fs;
            zenta::host::DosPaths paths = zenta::host::board_paths(host, fs);
            DataFiles files(paths, dry ? zenta::Writes::Counted : zenta::Writes::ToDisk);
            files.when_stale_removed([&host](const std::string& path) {
                host.diagnostics.say(zenta::stale_removed_notice(path));
            });
            files.when_owner_not_kept([&host](const std::string& path) {
                host.diagnostics.say(zenta::owner_not_kept_notice(path));
            });
            status = run_board(files, console, host.clock, data);
            // What the run put in place is durable before it reports its end.
            files.sync_deferred_directories();
            if (data.page && status != kExitRefused &&
                !put_top10_page(host, *data.page, dry, data.lists, data.config, data.stamps,
                                options.value("--title").value_or(""))) {
                status = std::max(status, kExitFailed);
            }
        }
    } catch (const BoardError& e) {
        zenta::Failure failure = e.failure();
        // A directory missing on the way may be a drive mapped to nowhere.
        const char drive = zenta::host::drive_letter(failure.dos_path);
        if (failure == ErrorCode::PathNotFound && failure.cause.empty() && drive != 0) {
            const auto drives = host.env.find("ZENTA_DRIVES");
            failure.cause =
                zenta::host::DriveMap::parse(drives == host.env.end() ? "" : drives->second)
                    .cause_for(drive, host.fs);
        }
        show_failure(console, data, data.record, failure);
    } catch (const std::bad_alloc&) {
        show_failure(console, data, data.record, zenta::Failure(ErrorCode::OutOfMemory));
    } catch (const std::exception&) {
        // No step throws anything else; should one, the run still ends on
        // the board's terms, with a code on a finished screen.
        show_failure(console, data, data.record, zenta::Failure(ErrorCode::Internal));
    }
    // After every end, the early ones and failures too: the run's files are
    // closed (the discarded replacements gone) by now.
    console.finish();
    tell_run_summary(host.diagnostics, data.kind, host.clock.now(),
                     run_summary(data.kind, data.record, data.config, data.state));
    return status;
}

}  // namespace laurelboard
