#include "screen/diagnostics.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace zenta::host {
namespace {

TEST(Diagnostics, ALineIsNamedAndEndsOnce) {
    std::ostringstream err;
    StreamDiagnostics diagnostics(err, "areakeep");
    diagnostics.say("section B: path not found (76)");
    diagnostics.say("second");
    EXPECT_EQ(err.str(), "areakeep: section B: path not found (76)\nareakeep: second\n");
}

TEST(Diagnostics, BoardBytesShowAsTheTranscriptShowsThem) {
    // A box corner, ESC, a line end and NUL from a catalogue line.
    EXPECT_EQ(shown(std::string("\xC9\x1B\r\n\0A", 6)), "\u2554\u2190\u266A\u25D9 A");
}

// The line `say` writes for `text`, without its line end.
std::string diagnostic_line(const std::string& program, std::string_view text) {
    std::ostringstream err;
    StreamDiagnostics(err, program).say(text);
    const std::string line = err.str();
    EXPECT_TRUE(line.ends_with('\n')) << line;
    return line.substr(0, line.size() - 1);
}

TEST(Diagnostics, NoControlByteReachesTheLog) {
    // A host path with ESC and a line end in it stays on one line.
    EXPECT_EQ(diagnostic_line("laurelboard", "/srv/a\x1b[2J\nb"),
              "laurelboard: /srv/a\u2190[2J\u25D9b");
    // UTF-8 of host paths passes as it is.
    EXPECT_EQ(diagnostic_line("x", "/srv/b\xC3\xA9"), "x: /srv/b\xC3\xA9");
}

}  // namespace
}  // namespace zenta::host
