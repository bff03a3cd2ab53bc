// The file numbers laurelboard opens its files on.
//
// Each role has its own number, so a file still open when the run ends early
// can never be taken for another; every file is closed (or committed) by the
// step that opened it.
#pragma once

namespace laurelboard {

inline constexpr int kConfigFile = 1;  // LAURLCFG.DAT, read and replaced
inline constexpr int kUserFile = 2;    // USERFILE.DAT, read only
inline constexpr int kIndexFile = 3;   // INDEX.MSB, read and replaced
inline constexpr int kReportFile = 4;  // the text section file or the new message

}  // namespace laurelboard
