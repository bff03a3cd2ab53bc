/*
 * Runs the whole program: it refuses bad options and targets, locks the board, reads its
 * configuration, then reads the chosen sections one at a time and hands each to the open writers.
 * Files reach their targets only at the end, after every section is read and every writer has
 * finished. Refusals come before the first output is opened. A failing output is dropped while the
 * others go on; a section that cannot be read stops all of them unless `--partial` is given.
 */
#include "arealist/run.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "arealist/atom_feed.h"
#include "arealist/files_bbs.h"
#include "arealist/html_dir.h"
#include "arealist/html_list.h"
#include "arealist/json_list.h"
#include "arealist/list_writer.h"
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
#include "board/settings_check.h"
#include "dos/dos_paths.h"
#include "host/board_lock.h"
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
    // An entry whose date does not parse cannot be compared, so it goes too, but is counted for
    // the summary. The date itself is inside the window: with 2027-01-04, an entry of 01-04-27
    // stays and one of 01-03-27 goes.
    std::erase_if(section.entries, [&](const ListedEntry& entry) {
        const std::optional<UploadDate> uploaded = parse_upload_date(entry.upload_date());
        if (!uploaded) ++undated;
        return !uploaded || *uploaded < since;
    });
}

// "section B" or "sections B, D".
std::string sections_named(const std::vector<char>& letters) {
    std::string named = letters.size() == 1 ? "section " : "sections ";
    for (std::size_t i = 0; i < letters.size(); ++i) {
        if (i > 0) named += ", ";
        named += letters[i];
    }
    return named;
}

// Where each output goes, checked before the board is read.
struct Targets {
    // Empty for an output that was not asked for; the later steps go by this and not by the
    // options.
    std::optional<zenta::OutputTarget> text, html, html_dir, json, files_bbs, feed;
    // The files the pages directory holds now, in html_dir.
    PageFiles pages;
    // The FILES.BBS of each section letter (index 1 to 26), in files_bbs.
    std::array<zenta::OutputTarget, zenta::kMaxSections + 1> section_files;
};

// The outputs' targets, or the line that refuses the run.
std::optional<std::string> check_targets(Host& host, const ListOptions& options, Targets& targets) {
    const zenta::Symlinks links =
        options.follow ? zenta::Symlinks::Follow : zenta::Symlinks::Refuse;
    const struct {
        // `value` and `target` are references, so the loop below reads the options and fills
        // `targets` directly, with one row for each output.
        const char* option;
        const std::optional<std::string>& value;
        zenta::OutputShape shape;
        std::optional<zenta::OutputTarget>& target;
    } named[] = {
        {"--text", options.text, zenta::OutputShape::File, targets.text},
        {"--html", options.html, zenta::OutputShape::File, targets.html},
        {"--html-dir", options.html_dir, zenta::OutputShape::Directory, targets.html_dir},
        {"--json", options.json, zenta::OutputShape::File, targets.json},
        {"--files-bbs", options.files_bbs, zenta::OutputShape::Directory, targets.files_bbs},
        {"--feed", options.feed, zenta::OutputShape::File, targets.feed},
    };
    int on_standard_output = 0;
    for (const auto& output : named) {
        if (!output.value) continue;
        const zenta::OutputCheck check =
            zenta::check_output(host.fs, host.current_dir, *output.value, output.shape, links);
        if (check.refusal) {
            return zenta::output_refusal_line(output.option, *output.value, *check.refusal);
        }
        // Counted over all rows, since two outputs on one stream would run into each other.
        if (check.target.standard_output && ++on_standard_output > 1) {
            return std::string("only one output can go to standard output ('-')");
        }
        output.target = check.target;
    }
    if (targets.html_dir) {
        // Also fills `targets.pages`, which the board file check and `HtmlDir` use later.
        if (auto refusal = check_page_files(host.fs, "--html-dir", *options.html_dir,
                                            targets.html_dir->path, links, targets.pages)) {
            return refusal;
        }
    }
    if (!targets.files_bbs) return std::nullopt;
    // Every FILES.BBS the run could write: the sections picked, or all.
    for (int n = 1; n <= zenta::kMaxSections; ++n) {
        // The configuration is not read yet, so the number of sections is unknown: without
        // `--sections` all 26 names are checked, even on a board with three sections.
        if (!options.all_sections && !options.selected[n]) continue;
        const std::string name = std::string(1, zenta::section_letter(n)) + ".BBS";
        const std::string path = targets.files_bbs->path + "/" + name;
        const zenta::OutputCheck check = zenta::check_output_file(host.fs, path, links);
        if (check.refusal) {
            return zenta::output_refusal_line("--files-bbs", *options.files_bbs + "/" + name,
                                              *check.refusal);
        }
        // A section that was not picked keeps an empty target here, and `board_file_output` skips
        // it by its empty path.
        targets.section_files[static_cast<std::size_t>(n)] = check.target;
    }
    return std::nullopt;
}

