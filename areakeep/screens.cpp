/*
 * Draws the program's fixed screens on the board console and words its one-line notices for the
 * host's diagnostics. The screens are built from line_at and rule_at, which place text at absolute
 * positions, so a screen keeps its layout whatever was printed before it. They share the title
 * and, for bad options, the help screen is drawn below the message. The notices touch no console:
 * each puts its whole sentence together and hands it over in one call.
 */
#include "areakeep/screens.h"

#include "board/board_config.h"
#include "board/failure_text.h"
#include "os/run_lock.h"
#include "text/text_forms.h"

namespace areakeep {

using zenta::Console;

namespace {

// The line end after the text moves the cursor on, so a later print without its own move_cursor
// starts on the following row.
void line_at(Console& console, int row, int column, std::string_view text) {
    console.move_cursor(row, column);
    console.print_text(text);
    console.new_line();
}

void rule_at(Console& console, int row, int column, int length) {
    line_at(console, row, column, zenta::double_rule(length));
}

constexpr std::string_view kTitle = "AREAKEEP for Orvane Zenta V1.6";

// Prints wherever the cursor is, so the caller must have put it in place first.
void message_line(Console& console, std::string_view text) {
    console.print_text(text);
    console.new_line();
}

}  // namespace

// Does not clear the screen, because show_bad_options has its message in rows 2 and 3 by then.
// Rows it skips, such as 7, 8 and 17, keep what they held.
void show_help(Console& console) {
    rule_at(console, 5, 24, 37);
    line_at(console, 6, 29, kTitle);
    rule_at(console, 9, 24, 37);
    rule_at(console, 10, 14, 56);
    line_at(console, 11, 16, "/1 = Sort; Xferfile.");
    line_at(console, 12, 16, "/2 = Fix Filesize - See Docs for more info.");
    line_at(console, 13, 16, "/3 = Deletes records of non-existant files.");
    line_at(console, 14, 16, "/A - O = Xfer Section Areas");
    line_at(console, 15, 16, "/ALL = All Xfer Section Areas");
    line_at(console, 16, 16, "/HELP = This screen");
    line_at(console, 18, 16, "Example:");
    line_at(console, 19, 16, "AREAKEEP /1/2/A/B/C/D");
    line_at(console, 20, 16, "Sorts & fixes filesize in XFERFILE.DAT; Sections; A, B, C, D");
    rule_at(console, 21, 14, 56);
    console.move_cursor(24, 1);
}

// The clear has to come first and the help last: show_help leaves the message rows alone and parks
// the cursor at row 24.
void show_bad_options(Console& console, std::string_view option_line) {
    console.clear_screen();
    line_at(console, 2, 25, "You have entered incorrect options!");
    console.move_cursor(3, 25);
    console.print_text("You entered: ");
    console.print_text(option_line);
    console.new_line();
    show_help(console);
}

void show_all_done(Console& console) {
    console.clear_screen();
    rule_at(console, 4, 34, 18);
    line_at(console, 5, 34, "**** All Done ****");
    rule_at(console, 6, 34, 18);
    rule_at(console, 10, 24, 37);
    line_at(console, 11, 29, kTitle);
    rule_at(console, 14, 24, 37);
}

void show_configuration_missing(Console& console) {
    console.clear_screen();
    // Has no position of its own: it lands in row 1 because the screen was cleared just before.
    message_line(console, "AREAKEEP ERROR!");
    line_at(console, 14, 33, "Can't find ZENTACFG.INI FILE!");
    console.beep();
    console.beep();
    console.move_cursor(24, 1);
}

// listed_sections is the full number found in the file, not the number kept, so 30 is reported as
// 30.
void tell_too_many_sections(zenta::host::Diagnostics& diagnostics, int listed_sections) {
    diagnostics.say("ZENTACFG.INI lists " + std::to_string(listed_sections) +
                    " sections; only the first 26 (A to Z) are kept.");
}

// The piece comes before the argument in the parameters but after it in the sentence; both are
// string_views, so swapping them would compile.
void tell_hidden_option(zenta::host::Diagnostics& diagnostics, std::string_view piece,
                        std::string_view argument) {
    diagnostics.say("refused '" + std::string(argument) + "': '" + std::string(piece) +
                    "' is a host option; give it as an argument of its own (try --help)");
}

void tell_passed_over(zenta::host::Diagnostics& diagnostics, std::string_view text,
                      std::string_view piece) {
    // Names the surrounding piece only when the refused text is just a part of it. For "2" in
    // "/12" this adds " of '/12'"; for "/4" in "/4" it adds nothing.
    const std::string of = text == piece ? "" : " of '" + std::string(piece) + "'";
    diagnostics.say("'" + std::string(text) + "'" + of +
                    " passed over: not an option of areakeep (try --help)");
}

void tell_no_section(zenta::host::Diagnostics& diagnostics, std::string_view tail) {
    diagnostics.say("incorrect options '" + std::string(tail) +
                    "': no section chosen; give /A to /Z or /ALL (try /HELP)");
}

namespace {

// "Section 'A'"
std::string section_named(int section) {
    return "Section '" + std::string(1, zenta::section_letter(section)) + "'";
}

// "(ERROR # 75)", as the board's own error screen writes a code.
std::string error_number(const zenta::Failure& failure) {
    // Worded like error_text in run_summary.cpp, so the two need to be changed together. The blank
    // before the number comes from number_string.
    return "(ERROR #" + zenta::number_string(static_cast<std::int16_t>(failure.number())) + ")";
}

}  // namespace

void tell_section_unchanged(zenta::host::Diagnostics& diagnostics, int section,
                            std::string_view what, const zenta::Failure& failure) {
    diagnostics.say(section_named(section) + " left unchanged: " + std::string(what) + " " +
                    error_number(failure));
}

void tell_section_unconfirmed(zenta::host::Diagnostics& diagnostics, int section,
                              const zenta::Failure& failure) {
    diagnostics.say(section_named(section) + " rewritten, but not confirmed on disk " +
                    error_number(failure));
}

// Ends with the failure in words, where the two notices above give its number. The section itself
// counts as rewritten here; only the extra copy is lacking.
void tell_backup_not_kept(zenta::host::Diagnostics& diagnostics, int section, std::string_view dir,
                          const zenta::Failure& failure) {
    diagnostics.say(section_named(section) +
                    " rewritten, but no dated copy of the old catalogue "
                    "kept in " +
                    std::string(dir) + ": " + zenta::failure_text(failure));
}

}  // namespace areakeep
