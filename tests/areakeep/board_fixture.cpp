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

std::string text_at(const linefile::host::ScreenCells& cells, int row, int column,
                    std::size_t length) {
    return row_bytes(cells, row).substr(column - 1, length);
}

void run_in_process(InProcessRun& result, const BoardDir& board,
                    const std::vector<std::string>& args, linefile::host::FileSystem& fs,
                    const areakeep::LockPatience& patience) {
    Host host = result.host_for(board, fs, args, {{"COMSPEC", kComspec}});
    result.status = areakeep::run(host, patience);
}

void run_in_process(InProcessRun& result, const BoardDir& board,
                    const std::vector<std::string>& args, int runner_fails_with) {
    linefile::host::PosixFileSystem fs;
    result.runner.fail_with = runner_fails_with;
    run_in_process(result, board, args, fs);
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
