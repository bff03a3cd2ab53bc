/*
 * Builds test text and runs the board program in-process, both overloads meeting in the one that
 * takes a file system.
 */
#include "tests/laurelboard/board_fixture.h"

#include "host/host.h"
#include "laurelboard/run.h"

namespace laurelboard_test {

using zenta::host::Host;

// Input must hold bare LFs: "a\nb" gives "a\r\nb", but "a\r\n" would give "a\r\r\n".
std::string crlf_text(const std::string& lines_with_lf) {
    std::string out;
    for (const char c : lines_with_lf) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

void run_in_process(InProcessRun& result, const BoardDir& board, zenta::host::FileSystem& fs,
                    const std::vector<std::string>& args) {
    Host host = result.host_for(board, fs, args);
    result.status = laurelboard::run(host);
}

void run_in_process(InProcessRun& result, const BoardDir& board,
                    const std::vector<std::string>& args) {
    // Lives on this stack frame, so it lasts only until the run returns.
    zenta::host::PosixFileSystem fs;
    run_in_process(result, board, fs, args);
}

}  // namespace laurelboard_test