// The board files an output must never be: the home's own, and every
// section's catalogue and its backup.
std::vector<std::string> board_files_of(const zenta::BoardConfig& config) {
    std::vector<std::string> files = zenta::home_board_files();
    // The count is capped at `kMaxSections`, so no section past Z is asked for.
    for (int n = 1; n <= std::min<int>(config.section_count, zenta::kMaxSections); ++n) {
        const zenta::CatalogueLocation where = zenta::catalogue_location(config, n);
        files.push_back(where.catalogue_path());
        files.push_back(where.backup_path());
    }
    return files;
}

// The line that refuses an output which is one of the board's files.
std::optional<std::string> board_file_output(Host& host, const ListOptions& options,
                                             const Targets& targets,
                                             const std::vector<std::string>& board_files) {
    // The two directory outputs are not in this table: what matters for them is each file inside,
    // checked one by one below.
    const struct {
        const char* option;
        const std::optional<std::string>& value;
        const std::optional<zenta::OutputTarget>& target;
    } named[] = {
        {"--text", options.text, targets.text},
        {"--html", options.html, targets.html},
        {"--json", options.json, targets.json},
        {"--feed", options.feed, targets.feed},
    };
    const auto refuse = [&](const char* option, const std::string& value,
                            const zenta::OutputTarget& target) -> std::optional<std::string> {
        // `hit` is the board file that the target turned out to be, and the refusal line names it.
        const auto hit = zenta::board_file_among(host.fs, {target.path}, board_files);
        if (!hit) return std::nullopt;
        return zenta::output_refusal_line(option, value, zenta::OutputRefusal::BoardFile, *hit);
    };
    for (const auto& output : named) {
        if (!output.target) continue;
        if (auto line = refuse(output.option, *output.value, *output.target)) return line;
    }
    for (const auto& [name, path] : targets.pages.existing) {
        // The name shown is built from the directory as the user typed it, while the comparison
        // uses the checked path.
        if (auto line = refuse("--html-dir", *options.html_dir + "/" + name, {path})) return line;
    }
    if (!targets.files_bbs) return std::nullopt;
    for (int n = 1; n <= zenta::kMaxSections; ++n) {
        const zenta::OutputTarget& file = targets.section_files[static_cast<std::size_t>(n)];
        if (file.path.empty()) continue;
        const std::string name = std::string(1, zenta::section_letter(n)) + ".BBS";
        if (auto line = refuse("--files-bbs", *options.files_bbs + "/" + name, file)) return line;
    }
    return std::nullopt;
}

// One output and whether it lists every entry or only the feed's window.
struct Slot {
    // Null once the output has failed and been dropped; each loop over the slots must test for
    // that.
    std::unique_ptr<ListWriter> writer;
    // True for the feed, which gets each section before the `--new-since` filter cuts it down.
    bool feed = false;
};

