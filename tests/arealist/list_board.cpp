#include "tests/arealist/list_board.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace arealist_test {

std::string config_file(const std::vector<Section>& sections) {
    std::vector<std::string> lines{"1", "BoardName= Test", "0", "13", "HomeDrive= C:\\BBS"};
    for (int i = 2; i <= 12; ++i) lines.push_back("Setting= x");
    lines.push_back("CDRomCatalogs= C:\\CDCAT");
    lines.push_back(std::to_string(sections.size()));
    for (const Section& s : sections) lines.push_back("Dir= " + s.dir);
    lines.insert(lines.end(), {"0", "0", std::to_string(sections.size())});
    for (const Section& s : sections) lines.push_back("Title= " + s.title);
    return testing_support::crlf(lines);
}

Entry entry(const std::string& name, const std::string& size, const std::string& date,
            const std::string& downloads, const std::string& description) {
    return {name, size, date, "A CALLER", downloads, description, "", "N"};
}

Entry deleted() {
    return {" ", "OLD.ZIP", "1", "01-01-90"};
}

std::string catalogue(const std::vector<Entry>& entries) {
    std::string bytes;
    for (const Entry& e : entries) bytes += testing_support::record(e, 256);
    return bytes;
}

std::vector<Entry> live_entries(const std::string& catalogue_bytes) {
    std::vector<Entry> entries;
    for (std::size_t at = 0; at + 128 < catalogue_bytes.size(); at += 256) {
        const std::string record = catalogue_bytes.substr(at, 256);
        Entry lines;
        std::size_t start = 0;
        for (int k = 0; k < 8; ++k) {
            const std::size_t end = record.find("\r\n", start);
            lines.push_back(record.substr(start, end - start));
            start = end + 2;
        }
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
    return board.read(home.empty() ? name : home + "/" + name);
}

void copy_sample_board(const BoardDir& board) {
    std::filesystem::copy(std::string(ZENTA_SOURCE_DIR) + "/examples/board", board.path(),
                          std::filesystem::copy_options::recursive);
}

}  // namespace arealist_test
