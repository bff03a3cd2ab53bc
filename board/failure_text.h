// A failure in the sysop's words, for the host's own lines on standard
// error (never for the board's screens, which show the code alone):
//
//   C:\FILES\B\XFERFILE.DAT (/srv/bbs/FILES/B/XFERFILE.DAT): path not found (76)
//   D:\FILES\XFERFILE.DAT: drive D: has no entry in ZENTA_DRIVES: device unavailable (68)
//   /usr/bin/cmd: file not found (53)
//   record buffer overflow (50)
//
// What the failure was about comes first: the DOS path as the program named
// it (its bytes shown as the transcript shows them) and the host path it
// failed on in brackets, or the one of the two it has. A drive letter that
// the drive map does not name has no host path; the text names the letter
// and ZENTA_DRIVES. Then the code's meaning and its number. The text is the
// same for every program: each puts its name and what it was doing before it.
#pragma once

#include <string>
#include <string_view>

#include "base/error.h"

namespace zenta {

std::string failure_text(const Failure& failure);

// The control bytes of a text in words ("a tab (shown as ○)", "a control
// character"), for a failure line that shows them as glyphs; "" for none.
std::string control_bytes_named(std::string_view text);

// A code alone in the sysop's words, as failure_text ends: "path not found (76)".
std::string meaning_and_code(ErrorCode code);

}  // namespace zenta