// The run's outputs, each made beside its target; one that cannot be made
// is named and left out (`failed`).
std::vector<Slot> open_outputs(Host& host, const ListOptions& options, const Targets& targets,
                               const ListFacts& facts, bool& failed) {
    // A dry run goes through the same steps as a real one, with outputs that count in place of
    // writing.
    const auto mode =
        options.dry_run ? zenta::HostOutput::Mode::Count : zenta::HostOutput::Mode::Write;
    // The output at a checked target: a host file beside it, or standard output.
    const auto output_at = [&](const zenta::OutputTarget& target) {
        return target.standard_output ? zenta::HostOutput(host.standard_output, mode)
                                      : zenta::HostOutput(host.fs, target.path, mode);
    };
    std::vector<Slot> slots;
    const auto open = [&](const std::optional<zenta::OutputTarget>& target, auto make,
                          bool feed = false) {
        if (!target) return;
        try {
            // Making a writer can already write, as `JsonList` puts out the head of its document
            // in its constructor, so a failure has to be caught here and not only in
            // `each_output`.
            slots.push_back({make(output_at(*target)), feed});
        } catch (const zenta::BoardError& e) {
            host.diagnostics.say("cannot write " +
                                 (target->standard_output ? "standard output" : target->path) +
                                 ": " + meaning(e));
            failed = true;
        }
    };
    open(targets.text, [&](zenta::HostOutput output) {
        return std::make_unique<TextList>(std::move(output), facts);
    });
    open(targets.html, [&](zenta::HostOutput output) {
        return std::make_unique<HtmlList>(std::move(output), facts);
    });
    open(targets.json, [&](zenta::HostOutput output) {
        return std::make_unique<JsonList>(std::move(output), facts, options.raw);
    });
    open(
        targets.feed,
        [&](zenta::HostOutput output) {
            return std::make_unique<AtomFeed>(std::move(output), facts, options.feed_days);
        },
        true);
    if (targets.html_dir) {
        // This writer and `FilesBbs` have many files each, so they get the file system and the
        // mode, not one ready output.
        slots.push_back({std::make_unique<HtmlDir>(host.fs, targets.pages, mode, options.page_size,
                                                   facts, host.diagnostics),
                         false});
    }
    if (targets.files_bbs) {
        std::vector<std::string> paths;
        // Every place is copied, the empty ones and place 0 too, so that an index into `paths` is
        // still the section number.
        for (const zenta::OutputTarget& file : targets.section_files) paths.push_back(file.path);
        slots.push_back({std::make_unique<FilesBbs>(host.fs, std::move(paths), mode,
                                                    options.files_bbs_form, host.diagnostics),
                         false});
    }
    return slots;
}

// One step of every output; an output that fails is named and dropped (its
// target left as it was), the others go on.
template <typename Step>
void each_output(Host& host, std::vector<Slot>& slots, bool& failed, Step step) {
    for (Slot& slot : slots) {
        if (!slot.writer) continue;
        // Only a `BoardError` costs a single output; another exception leaves this loop and ends
        // the run in `run`.
        try {
            step(slot);
        } catch (const zenta::BoardError& e) {
            // The message needs `where()`, so it comes before the writer is destroyed.
            host.diagnostics.say("cannot write " + slot.writer->where() + ": " + meaning(e));
            slot.writer.reset();
            failed = true;
        }
    }
}

// What the run reads: the selected sections, or the letters the board
// lacks.
struct Selection {
    std::vector<SectionHeading> sections;
    std::vector<char> lacking;
};

Selection select(const zenta::BoardConfig& config, const ListOptions& options) {
    Selection chosen;
    for (int n = 1; n <= zenta::kMaxSections; ++n) {
        // With all sections, numbers past the board's count are passed over; picked letters go on
        // to the next test, so that one the board lacks is reported. On a board of three sections,
        // `--sections BE` puts B in `sections` and E in `lacking`.
        if (options.all_sections ? n > config.section_count : !options.selected[n]) continue;
        if (n > config.section_count) {
            chosen.lacking.push_back(zenta::section_letter(n));
        } else {
            chosen.sections.push_back({n, config.section_title[n]});
        }
    }
    return chosen;
}

std::string board_letters(const zenta::BoardConfig& config) {
    // One section gives "its sections are A", four give "its sections are A-D".
    if (config.section_count < 1) return "this board has no sections";
    return std::string("its sections are A") +
           (config.section_count > 1
                ? std::string("-") + zenta::section_letter(config.section_count)
                : std::string());
}

ListFacts facts_of(Host& host, const ListOptions& options, const Selection& chosen) {
    ListFacts facts;
    // The clock is read once for the run, so every output carries the same time and the
    // `--new-days` date is counted from that same moment.
    facts.made = host.clock.now();
    facts.new_since = options.new_since;
    facts.new_since_text = options.new_since_text;
    // Cannot overwrite a `--new-since` date, as the command line is refused when both are given.
    // On 2027-01-04, 7 days give 2026-12-28, and the lists show that date as their text.
    if (options.new_days) {
        facts.new_since = days_before(date_of(facts.made), *options.new_days);
        facts.new_since_text = iso_date(*facts.new_since);
    }
    facts.selected = chosen.sections;
    facts.title = options.title;
    facts.base_url = options.base_url;
    facts.home = host.current_dir;
    return facts;
}

