// What an editor can do to a settings file (ZENTACFG.INI, LAURLCFG.DAT)
// that the board's own reading takes without a word.
//
// Before that reading begins, the file's first bytes are looked at: a UTF-8
// byte order mark at its start, or a first line that ends in a bare LF (or
// no CR LF anywhere in it), make the board read every value in the wrong
// place, so such a file is refused with a line that says what was found and
// how to mend it. The board's reading itself is unchanged; what it makes of
// a line that is probably not what was meant is told by a warning, one line
// each, naming the file, the line, the text as read and what the program
// made of it (`settings_warning`).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/data_file.h"

namespace zenta {

// The bytes looked at: enough for every line a settings file holds before
// the board's own settings.
inline constexpr std::size_t kSettingsLook = 64 * 1024;

// The first kSettingsLook bytes of `dos_name`, or nothing when it cannot be
// opened or read (the board's reading then reports that as it always did).
std::optional<std::string> settings_start(DataFiles& files, std::string_view dos_name);

// Why the file is refused before it is read, when it is.
std::optional<std::string> settings_refusal(std::string_view file_name, std::string_view start);

// The lines of `start` as the board reads them, split at CR LF.
std::vector<std::string_view> settings_lines(std::string_view start);

// "ZENTACFG.INI line 12: 'Home= Ce' read as home drive 'Ce': not a drive
// select". `text` is shown as the transcript shows board bytes (a tab as
// its glyph, named in `made_of` where it matters), cut at 60 characters.
// A settings text as a warning quotes it: as the transcript shows board
// bytes, its first 60 characters and "..." after a longer one.
std::string settings_quote(std::string_view text);

std::string settings_warning(std::string_view file_name, int line, std::string_view text,
                             std::string_view made_of);

}  // namespace zenta
