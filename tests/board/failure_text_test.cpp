// A failure in plain words: what it was about, then the code's meaning and
// number, whatever program tells it.
#include "board/failure_text.h"

#include <gtest/gtest.h>

#include <string>

namespace zenta_test {
namespace {

using zenta::ErrorCode;
using zenta::Failure;

struct TextCase {
    const char* name;
    Failure failure;
    std::string text;
};

TEST(FailureText, SaysWhatFailedThenTheMeaningAndTheNumber) {
    const TextCase cases[] = {
        {"both paths",
         Failure(ErrorCode::PathNotFound, "C:\\FILES\\B\\XFERFILE.DAT",
                 "/srv/bbs/FILES/B/XFERFILE.DAT"),
         "C:\\FILES\\B\\XFERFILE.DAT (/srv/bbs/FILES/B/XFERFILE.DAT): path not found (76)"},
        {"DOS path only", Failure(ErrorCode::FileNotFound, "C:\\*.ZIP", ""),
         "C:\\*.ZIP: file not found (53)"},
        {"host path only", Failure(ErrorCode::PathFileAccess, "", "/usr/bin/cmd"),
         "/usr/bin/cmd: path or file access error (75)"},
        {"about no path", Failure(ErrorCode::RecordOverflow), "record buffer overflow (50)"},
        // The drive map names no drive D: the line says where to add it.
        {"unmapped drive", Failure(ErrorCode::DeviceUnavailable, "d:\\FILES\\XFERFILE.DAT", ""),
         "d:\\FILES\\XFERFILE.DAT: drive D: has no entry in ZENTA_DRIVES: device unavailable "
         "(68)"},
        // A device the host itself refused is no question of the map.
        {"device the host refused",
         Failure(ErrorCode::DeviceUnavailable, "C:\\DEV", "/srv/bbs/DEV"),
         "C:\\DEV (/srv/bbs/DEV): device unavailable (68)"},
        {"no drive, no host path", Failure(ErrorCode::DeviceUnavailable, "\\X.DAT", ""),
         "\\X.DAT: device unavailable (68)"},
        // Board bytes as the transcript shows them: code page 437 in UTF-8,
        // a control byte as its glyph.
        {"board bytes", Failure(ErrorCode::FileNotFound, "C:\\F\\\x84\x1b.ZIP", ""),
         "C:\\F\\\xc3\xa4\xe2\x86\x90.ZIP: file not found (53); the path holds a control "
         "character"},
        // A tab is named in words beside its glyph; where the drive map is
        // likely wrong, its cause follows.
        {"tab in a path", Failure(ErrorCode::PathNotFound, "C:\\FILES\\A\t\\X.DAT", ""),
         "C:\\FILES\\A\u25CB\\X.DAT: path not found (76); the path holds a tab (shown as "
         "\u25CB)"},
        {"the settings outside the board's home",
         Failure(ErrorCode::FileNotFound, "LAURLCFG.DAT", "/x/LAURLCFG.DAT"),
         "LAURLCFG.DAT (/x/LAURLCFG.DAT): file not found (53); run it from the board's home, the "
         "directory that holds LAURLCFG.DAT"},
    };
    for (const TextCase& c : cases) {
        EXPECT_EQ(zenta::failure_text(c.failure), c.text) << c.name;
    }
}

}  // namespace
}  // namespace zenta_test