void say_summary(Host& host, const ListFacts& facts, const Totals& totals, std::size_t sections,
                 std::size_t undated) {
    // The totals are counted after the date filter, so the feed, which has its own window, can
    // hold other entries than this line tells.
    std::string line = "listed " + std::to_string(totals.files) +
                       (totals.files == 1 ? " entry" : " entries") + " of " +
                       std::to_string(sections) + " sections";
    if (facts.new_since) line += " uploaded since " + facts.new_since_text;
    if (undated > 0) {
        line += "; " + std::to_string(undated) + " left out, their upload date does not parse";
    }
    host.diagnostics.say(line);
}

// The order of the steps matters: the targets are checked before the lock is taken, the board's
// own files can be compared only once the configuration is known, and no output is opened until
// the last refusal is past.
int list_board(Host& host, const ListOptions& options) {
    Targets targets;
    if (const auto refusal = check_targets(host, options, targets)) {
        host.diagnostics.say(*refusal);
        return kExitRefused;
    }
    // Held in a named local so that it lives until the function returns, after the last section is
    // read and the outputs are placed.
    const zenta::host::BoardLock lock =
        zenta::host::lock_board(host, zenta::host::BoardUse::Reads, "ZENTACFG.INI");
    if (!lock.goes_ahead) return kExitFailed;
    // The board is only ever read: every file of it through this guard.
    zenta::host::ReadOnlyFileSystem board_fs(host.fs);
    // The board's paths are built on the guarded file system, while the outputs use `host.fs`
    // directly, because they have to write.
    zenta::host::DosPaths paths = zenta::host::board_paths(host, board_fs);
    zenta::DataFiles files(paths);

    // As areakeep takes it: refused before the board's reading when an
    // editor left it in a form the board misreads, warned about after.
    const std::optional<std::string> start = zenta::settings_start(files, "ZENTACFG.INI");
    // Without a `start` there is nothing to judge, so the run goes on to the reading below, which
    // reports its own failure.
    if (const auto refusal =
            start ? zenta::settings_refusal("ZENTACFG.INI", *start) : std::nullopt) {
        host.diagnostics.say(*refusal);
        return kExitRefused;
    }
    zenta::FirstFailureEnds reads;
    zenta::BoardConfig config;
    try {
        config = *zenta::read_board_config(reads, files, kCatalogueFile).config;
    } catch (const zenta::BoardError& e) {
        files.close_all();
        zenta::Failure failure = e.failure();
        failure.about("ZENTACFG.INI");
        host.diagnostics.say("board configuration: " + zenta::failure_text(failure));
        return kExitFailed;
    }
    // Warnings do not stop the run; they are given once the configuration has been read.
    for (const std::string& warning : zenta::config_warnings(config, start.value_or(""))) {
        host.diagnostics.say(warning);
    }
    if (config.listed_sections > zenta::kMaxSections) {
        host.diagnostics.say("ZENTACFG.INI lists " + std::to_string(config.listed_sections) +
                             " sections; only the first 26 are listed");
    }
    const Selection chosen = select(config, options);
    // A letter the board lacks refuses the whole run, even with `--partial`, which covers only
    // sections that exist and cannot be read.
    if (!chosen.lacking.empty()) {
        host.diagnostics.say("--sections names " + sections_named(chosen.lacking) +
                             ", which this board lacks; " + board_letters(config));
        return kExitRefused;
    }
    // Not part of `check_targets`, as the catalogue paths come from the configuration. It has to
    // stay before `open_outputs`, so that nothing is written for an output that is one of the
    // board's files.
    if (const auto refusal = board_file_output(
            host, options, targets, zenta::board_host_paths(paths, board_files_of(config)))) {
        host.diagnostics.say(*refusal);
        return kExitRefused;
    }
    const ListFacts facts = facts_of(host, options, chosen);

    bool failed = false;
    // An output that cannot be opened sets `failed`, which changes the exit status at the end but
    // does not stop the other outputs.
    std::vector<Slot> slots = open_outputs(host, options, targets, facts, failed);
    Totals totals;
    std::vector<char> unread;
    std::size_t listed = 0;
    std::size_t undated = 0;
    for (const SectionHeading& heading : chosen.sections) {
        // Made anew in each round, so only one section's entries are held here at a time.
        ListedSection section;
        try {
            section = read_section(files, config, heading.section);
        } catch (const zenta::BoardError& e) {
            const MissingSection lost{
                heading.section, heading.title,
                zenta::catalogue_location(config, heading.section).catalogue_path(), meaning(e)};
            // In the form of every failure line: the paths, the meaning and
            // the likely cause.
            zenta::Failure failure = e.failure();
            failure.about(lost.catalogue);
            // A cause is worked out only for a path that was not found, and one the failure
            // already has is left alone.
            if (failure == zenta::ErrorCode::PathNotFound && failure.cause.empty()) {
                failure.cause = zenta::unreached_section_cause(
                    config, heading.section, start.value_or(""), paths, failure.host_path);
            }
            host.diagnostics.say(std::string("section ") + heading.letter() +
                                 " cannot be read: " + zenta::failure_text(failure));
            unread.push_back(heading.letter());
            if (options.partial) {
                // Every output is told, the feed too; without `--partial` none is, as no output
                // will be kept.
                each_output(host, slots, failed, [&](Slot& slot) { slot.writer->missing(lost); });
            }
            continue;
        }
        // Once a section is lost without --partial no output is kept, so
        // none is written on; the rest are still read, to name them all.
        if (!unread.empty() && !options.partial) continue;
        // The feed must come first: `keep_new_since` removes entries from `section` itself. With
        // `--new-days 1` and `--feed-days 7`, the feed would otherwise lose the uploads older than
        // one day that its own window still takes.
        each_output(host, slots, failed, [&](Slot& slot) {
            if (slot.feed) slot.writer->section(section);
        });
        if (facts.new_since) keep_new_since(section, *facts.new_since, undated);
        each_output(host, slots, failed, [&](Slot& slot) {
            if (!slot.feed) slot.writer->section(section);
        });
        // Added after the filter, so the totals given to `end` match what the outputs other than
        // the feed were handed.
        totals.add(section);
        ++listed;
    }
    if (!unread.empty() && !options.partial) {
        // A published list that lacks a section reads as one the board no
        // longer has: every output keeps what it held.
        const std::string lost = sections_named(unread) + " cannot be read";
        host.diagnostics.say(std::string(options.dry_run ? "dry run: would write" : "wrote") +
                             " no output: " + lost);
        // What went to standard output already is there: its last line says
        // it is not the whole list.
        each_output(host, slots, failed, [&](Slot& slot) {
            for (zenta::HostOutput* output : slot.writer->outputs()) {
                // Outputs in files need no such line: they are not put in place on this path, so
                // their targets keep what they held.
                if (!output->on_standard_output()) continue;
                output->write("\narealist: not listed: " + lost + "\n");
                output->finish();
            }
        });
        return kExitFailed;
    }
    // Each writer adds its last text before its outputs are finished, and all of them are finished
    // before the first is put in place. A failure in either step therefore drops an output while
    // its targets are still untouched.
    each_output(host, slots, failed, [&](Slot& slot) { slot.writer->end(totals); });
    each_output(host, slots, failed, [&](Slot& slot) {
        for (zenta::HostOutput* output : slot.writer->outputs()) output->finish();
    });
    // Does not use `each_output`, which would drop the whole writer at the first error: here one
    // file of a directory output can fail and the rest of its files still be placed.
    for (Slot& slot : slots) {
        if (!slot.writer) continue;
        bool all_placed = true;
        for (zenta::HostOutput* output : slot.writer->outputs()) {
            try {
                output->put_in_place();
            } catch (const zenta::BoardError& e) {
                host.diagnostics.say("cannot write " + output->path() + ": " + meaning(e));
                failed = true;
                all_placed = false;
                // When later files lean on earlier ones, as an index does on its pages, the files
                // after the failed one are not placed. Otherwise the loop goes on to the next
                // file, without the "wrote" line for this one.
                if (slot.writer->ordered()) break;
                continue;
            }
            host.diagnostics.say((options.dry_run ? "dry run: would write " : "wrote ") +
                                 output->path() + " (" + std::to_string(output->size()) +
                                 " bytes)");
        }
        // The writer's follow-up work, such as removing files it no longer has, waits until all
        // its files are in place; a failure there counts against the exit status too.
        if (all_placed && !slot.writer->placed()) failed = true;
    }
    say_summary(host, facts, totals, listed, undated);
    // `unread` can hold letters here only with `--partial`: the lists were written, but the status
    // still tells that the board was not read in full.
    return failed || !unread.empty() ? kExitFailed : kExitDone;
}

}  // namespace

// The outermost frame: a refused command line ends here before the board is touched, and an
// exception that no inner step handled becomes one line and `kExitFailed`.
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
