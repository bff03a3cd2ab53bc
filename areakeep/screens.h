// areakeep's fixed screens and its one-line notices.
//
// Each screen line is placed with move_cursor at a fixed row and column and
// followed by a line end; screens that end a run leave the cursor at row 24,
// column 1, where the command processor's prompt then shows.
// * help: rows 5 to 21 over the current screen (callers clear first);
// * bad options: cleared, rows 2 and 3 (what was typed), then the help;
// * all done: cleared, rows 4 to 14, cursor left at the start of row 15;
// * configuration missing: cleared, row 1 and row 14, two beeps.
// The notices are message lines at the cursor for choices the board's own
// screens have no words for.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "linefile/console.h"

namespace areakeep {

void show_help(linefile::Console& console);
void show_bad_options(linefile::Console& console, std::string_view option_line);
void show_all_done(linefile::Console& console);
void show_configuration_missing(linefile::Console& console);

// "Another run holds this board; try again later"
void show_board_busy(linefile::Console& console);
// "ZENTACFG.INI lists 30 sections; only the first 26 (A to Z) are kept."
void show_too_many_sections(linefile::Console& console, int listed_sections);
// "Section 'A' left unchanged: WHAT (ERROR # 75)"
std::string section_unchanged_text(int section, std::string_view what, std::int16_t code);
void show_section_unchanged(linefile::Console& console, int section, std::string_view what,
                            std::int16_t code);
// "Section 'A' rewritten, but not confirmed on disk (ERROR # 72)": the new
// catalogue is in place, the old one XFERFILE.BAK, and the sync that makes
// them durable failed.
void show_section_unconfirmed(linefile::Console& console, int section, std::int16_t code);

}  // namespace areakeep
