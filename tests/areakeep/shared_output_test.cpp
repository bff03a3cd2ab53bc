// Standard error where the screen goes: in a combined log (`2>&1`, the
// journal) a section's summary follows that section's listing; on the
// terminal that shows the screen the host's lines wait below the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/areakeep/board_fixture.h"

namespace areakeep_test {
namespace {

// Sections A and B of two entries each.
void two_sections(const BoardDir& board) {
    board.write("ZENTACFG.INI", config_text(plain_sections(2)));
    board.write("FILES/A/XFERFILE.DAT",
                record_of({"A2.ZIP", "2", "01-05-92", "", "0", "a two"}) +
                    record_of({"A1.ZIP", "1", "01-05-92", "", "0", "a one"}));
    board.write("FILES/B/XFERFILE.DAT",
                record_of({"B1.ZIP", "1", "01-05-92", "", "0", "b one"}) +
                    record_of({"B1.ZIP", "1", "01-05-92", "", "0", "copy"}));
}

// Where `line` stands in `lines`, which must hold it exactly once.
std::ptrdiff_t at(const std::vector<std::string>& lines, const std::string& line) {
    EXPECT_EQ(std::count(lines.begin(), lines.end(), line), 1) << line;
    return std::find(lines.begin(), lines.end(), line) - lines.begin();
}

TEST(CombinedLog, EachSectionsSummaryFollowsItsListing) {
    BoardDir board;
    two_sections(board);
    const ProcessRun run =
        testing_support::run_program("areakeep", board, {"/1/A/B"}, {{"COMSPEC", "/bin/true"}}, "",
                                     0, testing_support::Streams::Combined);
    ASSERT_EQ(run.status, 0) << run.transcript;
    EXPECT_EQ(run.errors, "");
    const std::vector<std::string>& log = run.lines;
    const std::vector<std::ptrdiff_t> order = {
        at(log, "Section 'A' Download; Directory - Area A"),
        at(log, "  1 A1.ZIP              1  01-05-92   0 a one"),
        at(log, "  2 A2.ZIP              2  01-05-92   0 a two"),
        at(log, "areakeep: Section 'A' - Area A"),
        at(log, "areakeep:   wrote 2 records to XFERFILE.DAT"),
        at(log, "Dupe File B1.ZIP: Removing duplicate entry..."),
        at(log, "Section 'B' Download; Directory - Area B"),
        at(log, "  1 B1.ZIP              1  01-05-92   0 b one"),
        at(log, "areakeep: Section 'B' - Area B"),
        at(log, "areakeep:   wrote 1 record to XFERFILE.DAT"),
        at(log, std::string(33, ' ') + "**** All Done ****"),
        at(log, "areakeep: Ran the command processor with \"C:\"."),
    };
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end())) << run.transcript;
}

// The same run with the streams apart writes the same rows and lines.
TEST(CombinedLog, HoldsWhatTheStreamsApartHold) {
    BoardDir combined_board, apart_board;
    two_sections(combined_board);
    two_sections(apart_board);
    const std::map<std::string, std::string> env{{"COMSPEC", "/bin/true"}};
    const ProcessRun combined = testing_support::run_program(
        "areakeep", combined_board, {"/1/A/B"}, env, "", 0, testing_support::Streams::Combined);
    const ProcessRun apart = testing_support::run_program("areakeep", apart_board, {"/1/A/B"}, env);
    const auto non_blank = [](std::vector<std::string> lines, bool host) {
        std::erase_if(lines, [host](const std::string& line) {
            return line.empty() || line.starts_with("areakeep: ") != host ||
                   line.find("/zenta-test-") != std::string::npos ||
                   line.starts_with("areakeep: Run of ");
        });
        return lines;
    };
    EXPECT_EQ(non_blank(combined.lines, false), non_blank(apart.lines, false));
    EXPECT_EQ(non_blank(combined.lines, true), non_blank(apart.error_lines, true));
}

