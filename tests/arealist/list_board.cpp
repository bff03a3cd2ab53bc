/*
 * Lays out scratch boards for tests, runs programs on them and hands back what those wrote. A test
 * writes or copies a board first, then starts arealist through run_arealist; one_output adds a
 * status check and reads the written file back. The shell runner stands apart from that path and
 * takes no board.
 */
#include "tests/arealist/list_board.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>

namespace arealist_test {

void write_section_a(const BoardDir& board, const std::string& title,
                     const std::vector<Entry>& entries) {
    board.write("ZENTACFG.INI", config_text({{"C:\\FILES\\A", title}}));
    board.write("FILES/A/XFERFILE.DAT", catalogue_of(entries));
}

std::vector<std::vector<std::string>> live_entries(const std::string& catalogue_bytes) {
    std::vector<std::vector<std::string>> entries;
    for (auto& lines : testing_support::catalogue_lines(catalogue_bytes)) {
        if (lines.front() != " ") entries.push_back(std::move(lines));
    }
    return entries;
}

ProcessRun run_arealist(const BoardDir& board, const std::vector<std::string>& args,
                        const std::string& home) {
    return testing_support::run_program("arealist", board, args, {}, home);
}

std::string one_output(const BoardDir& board, const std::string& option, const std::string& name,
                       const std::string& home) {
    const ProcessRun run = run_arealist(board, {option, name}, home);
    if (run.status != 0) {
        ADD_FAILURE() << "status " << run.status << ": " << run.errors;
        return "";
    }
    // The name is relative to the home, but the board reads from its root: with home BBS,
    // files.html is read as BBS/files.html.
    return board.read(home.empty() ? name : home + "/" + name);
}

void copy_sample_board(const BoardDir& board) {
    std::filesystem::copy(std::string(ZENTA_SOURCE_DIR) + "/examples/board", board.path(),
                          std::filesystem::copy_options::recursive);
}

}  // namespace arealist_test

namespace arealist_test {

ToolRun run_tool(const std::vector<std::string>& argv) {
    std::string command;
    for (const std::string& arg : argv) {
        std::string quoted = "'";
        // Nothing can be escaped inside single quotes, so a quote closes them, adds an escaped one
        // and reopens them: it's becomes 'it'\''s'.
        for (const char c : arg) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
        command += quoted + "' ";
    }
    command += "2>&1";
    ToolRun run;
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
        run.output.append(buffer, got);
    }
    const int status = pclose(pipe);
    // A tool ended by a signal has no exit status and gives -1, the same value a failed popen
    // leaves.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

}  // namespace arealist_test
