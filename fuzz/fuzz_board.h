// What the fuzz targets share: a scratch board for the whole process, the
// host pieces a reader needs, and the check that stops the fuzzer.
//
// Each target drives one reader of outside data through its real code: the
// input becomes the file the reader reads (ZENTACFG.INI, XFERFILE.DAT,
// USERFILE.DAT, LAURLCFG.DAT, INDEX.MSB) or the text it parses (numbers,
// DOS paths), and the target checks what the board promises of the result.
// A failure the board reports (BoardError, areakeep's end of run) is an
// outcome, not a finding; a crash, a sanitizer report or a broken promise
// (`require`) is.
//
// The scratch board is made once per process (under /dev/shm when there is
// one, so no input waits for a disk) and removed when the process ends;
// targets rewrite the files they use before each input.
#pragma once

#include "board/data_file.h"
#include "dos/dos_paths.h"
#include "os/clock.h"
#include "os/file_system.h"
#include "screen/console.h"
#include "tests/support/board_dir.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/recording_diagnostics.h"
#include "tests/support/recording_display.h"

namespace fuzz {

// The process's scratch board (tests/support/board_dir.h), drive C: of
// every board made in it; its files come from the board builder.
const testing_support::BoardDir& scratch();

// A broken promise: prints what and aborts, which the fuzzer reports.
void require(bool holds, const char* what);

// The host pieces of one in-process run over the scratch board, made anew
// per input so no cache carries over.
struct Board {
    zenta::host::PosixFileSystem fs;
    zenta::host::DosPaths paths;
    zenta::DataFiles files;
    testing_support::RecordingDisplay display;
    testing_support::FixedClock clock;
    zenta::Console console;
    testing_support::RecordingDiagnostics diagnostics;

    Board();
};

}  // namespace fuzz
