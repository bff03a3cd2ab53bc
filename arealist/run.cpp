#include "arealist/run.h"

#include <algorithm>
#include <array>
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
#include "board/output_target.h"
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

// Where each output goes, checked before the board is read.
struct Targets {
    std::optional<zenta::OutputTarget> text, html, json, files_bbs;
    // The FILES.BBS of each section letter (index 1 to 26), in files_bbs.
    std::array<zenta::OutputTarget, zenta::kMaxSections + 1> section_files;
};

// The outputs' targets, or the line that refuses the run.
std::optional<std::string> check_targets(Host& host, const ListOptions& options, Targets& targets) {
    const zenta::Symlinks links =
        options.follow ? zenta::Symlinks::Follow : zenta::Symlinks::Refuse;
    const struct {
        const char* option;
        const std::optional<std::string>& value;
        zenta::OutputShape shape;
        std::optional<zenta::OutputTarget>& target;
    } named[] = {
        {"--text", options.text, zenta::OutputShape::File, targets.text},
        {"--html", options.html, zenta::OutputShape::File, targets.html},
        {"--json", options.json, zenta::OutputShape::File, targets.json},
        {"--files-bbs", options.files_bbs, zenta::OutputShape::Directory, targets.files_bbs},
    };
    int on_standard_output = 0;
    for (const auto& output : named) {
        if (!output.value) continue;
        const zenta::OutputCheck check =
            zenta::check_output(host.fs, host.current_dir, *output.value, output.shape, links);
        if (check.refusal) {
            return zenta::output_refusal_line(output.option, *output.value, *check.refusal);
        }
        if (check.target.standard_output && ++on_standard_output > 1) {
            return std::string("only one output can go to standard output ('-')");
        }
        output.target = check.target;
    }
    if (!targets.files_bbs) return std::nullopt;
    // Every FILES.BBS the run could write: the sections picked, or all.
    for (int n = 1; n <= zenta::kMaxSections; ++n) {
        if (!options.all_sections && !options.selected[n]) continue;
        const std::string name = std::string(1, zenta::section_letter(n)) + ".BBS";
        const std::string path = targets.files_bbs->path + "/" + name;
        const zenta::OutputCheck check = zenta::check_output_file(host.fs, path, links);
        if (check.refusal) {
            return zenta::output_refusal_line("--files-bbs", *options.files_bbs + "/" + name,
                                              *check.refusal);
        }
        targets.section_files[static_cast<std::size_t>(n)] = check.target;
    }
    return std::nullopt;
}

// One output: where it goes and its bytes.
struct Output {
    std::string option;  // the option that named it, with its value ("--text ALL.TXT")
    zenta::OutputTarget target;
    std::string bytes;
};

std::vector<Output> outputs_of(const ListOptions& options, const Targets& targets,
                               const Listing& listing) {
    std::vector<Output> outputs;
    if (targets.text) {
        outputs.push_back({"--text " + *options.text, *targets.text, all_files_text(listing)});
    }
    if (targets.html) {
        outputs.push_back({"--html " + *options.html, *targets.html, html_list(listing)});
    }
    if (targets.json) {
        outputs.push_back({"--json " + *options.json, *targets.json, json_list(listing)});
    }
    if (targets.files_bbs) {
        for (const ListedSection& section : listing.sections) {
            const std::string name = files_bbs_name(section);
            const std::size_t n = static_cast<std::size_t>(section.letter() - 'A' + 1);
            outputs.push_back({"--files-bbs " + *options.files_bbs + "/" + name,
                               targets.section_files[n], files_bbs_text(section)});
        }
    }
    return outputs;
}

// The board files an output must never be: the home's own, and every
// section's catalogue and its backup.
std::vector<std::string> board_files_of(const zenta::BoardConfig& config) {
    std::vector<std::string> files = zenta::home_board_files();
    for (int n = 1; n <= std::min<int>(config.section_count, zenta::kMaxSections); ++n) {
        const zenta::CatalogueLocation where = zenta::catalogue_location(config, n);
        files.push_back(where.catalogue_path());
        files.push_back(where.backup_path());
    }
    return files;
}

// The line that refuses an output which is one of the board's files.
std::optional<std::string> board_file_output(Host& host, const std::vector<Output>& outputs,
                                             const std::vector<std::string>& board_files) {
    for (const Output& output : outputs) {
        const auto hit = zenta::board_file_among(host.fs, {output.target.path}, board_files);
        if (hit) {
            const std::size_t blank = output.option.find(' ');
            return zenta::output_refusal_line(output.option.substr(0, blank),
                                              output.option.substr(blank + 1),
                                              zenta::OutputRefusal::BoardFile, *hit);
        }
    }
    return std::nullopt;
}

std::string where_of(const Output& output) {
    return output.target.standard_output ? "standard output" : output.target.path;
}

// False when an output could not be written; the others are still tried.
bool write_outputs(Host& host, const ListOptions& options, const std::vector<Output>& outputs) {
    bool all_written = true;
    for (const Output& output : outputs) {
        try {
            if (options.dry_run) {
                if (!output.target.standard_output) {
                    zenta::check_host_file(host.fs, output.target.path);
                }
            } else if (output.target.standard_output) {
                zenta::put_standard_output(host.standard_output, output.bytes);
            } else {
                zenta::put_host_file(host.fs, output.target.path, output.bytes);
            }
        } catch (const zenta::BoardError& e) {
            host.diagnostics.say("cannot write " + where_of(output) + ": " + meaning(e));
            all_written = false;
            continue;
        }
        if (options.quiet) continue;
        host.diagnostics.say((options.dry_run ? "dry run: would write " : "wrote ") +
                             where_of(output) + " (" + std::to_string(output.bytes.size()) +
                             " bytes)");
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
    Targets targets;
    if (const auto refusal = check_targets(host, options, targets)) {
        host.diagnostics.say(*refusal);
        return kExitRefused;
    }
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
    const std::vector<Output> outputs = outputs_of(options, targets, read.listing);
    if (const auto refusal = board_file_output(
            host, outputs, zenta::board_host_paths(paths, board_files_of(config)))) {
        host.diagnostics.say(*refusal);
        return kExitRefused;
    }
    const bool written = write_outputs(host, options, outputs);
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
