#include "arealist/run.h"

#include <chrono>
#include <exception>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "arealist/files_bbs.h"
#include "arealist/html_list.h"
#include "arealist/json_list.h"
#include "arealist/listing.h"
#include "arealist/options.h"
#include "arealist/section_list.h"
#include "arealist/text_list.h"
#include "base/error.h"
#include "base/exit_status.h"
#include "board/board_config.h"
#include "board/data_file.h"
#include "board/failure_text.h"
#include "board/host_output.h"
#include "dos/dos_paths.h"
#include "host/host.h"
#include "os/read_only_file_system.h"
#include "os/run_lock.h"
#include "screen/diagnostics.h"
#include "text/text_forms.h"

namespace arealist {

namespace {

using zenta::host::Host;
using zenta::host::kExitDone;
using zenta::host::kExitFailed;
using zenta::host::kExitRefused;
using zenta::host::shown;

std::string meaning(const zenta::BoardError& e) {
    return zenta::meaning_and_code(e.code());
}

// The entries of a section uploaded on or after the date; the others that
// have no date that parses are counted in `undated`.
void keep_new_since(ListedSection& section, const UploadDate& since, std::size_t& undated) {
    std::erase_if(section.entries, [&](const ListedEntry& entry) {
        const std::optional<UploadDate> uploaded = parse_upload_date(entry.upload_date());
        if (!uploaded) ++undated;
        return !uploaded || *uploaded < since;
    });
}

// One board read, start to end; a section that cannot be read is named and
// left out.
struct BoardRead {
    Listing listing;
    std::vector<char> unread;  // letters of the selected sections that cannot be read
    std::size_t undated = 0;
};

// "section B" or "sections B, D": the sections that cannot be read.
std::string unread_sections(const std::vector<char>& letters) {
    std::string named = letters.size() == 1 ? "section " : "sections ";
    for (std::size_t i = 0; i < letters.size(); ++i) {
        if (i > 0) named += ", ";
        named += letters[i];
    }
    return named;
}

BoardRead read_board(Host& host, zenta::DataFiles& files, const zenta::BoardConfig& config,
                     const ListOptions& options) {
    BoardRead read;
    read.listing.made = zenta::date_text(host.clock.now());
    read.listing.new_since = options.new_since_text;
    if (config.listed_sections > zenta::kMaxSections) {
        host.diagnostics.say("ZENTACFG.INI lists " + std::to_string(config.listed_sections) +
                             " sections; only the first 26 are listed");
    }
    for (int n = 1; n <= zenta::kMaxSections; ++n) {
        if (options.all_sections ? n > config.section_count : !options.selected[n]) continue;
        if (n > config.section_count) {
            host.diagnostics.say(std::string("section ") + zenta::section_letter(n) +
                                 " is not on this board");
            continue;
        }
        try {
            ListedSection section = read_section(files, config, n);
            if (options.new_since) keep_new_since(section, *options.new_since, read.undated);
            read.listing.sections.push_back(std::move(section));
        } catch (const zenta::BoardError& e) {
            const zenta::CatalogueLocation where = zenta::catalogue_location(config, n);
            host.diagnostics.say(std::string("section ") + zenta::section_letter(n) +
                                 " cannot be read: " + shown(where.catalogue_path()) + ": " +
                                 meaning(e));
            read.unread.push_back(zenta::section_letter(n));
        }
    }
    return read;
}

// One output: its host path and its bytes.
struct Output {
    std::string path;
    std::string bytes;
};

std::vector<Output> outputs_of(const Host& host, const ListOptions& options,
                               const Listing& listing) {
    const auto at = [&](const std::string& given) {
        return zenta::absolute_host_path(host.current_dir, given);
    };
    std::vector<Output> outputs;
    if (options.text) outputs.push_back({at(*options.text), all_files_text(listing)});
    if (options.html) outputs.push_back({at(*options.html), html_list(listing)});
    if (options.json) outputs.push_back({at(*options.json), json_list(listing)});
    if (options.files_bbs) {
        const std::string dir = at(*options.files_bbs);
        for (const ListedSection& section : listing.sections) {
            outputs.push_back({dir + "/" + files_bbs_name(section), files_bbs_text(section)});
        }
    }
    return outputs;
}

// False when an output could not be written; the others are still tried.
bool write_outputs(Host& host, const ListOptions& options, const std::vector<Output>& outputs) {
    bool all_written = true;
    for (const Output& output : outputs) {
        try {
            if (options.dry_run) {
                zenta::check_host_file(host.fs, output.path);
            } else {
                zenta::put_host_file(host.fs, output.path, output.bytes);
            }
        } catch (const zenta::BoardError& e) {
            host.diagnostics.say("cannot write " + output.path + ": " + meaning(e));
            all_written = false;
            continue;
        }
        if (options.quiet) continue;
        host.diagnostics.say((options.dry_run ? "dry run: would write " : "wrote ") + output.path +
                             " (" + std::to_string(output.bytes.size()) + " bytes)");
    }
    return all_written;
}

void say_summary(Host& host, const ListOptions& options, const BoardRead& read) {
    if (options.quiet && read.undated == 0) return;
    const Totals totals = totals_of(read.listing.sections);
    std::string line = "listed " + std::to_string(totals.files) +
                       (totals.files == 1 ? " entry" : " entries") + " of " +
                       std::to_string(read.listing.sections.size()) + " sections";
    if (options.new_since) line += " uploaded since " + options.new_since_text;
    if (read.undated > 0) {
        line += "; " + std::to_string(read.undated) + " left out, their upload date does not parse";
    }
    host.diagnostics.say(line);
}

int list_board(Host& host, const ListOptions& options) {
    const zenta::host::RunLock lock = zenta::host::RunLock::acquire(
        host.fs, host.current_dir, {},
        [&host](std::chrono::milliseconds how_long) { host.clock.pause(how_long); },
        zenta::host::LockMode::Shared);
    if (lock.status() == zenta::host::LockStatus::Busy) {
        host.diagnostics.say(zenta::host::kBoardBusy);
        return kExitFailed;
    }
    // The board is only ever read: every file of it through this guard.
    zenta::host::ReadOnlyFileSystem board_fs(host.fs);
    zenta::host::DosPaths paths = zenta::host::board_paths(host, board_fs);
    zenta::DataFiles files(paths);

    zenta::FirstFailureEnds reads;
    zenta::BoardConfig config;
    try {
        config = *zenta::read_board_config(reads, files, kCatalogueFile).config;
    } catch (const zenta::BoardError& e) {
        files.close_all();
        host.diagnostics.say("ZENTACFG.INI cannot be read: " + meaning(e));
        return kExitFailed;
    }
    const BoardRead read = read_board(host, files, config, options);
    if (!read.unread.empty()) {
        // A published list that lacks a section reads as one the board no
        // longer has: every output keeps what it held.
        host.diagnostics.say(std::string(options.dry_run ? "dry run: would write" : "wrote") +
                             " no output: " + unread_sections(read.unread) + " cannot be read");
        return kExitFailed;
    }
    const bool written = write_outputs(host, options, outputs_of(host, options, read.listing));
    say_summary(host, options, read);
    return written ? kExitDone : kExitFailed;
}

}  // namespace

int run(Host& host) {
    const CommandLine line = parse_command_line(host.args);
    if (line.refusal) {
        host.diagnostics.say(*line.refusal);
        return kExitRefused;
    }
    try {
        return list_board(host, line.options);
    } catch (const zenta::BoardError& e) {
        host.diagnostics.say("stopped: " + meaning(e));
    } catch (const std::exception&) {
        host.diagnostics.say("stopped: out of memory or an internal fault");
    }
    return kExitFailed;
}

}  // namespace arealist
