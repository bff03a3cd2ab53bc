#include "tests/areakeep/board_fixture.h"

#include "areakeep/run.h"
#include "host/host.h"

namespace areakeep_test {

using zenta::host::Host;

void run_in_process(InProcessRun& result, const BoardDir& board,
                    const std::vector<std::string>& args, zenta::host::FileSystem& fs,
                    const areakeep::LockPatience& patience) {
    Host host = result.host_for(board, fs, args, {{"COMSPEC", kComspec}});
    result.status = areakeep::run(host, patience);
}

void run_in_process(InProcessRun& result, const BoardDir& board,
                    const std::vector<std::string>& args, int runner_fails_with) {
    zenta::host::PosixFileSystem fs;
    result.runner.fail_with = runner_fails_with;
    run_in_process(result, board, args, fs);
}

std::vector<std::string> all_done_lines() {
    const std::string r18 = glyphs(std::string(18, static_cast<char>(205)));
    const std::string r37 = glyphs(std::string(37, static_cast<char>(205)));
    return {"",
            "",
            "",
            std::string(33, ' ') + r18,
            std::string(33, ' ') + "**** All Done ****",
            std::string(33, ' ') + r18,
            "",
            "",
            "",
            std::string(23, ' ') + r37,
            std::string(28, ' ') + "AREAKEEP for Orvane Zenta V1.6",
            "",
            "",
            std::string(23, ' ') + r37};
}

}  // namespace areakeep_test
