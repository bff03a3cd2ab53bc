// areakeep's fixed screens and its one-line notices.
//
// Each screen line is placed with move_cursor at a fixed row and column and
// followed by a line end; screens that end a run leave the cursor at row 24,
// column 1, where the command processor's prompt then shows.
// * help: rows 5 to 21 over the current screen (callers clear first);
// * bad options: cleared, rows 2 and 3 (what was typed), then the help;
// * all done: cleared, rows 4 to 14, cursor left at the start of row 15;
// * configuration missing: cleared, row 1 and row 14, two beeps.
// The notices, for choices the board's own screens have no words for, are
// the host's: they go to standard error, not onto the screen.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/error.h"
#include "screen/console.h"
#include "screen/diagnostics.h"

namespace areakeep {

void show_help(zenta::Console& console);
void show_bad_options(zenta::Console& console, std::string_view option_line);
void show_all_done(zenta::Console& console);
void show_configuration_missing(zenta::Console& console);

// The notices, one line each on standard error (the board's lock tells its
// own, host/board_lock.h):
// "ZENTACFG.INI lists 30 sections; only the first 26 (A to Z) are kept."
void tell_too_many_sections(zenta::host::Diagnostics& diagnostics, int listed_sections);
// "refused '/1/ALL --dry-run': '--dry-run' is a host option; give it as an
// argument of its own (try --help)"
void tell_hidden_option(zenta::host::Diagnostics& diagnostics, std::string_view piece,
                        std::string_view argument);
// "'/4' passed over: not an option (try --help)", "'2' of '/12' passed over: ..."
void tell_passed_over(zenta::host::Diagnostics& diagnostics, std::string_view text,
                      std::string_view piece);
// "incorrect options '/1/2/3': no section chosen; give /A to /Z or /ALL
// (try /HELP)", beside the board's own screen, which a log or --quiet loses.
void tell_no_section(zenta::host::Diagnostics& diagnostics, std::string_view tail);
// "Section 'A' left unchanged: WHAT (ERROR # 75)"
void tell_section_unchanged(zenta::host::Diagnostics& diagnostics, int section,
                            std::string_view what, const zenta::Failure& failure);
// "Section 'A' rewritten, but not confirmed on disk (ERROR # 72)": the new
// catalogue is in place, the old one XFERFILE.BAK, and the sync that makes
// them durable failed.
void tell_section_unconfirmed(zenta::host::Diagnostics& diagnostics, int section,
                              const zenta::Failure& failure);

// "Section 'A' rewritten, but no dated copy of the old catalogue kept in
// DIR: " and the failure in plain words.
void tell_backup_not_kept(zenta::host::Diagnostics& diagnostics, int section, std::string_view dir,
                          const zenta::Failure& failure);

}  // namespace areakeep
