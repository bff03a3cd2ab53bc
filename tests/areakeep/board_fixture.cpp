/*
 * Runs areakeep inside the test process and supplies two helpers for checking it. The shorter
 * run_in_process makes a real file system, tells the recording runner how to fail and hands over
 * to the longer one, which builds the host and stores the exit status in the caller's result.
 * Screen, messages and runner calls are then read from that same result.
 */
#include "tests/areakeep/board_fixture.h"

#include <gtest/gtest.h>

#include <cstdio>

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

// Seeking to 256 passes over the first record. Mode "r+b" neither truncates nor creates the file,
// so the bytes around the rewritten record stay, and a missing catalogue fails the test.
void count_download_in_a(const std::string& host_path) {
    std::FILE* f = std::fopen(host_path.c_str(), "r+b");
    ASSERT_NE(f, nullptr);
    Entry a{"A.ZIP"};
    a.download_count = "4";
    const std::string record = record_of(a);
    std::fseek(f, 256, SEEK_SET);
    std::fwrite(record.data(), 1, record.size(), f);
    std::fclose(f);
}

// The first rule is 18 columns wide, exactly the width of the "All Done" text between its two
// copies.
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
