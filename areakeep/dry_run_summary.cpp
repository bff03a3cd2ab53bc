/*
 * Turns the changes gathered for each section into the closing lines of a dry run and prints them.
 * section_summary_lines builds one section's text from its SectionChanges alone, with small
 * helpers wording the counts and error codes; print_dry_run_summary puts the heading before the
 * sections and the command processor line after them. The board's files are not touched here.
 */
#include "areakeep/dry_run_summary.h"

#include <cstddef>
#include <utility>

#include "linefile/error.h"
#include "linefile/text_forms.h"

namespace areakeep {

namespace {

// Code page 437's right arrow.
constexpr char kArrow = static_cast<char>(26);

// Every count but one takes a plain "s": 0 gives "0 records", 1 gives "1 record".
std::string counted(std::size_t count, std::string_view thing) {
    return std::to_string(count) + " " + std::string(thing) + (count == 1 ? "" : "s");
}

// The blank after "#" is the sign place number_string leaves for a positive number: 53 gives
// "(ERROR # 53)".
std::string error_text(std::int16_t code) {
    return "(ERROR #" + linefile::number_string(code) + ")";
}

// Under "/3" an entry goes when its file is missing (53, 76) or its name can
// be no file of the section (64).
std::string missing_reason(std::int16_t code) {
    const bool not_there = code == linefile::code_number(linefile::ErrorCode::FileNotFound) ||
                           code == linefile::code_number(linefile::ErrorCode::PathNotFound);
    return (not_there ? "file missing " : "no file can have this name ") + error_text(code);
}

}  // namespace

std::vector<std::string> section_summary_lines(const SectionChanges& changes) {
    std::vector<std::string> lines;
    const auto add = [&](std::string text) { lines.push_back("  " + std::move(text)); };
    // Sections count from 1, so section 3 gives 'A' + 3 - 1, the letter C.
    lines.push_back("Section '" + std::string(1, static_cast<char>('A' + changes.section - 1)) +
                    "' - " + changes.title);
    add("in " + changes.directory);
    if (changes.deleted_records > 0) {
        add("drop " + counted(static_cast<std::size_t>(changes.deleted_records), "deleted record"));
    }
    for (const DroppedFile& file : changes.missing_files) {
        add("drop " + file.file_name + ": " + missing_reason(file.code));
    }
    for (const std::string& name : changes.duplicates) add("drop " + name + ": duplicate entry");
    for (const SizeChange& size : changes.size_changes) {
        add("change the size of " + size.file_name + ": " + size.old_size + " " + kArrow + " " +
            size.new_size);
    }
    const SectionWrite& write = changes.write;
    // `replaced` is tested first, then a reason for leaving the catalogue alone; with neither
    // there was nothing to write. A missing catalogue loads with a record count of 0, so its
    // create line is followed by "keep the old catalogue (0 records)".
    if (write.replaced) {
        if (changes.catalogue_missing) add("create XFERFILE.DAT, empty: it is missing");
        add("keep the old catalogue (" +
            counted(static_cast<std::size_t>(changes.old_records), "record") + ") as XFERFILE.BAK");
        add("write " + counted(write.records, "record") + " to XFERFILE.DAT");
    } else if (!write.unchanged.empty()) {
        add("leave the catalogue as it is: " + write.unchanged + " " +
            error_text(write.unchanged_code));
    } else {
        add("write nothing: there is no catalogue");
    }
    return lines;
}

std::string command_processor_line(std::string_view home_drive) {
    // Without a drive there is no command to quote, so the line is worded differently.
    if (home_drive.empty()) return "Then start the command processor without a command.";
    return "Then run the command processor with \"" + std::string(home_drive) + "\".";
}

void print_dry_run_summary(linefile::Console& console, const std::vector<SectionChanges>& sections,
                           std::string_view home_drive) {
    const auto line = [&](std::string_view text) {
        console.print_text(text);
        console.new_line();
    };
    line("Dry run: nothing on the board was changed. A real run would:");
    for (const SectionChanges& changes : sections) {
        for (const std::string& text : section_summary_lines(changes)) line(text);
    }
    line(command_processor_line(home_drive));
}

}  // namespace areakeep
