#include "tests/areakeep/board_fixture.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "areakeep/run.h"
#include "linefile/host/host.h"

namespace areakeep_test {

using linefile::host::Host;

std::vector<std::string> Entry::lines() const {
    return {file_name, file_size, upload_date, line4, download_count, description, line7, line8};
}

std::string record_of(const Entry& entry, char fill) {
    return testing_support::record(entry.lines(), 256, fill);
}

std::string deleted_record(char fill) {
    return testing_support::record({" ", "1", "01-01-90", "", "0", "gone", "", ""}, 256, fill);
}

std::string catalogue_of(const std::vector<Entry>& entries, char fill) {
    std::string bytes;
    for (const Entry& entry : entries) bytes += record_of(entry, fill);
    return bytes;
}

std::string rewritten(const std::vector<Entry>& entries) {
    std::string buffer(256, '\0');
    std::string bytes;
    for (const Entry& entry : entries) {
        const std::string lines = testing_support::crlf(entry.lines());
        buffer.replace(0, lines.size(), lines);
        bytes += buffer;
    }
    return bytes;
}

std::string config_text(const std::vector<Section>& sections, const std::string& home,
                        const std::string& cdrom_root) {
    std::vector<std::string> lines{"2", "Name=Test Board", "Sysop=Tester", "1", "Nodes=1"};
    lines.push_back("13");
    lines.push_back("Home=" + home);
    for (int i = 2; i <= 12; ++i) lines.push_back("Setting" + std::to_string(i) + "=x");
    lines.push_back("CdRom=" + cdrom_root);
    lines.push_back(std::to_string(sections.size()));
    for (const Section& s : sections) lines.push_back("Dir=" + s.dir);
    lines.insert(lines.end(), {"0", "1", "Colour=7"});
    lines.push_back(std::to_string(sections.size()));
    for (const Section& s : sections) lines.push_back("Title=" + s.title);
    lines.insert(lines.end(), {"999", "anything", "", "= after block 7"});
    return testing_support::crlf(lines);
}

std::vector<Section> plain_sections(int count) {
    std::vector<Section> sections;
    for (int i = 0; i < count; ++i) {
        const char letter = static_cast<char>('A' + i);
        sections.push_back({std::string("C:\\FILES\\") + letter, std::string("Area ") + letter});
    }
    return sections;
}

std::string section_path(char letter) {
    return std::string("FILES/") + letter;
}

std::string row_bytes(const linefile::host::ScreenCells& cells, int row) {
    std::string out;
    for (const auto& cell : cells.at(row - 1)) out += static_cast<char>(cell.ch);
    return out;
}

std::string text_at(const linefile::host::ScreenCells& cells, int row, int column,
                    std::size_t length) {
    return row_bytes(cells, row).substr(column - 1, length);
}

bool InProcessRun::has_line(const std::string& text) const {
    return std::find(lines().begin(), lines().end(), text) != lines().end();
}

void run_in_process(InProcessRun& result, const BoardDir& board,
                    const std::vector<std::string>& args, linefile::host::FileSystem& fs,
                    const areakeep::LockPatience& patience) {
    Host host{fs,
              result.display,
              result.clock,
              result.runner,
              {{"ZENTA_DRIVES", "C=" + board.path()}, {"COMSPEC", kComspec}},
              board.path(),
              args};
    result.status = areakeep::run(host, patience);
}

void run_in_process(InProcessRun& result, const BoardDir& board,
                    const std::vector<std::string>& args, int runner_fails_with) {
    linefile::host::PosixFileSystem fs;
    result.runner.fail_with = runner_fails_with;
    run_in_process(result, board, args, fs);
}

ProcessRun run_program(const BoardDir& board, const std::vector<std::string>& args,
                       const std::map<std::string, std::string>& extra_env) {
    return StartedProgram(board, args, extra_env).finish();
}

StartedProgram::StartedProgram(const BoardDir& board, const std::vector<std::string>& args,
                               const std::map<std::string, std::string>& extra_env) {
    out_ = std::tmpfile();
    if (out_ == nullptr) throw std::runtime_error("tmpfile failed");
    std::vector<std::string> env{"ZENTA_DRIVES=C=" + board.path()};
    if (const char* path = std::getenv("PATH")) env.push_back(std::string("PATH=") + path);
    for (const auto& [name, value] : extra_env) env.push_back(name + "=" + value);

    const std::string program = ZENTA_BIN_DIR "/areakeep";
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    std::fflush(nullptr);
    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    if (pid_ == 0) {
        if (chdir(board.path().c_str()) != 0) _exit(126);
        dup2(fileno(out_), STDOUT_FILENO);
        execve(program.c_str(), argv.data(), envp.data());
        _exit(127);
    }
}

StartedProgram::~StartedProgram() {
    if (pid_ > 0) finish();
    if (out_ != nullptr) std::fclose(out_);
}

bool StartedProgram::running() {
    if (pid_ > 0 && waitpid(pid_, &wait_status_, WNOHANG) == pid_) pid_ = -1;
    return pid_ > 0;
}

ProcessRun StartedProgram::finish() {
    ProcessRun run;
    if (pid_ > 0) waitpid(pid_, &wait_status_, 0);
    pid_ = -1;
    run.status = WIFEXITED(wait_status_) ? WEXITSTATUS(wait_status_) : -1;
    std::rewind(out_);
    char chunk[4096];
    for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, out_)) > 0;) {
        run.transcript.append(chunk, got);
    }
    std::size_t start = 0;
    for (std::size_t end; (end = run.transcript.find('\n', start)) != std::string::npos;
         start = end + 1) {
        run.lines.push_back(run.transcript.substr(start, end - start));
    }
    return run;
}

std::string glyphs(const std::string& bytes) {
    std::string out;
    for (const char c : bytes) {
        if (static_cast<unsigned char>(c) == 205) {
            out += "\u2550";
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace areakeep_test
