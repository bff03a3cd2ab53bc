// What a run changed on the board, told on standard error as it goes: under a
// header with the run's date and time ("Run of 01-15-1993 14:05:09"), each
// processed section as soon as it is done, so a run of a large board holds no
// more than one section's changes, and at the end the command the command
// processor ran. A dry run tells what a real run would do, in the same lines
// in the present ("drop", "would"), under "Dry run of ..." and "Dry run:
// nothing on the board was changed. A real run would:". Paths get lines of
// their own.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "areakeep/section_changes.h"
#include "os/clock.h"
#include "screen/diagnostics.h"

namespace areakeep {

enum class RunKind { real, dry };

// The lines of one section, board bytes shown as the transcript shows them:
// its letter and title, the directory that holds its catalogue (a host path),
// and one line for each thing the run did:
// * "dropped 2 deleted records";
// * "dropped NAME: file missing (ERROR # 53)", one for each entry "/3" drops
//   ("no file can have this name" for a name such as "..\X.ZIP");
// * "dropped NAME: duplicate entry", one for each copy;
// * "changed the size of NAME: 1 -> 1234" (with the code page 437 arrow), one
//   for each size that "/2" or "/3" set to another value;
// * "created XFERFILE.DAT, empty: it was missing" when the catalogue was not
//   there;
// * "kept the old catalogue (N records) as XFERFILE.BAK" and "wrote N records
//   to XFERFILE.DAT" when the section was rewritten, or why it was left as it
//   was; with --backups, "kept a copy of the old catalogue as" and "removed
//   the oldest copy", each with its host path.
std::vector<std::string> section_summary_lines(const SectionChanges& changes, RunKind kind);
std::string command_processor_line(std::string_view home_drive, RunKind kind);

class RunSummary {
public:
    RunSummary(zenta::host::Diagnostics& diagnostics, RunKind kind,
               const zenta::host::LocalTime& started)
        : diagnostics_(diagnostics), kind_(kind), started_(started) {}

    void tell_section(const SectionChanges& changes);
    void tell_command_processor(std::string_view home_drive);

private:
    void tell_header();  // once, before the first line
    void say(std::string_view line);

    zenta::host::Diagnostics& diagnostics_;
    RunKind kind_;
    zenta::host::LocalTime started_;
    bool header_told_ = false;
};

}  // namespace areakeep
