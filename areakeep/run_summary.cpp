/*
 * Turns what a run changed in a section into lines of text and sends them to the host's
 * diagnostics. RunSummary takes a SectionChanges, section_summary_lines words it, and tell_header
 * puts the run's header before whichever line comes first. One body of code serves real and dry
 * runs: a Verb holds both wordings and the RunKind given to the constructor picks between them.
 * Text from the board is wrapped in Shown, while the program's own words and host paths are
 * appended as they are. A section can be told only after its rewrite step, because the closing
 * lines depend on changes.write.
 */
#include "areakeep/run_summary.h"

#include <cstddef>
#include <utility>
#include <vector>

#include "base/error.h"
#include "board/board_config.h"
#include "text/text_forms.h"

namespace areakeep {

namespace {

using zenta::host::shown;

// Code page 437's right arrow.
constexpr char kArrow = static_cast<char>(26);

// A count and its noun, "1 record" or "2 records".
std::string counted(std::size_t count, std::string_view thing) {
    return std::to_string(count) + " " + std::string(thing) + (count == 1 ? "" : "s");
}

// The blank in "(ERROR # 53)" comes from number_string, so the literal ends at the "#" and must
// not add one.
std::string error_text(const zenta::Failure& failure) {
    return "(ERROR #" + zenta::number_string(static_cast<std::int16_t>(failure.number())) + ")";
}

// Under "/3" an entry goes when its file is missing (53, 76) or its name can
// be no file of the section (64).
std::string_view missing_reason(const zenta::Failure& why) {
    return zenta::is_missing(why.code) ? "file missing " : "no file can have this name ";
}

// A verb as a real run tells what it did and a dry run what a real run would.
struct Verb {
    std::string_view done;
    std::string_view dry;
    std::string_view operator()(RunKind kind) const { return kind == RunKind::dry ? dry : done; }
};

constexpr Verb kDrop{"dropped ", "drop "};
constexpr Verb kChange{"changed the size of ", "change the size of "};
constexpr Verb kCreate{"created XFERFILE.DAT, empty: it was missing",
                       "create XFERFILE.DAT, empty: it is missing"};
constexpr Verb kKeep{"kept the old catalogue (", "keep the old catalogue ("};
constexpr Verb kWrite{"wrote ", "write "};
constexpr Verb kLeave{"left the catalogue as it was: ", "leave the catalogue as it is: "};

// Board bytes in a line: `shown`, written straight into it.
struct Shown {
    std::string_view board_bytes;
};

void append(std::string& line, std::string_view text) {
    line += text;
}
// The argument's type alone picks the overload: board bytes passed as a plain string_view would
// compile and reach the line unconverted.
void append(std::string& line, Shown bytes) {
    zenta::host::append_shown(line, bytes.board_bytes);
}

}  // namespace

std::vector<std::string> section_summary_lines(const SectionChanges& changes, RunKind kind) {
    std::vector<std::string> lines;
    // A starting capacity, not a limit: with the backup lines a section can need more, and the
    // vector then grows.
    lines.reserve(4 + changes.missing_files.size() + changes.duplicates.size() +
                  changes.size_changes.size());
    // Adding a line may move the strings, so the heading must be complete before the first add;
    // the reference is not used after that.
    std::string& heading = lines.emplace_back("Section '");
    heading += zenta::section_letter(changes.section);
    heading += "' - ";
    append(heading, Shown{changes.title});
    // A line under the heading, its parts appended in turn (a large section
    // has tens of thousands of these lines).
    const auto add = [&lines](const auto&... parts) {
        std::string& line = lines.emplace_back("  ");
        (append(line, parts), ...);
    };
    add("in ", changes.directory);
    if (changes.deleted_records > 0) {
        add(kDrop(kind),
            counted(static_cast<std::size_t>(changes.deleted_records), "deleted record"));
    }
    for (const DroppedFile& file : changes.missing_files) {
        add(kDrop(kind), Shown{file.file_name}, ": ", missing_reason(file.why),
            error_text(file.why));
    }
    for (const std::string& name : changes.duplicates) {
        add(kDrop(kind), Shown{name}, ": duplicate entry");
    }
    for (const SizeChange& size : changes.size_changes) {
        // The arrow is a single char with no terminator, so its view is given the length 1. It
        // takes the plain overload because it is the program's own character, not board text.
        add(kChange(kind), Shown{size.file_name}, ": ", Shown{size.old_size}, " ",
            std::string_view(&kArrow, 1), " ", Shown{size.new_size});
    }
    // The outcomes are tested in order: a replaced catalogue, then a reason for leaving it, and
    // with neither there was no catalogue to rewrite. The backup lines belong to the first case
    // only.
    const SectionWrite& write = changes.write;
    if (write.replaced) {
        if (changes.catalogue_missing) add(kCreate(kind));
        add(kKeep(kind), counted(static_cast<std::size_t>(changes.old_records), "record"),
            ") as XFERFILE.BAK");
        add(kWrite(kind), counted(write.records, "record"), " to XFERFILE.DAT");
        if (!write.backup_copy.empty()) add("kept a copy of the old catalogue as");
        if (!write.backup_copy.empty()) add("  ", write.backup_copy);
        for (const std::string& path : write.backups_removed) {
            add("removed the oldest copy");
            add("  ", path);
        }
    } else if (!write.unchanged.empty()) {
        // A catalogue the board changed meanwhile is left for no failure.
        add(kLeave(kind), write.unchanged,
            write.failure ? " " + error_text(*write.failure) : std::string());
    } else {
        add(kWrite(kind), "nothing: there is no catalogue");
    }
    return lines;
}

// An empty home_drive means the command processor got no command. Otherwise the drive is quoted:
// "C:" in a real run gives: Ran the command processor with "C:".
std::string command_processor_line(std::string_view home_drive, RunKind kind) {
    const bool dry = kind == RunKind::dry;
    if (home_drive.empty()) {
        return dry ? "Then start the command processor without a command."
                   : "Started the command processor without a command.";
    }
    return (dry ? "Then run the command processor with \"" : "Ran the command processor with \"") +
           shown(home_drive) + "\".";
}

void RunSummary::tell_section(const SectionChanges& changes) {
    const std::vector<std::string> lines = section_summary_lines(changes, kind_);
    if (lines.empty()) return;
    tell_header();
    diagnostics_.say_all(lines);
}

void RunSummary::tell_command_processor(std::string_view home_drive) {
    say(command_processor_line(home_drive, kind_));
}

// Told on demand, so a run with nothing to tell prints no header. The time is the one given to the
// constructor, however late the first line comes.
void RunSummary::tell_header() {
    if (header_told_) return;
    header_told_ = true;
    const bool dry = kind_ == RunKind::dry;
    diagnostics_.say(std::string(dry ? "Dry run of " : "Run of ") + zenta::date_text(started_) +
                     " " + zenta::time_text(started_));
    if (dry) diagnostics_.say("Dry run: nothing on the board was changed. A real run would:");
}

void RunSummary::say(std::string_view line) {
    tell_header();
    diagnostics_.say(line);
}

}  // namespace areakeep
