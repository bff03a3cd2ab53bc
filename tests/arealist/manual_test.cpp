// arealist(1) against the program: every option the program takes is in the
// manual and every option the manual gives is one the program takes, and
// every arealist command of its EXAMPLES runs on the sample board with
// status 0, writing what it names.
#include <gtest/gtest.h>

#include <fstream>
#include <iomanip>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "arealist/options.h"
#include "tests/arealist/list_board.h"

namespace arealist_test {
namespace {

std::string manual() {
    std::ifstream in(std::string(ZENTA_SOURCE_DIR) + "/docs/arealist.1");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The page's text with its escapes for a minus and a backslash undone.
std::string plain(std::string text) {
    text = std::regex_replace(text, std::regex(R"(\\-)"), "-");
    return std::regex_replace(text, std::regex(R"(\\e)"), "\\");
}

TEST(Manual, TellsEveryOptionTheProgramTakesAndNoOther) {
    const std::string page = plain(manual());
    std::set<std::string> taken{"--dry-run", "--quiet", "--help", "--version"};
    for (const zenta::HostOption& option : arealist::host_options()) {
        taken.insert(std::string(option.name));
    }
    std::set<std::string> told;
    const std::regex item(R"(\n\.(?:B|BI|BR) (--[a-z-]+))");
    for (auto it = std::sregex_iterator(page.begin(), page.end(), item);
         it != std::sregex_iterator(); ++it) {
        told.insert((*it)[1]);
    }
    EXPECT_EQ(told, taken);
}

// The arealist commands of EXAMPLES, continuation lines joined, each as its
// arguments (a double-quoted one kept whole).
std::vector<std::vector<std::string>> example_commands() {
    const std::string page = plain(manual());
    const std::string examples = page.substr(page.find(".SH EXAMPLES"));
    std::vector<std::vector<std::string>> commands;
    const std::string joined = std::regex_replace(examples, std::regex("\\\\\n *"), "");
    std::istringstream lines(joined.substr(0, joined.find(".SH NOTES")));
    for (std::string line; std::getline(lines, line);) {
        const std::size_t at = line.find("arealist --");
        if (at == std::string::npos) continue;
        std::vector<std::string> args;
        std::istringstream words(line.substr(at + 9));
        for (std::string word; words >> std::quoted(word);) args.push_back(word);
        commands.push_back(args);
    }
    return commands;
}

TEST(Manual, ExamplesRunOnTheSampleBoard) {
    const auto commands = example_commands();
    ASSERT_GE(commands.size(), 4u);
    for (std::vector<std::string> args : commands) {
        std::string shown;
        for (const std::string& arg : args) shown += arg + " ";
        SCOPED_TRACE(shown);
        BoardDir board;
        copy_sample_board(board);
        board.make_dir("BBS/out");
        board.make_dir("BBS/www");
        for (std::string& arg : args) {
            arg = std::regex_replace(arg, std::regex("^/var/www/html/"), "www/");
        }
        const ProcessRun run = run_arealist(board, args, "BBS");
        EXPECT_EQ(run.status, 0) << run.errors;
        for (std::size_t k = 0; k + 1 < args.size(); ++k) {
            if (args[k] == "--text" || args[k] == "--html" || args[k] == "--json" ||
                args[k] == "--feed") {
                EXPECT_TRUE(board.exists("BBS/" + args[k + 1])) << args[k + 1];
            }
        }
    }
}

}  // namespace
}  // namespace arealist_test