// A tmux server of its own, with one 80 x 25 pane and no status line.
class TmuxPane {
public:
    explicit TmuxPane(const BoardDir& scratch) : scratch_(scratch) {
        scratch_.write("tmux.conf", "set -g status off\nset -g history-limit 5000\n");
        socket_ = scratch_.at("tmux.sock");
    }
    ~TmuxPane() { (void)tmux("kill-server"); }

    // Runs `command` in the pane and waits (up to 20 s) for it to end.
    bool run(const std::string& command) {
        const std::string done = scratch_.at("done");
        (void)tmux("-f " + quoted(scratch_.at("tmux.conf")) + " new-session -d -x 80 -y 25 " +
                   quoted(command + "; echo $? > " + quoted(done) + "; sleep 60"));
        for (int i = 0; i < 400; ++i) {
            if (scratch_.exists("done")) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }
    // The pane's history and screen, line by line, trailing blanks removed.
    std::vector<std::string> capture() {
        const std::string file = scratch_.at("capture.txt");
        (void)tmux("capture-pane -p -S - > " + quoted(file));
        std::ifstream in(file);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) {
            line.erase(line.find_last_not_of(' ') + 1);
            lines.push_back(line);
        }
        while (!lines.empty() && lines.back().empty()) lines.pop_back();
        return lines;
    }

private:
    static std::string quoted(const std::string& text) {
        std::string out = "'";
        for (const char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
        return out + "'";
    }
    int tmux(const std::string& args) {
        return std::system(("tmux -S " + quoted(socket_) + " " + args + " 2>/dev/null").c_str());
    }

    const BoardDir& scratch_;
    std::string socket_;
};

bool tmux_missing() {
    return std::system("command -v tmux >/dev/null 2>&1") != 0;
}

// The README's "try without risk" dry run, in a terminal: the screen stays
// whole, and the summary comes below its last screen when the run ends.
TEST(SharedTerminal, TheSummaryComesBelowTheWholeScreen) {
    if (tmux_missing()) {
        const char* ci = std::getenv("CI");
        ASSERT_FALSE(ci != nullptr && std::string(ci) == "true")
            << "tmux is not installed (.ci/run installs it)";
        GTEST_SKIP() << "tmux is not installed";
    }
    BoardDir board, scratch;
    two_sections(board);
    board.write("ZENTA.LCK", "");  // the lock an earlier real run made
    TmuxPane pane(scratch);
    ASSERT_TRUE(pane.run("cd '" + board.path() + "' && ZENTA_DRIVES=C='" + board.path() +
                         "' COMSPEC=/bin/true '" + std::string(ZENTA_BIN_DIR) +
                         "/areakeep' --dry-run /1/A/B"));
    EXPECT_EQ(scratch.read("done"), "0\n");
    const std::vector<std::string> lines = pane.capture();
    const auto first_line = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.starts_with("areakeep: ");
    });
    ASSERT_NE(first_line, lines.end());
    const auto screen_rows = all_done_lines();
    ASSERT_GE(first_line - lines.begin(), static_cast<std::ptrdiff_t>(screen_rows.size()));
    EXPECT_EQ(std::vector<std::string>(first_line - static_cast<std::ptrdiff_t>(screen_rows.size()),
                                       first_line),
              screen_rows);
    // Every host line is below the screen, the dry run's summary whole.
    const std::vector<std::string> below(first_line, lines.end());
    EXPECT_TRUE(std::all_of(below.begin(), below.end(), [](const std::string& line) {
        return line.starts_with("areakeep: ");
    }));
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) { return line.starts_with("areakeep: "); }),
              static_cast<std::ptrdiff_t>(below.size()));
    for (const char* line : {"areakeep: Section 'A' - Area A", "areakeep: Section 'B' - Area B",
                             "areakeep: Then run the command processor with \"C:\"."}) {
        EXPECT_NE(std::find(below.begin(), below.end(), line), below.end()) << line;
    }
}

}  // namespace
}  // namespace areakeep_test
