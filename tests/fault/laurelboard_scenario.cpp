// A two-pass posting laurelboard run under every fault at every point: the
// settings, the index, the text section file and the message are each their
// old selves or whole new ones, and a second run ends where it should.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "host/host.h"
#include "laurelboard/run.h"
#include "tests/fault/fault_harness.h"
#include "tests/fault/scenarios.h"
#include "tests/support/board_builder.h"

namespace fault_test {
namespace {

using testing_support::laurelboard_files::kRunTime;

using testing_support::laurelboard_files::kConfig;
using testing_support::laurelboard_files::kIndex;
constexpr const char* kText = testing_support::laurelboard_files::kTextFile;
constexpr const char* kMessage = "BBS/MSGS/A/MSG00006";  // the message this run posts

struct Replaced {
    const char* path;
    std::uint32_t mode;
};
// The files a posting run replaces, with their bits; the new message takes
// the bits of the base's newest message (MSG00005).
const std::vector<Replaced> kReplaced{{kConfig, 0640}, {kIndex, 0664}, {kText, 0604}};
constexpr std::uint32_t kMessageMode = 0640;

std::string users() {
    using namespace testing_support::laurelboard_files;
    return user_file(users_with_figures(10, [](int i) { return i * 7L % 11; }));
}

class LaurelboardScenario final : public Scenario {
public:
    LaurelboardScenario() {
        take_reference();
        // The run after one that stepped the counter: not due, text pass only.
        reference_twice_ = fault_free_result(*this, 2);
        const mode_t mask = ::umask(022);
        ::umask(mask);
        default_mode_ = 0666 & ~static_cast<std::uint32_t>(mask);
    }

    std::string program() const override { return "laurelboard"; }

    void build(const BoardDir& board) const override {
        board.write(kConfig, testing_support::laurelboard_files::config_text(
                                 testing_support::laurelboard_files::Settings{}));
        board.write(testing_support::laurelboard_files::kUsers, users());
        board.write(kIndex, testing_support::laurelboard_files::index_with_base_a_at(5));
        board.write(kText, "the bulletin of the last run\r\n");
        board.write("BBS/MSGS/A/MSG00004", "an older message\r\n");
        board.write("BBS/MSGS/A/MSG00005", "the newest message\r\n");
        board.set_mode("BBS/MSGS/A/MSG00004", 0600);
        board.set_mode("BBS/MSGS/A/MSG00005", kMessageMode);
        for (const Replaced& r : kReplaced) board.set_mode(r.path, r.mode);
    }

    void run(Run& run, const BoardDir& board, zenta::host::FileSystem& fs) const override {
        run.clock.set(kRunTime);
        zenta::host::Host host = run.host_for(board, fs, {});
        run.status = laurelboard::run(host);
    }

    void check_left(const BoardDir& board, const Run& run, const FaultPlan& plan) const override {
        const Files now = files_of(board);
        std::map<std::string, bool> is_new;
        for (const Replaced& r : kReplaced) {
            SCOPED_TRACE(r.path);
            ASSERT_EQ(now.count(r.path), 1u) << "the file is gone";
            const std::string& bytes = now.at(r.path);
            EXPECT_TRUE(bytes == initial_.at(r.path) || bytes == reference_.at(r.path))
                << "short or torn: " << bytes.size() << " bytes";
            is_new[r.path] = bytes == reference_.at(r.path);
            EXPECT_EQ(mode_of(board, r.path), r.mode);
        }
        const bool posted = now.count(kMessage) != 0;
        if (posted) {
            EXPECT_EQ(now.at(kMessage), reference_.at(kMessage)) << "a short or torn message";
            // A new message takes the bits of the base's newest one; where a
            // fault kept the run from looking, it has the usual default.
            const std::uint32_t mode = mode_of(board, kMessage);
            EXPECT_TRUE(mode == kMessageMode || mode == default_mode_) << std::oct << mode;
        }
        // The settings are replaced before anything else is written.
        if (is_new[kText] || is_new[kIndex] || posted) {
            EXPECT_TRUE(is_new[kConfig]);
        }
        // INDEX.MSB is advanced before the message is put in place: a
        // message is never there uncounted. A number taken and left without
        // its message (used up) is a power cut's, or the run said why.
        if (posted) {
            EXPECT_TRUE(is_new[kIndex]) << "message 6 in place, uncounted";
        }
        if (is_new[kIndex] && !posted && !run.power_cut) {
            EXPECT_TRUE(run.shows("Error")) << "INDEX.MSB advanced silently without message 6";
        }
        if (run.status == 0) {
            for (const Replaced& r : kReplaced) EXPECT_TRUE(is_new[r.path]) << r.path;
            EXPECT_TRUE(posted) << "a run that reported success did not post";
        } else if (!run.power_cut) {
            EXPECT_EQ(run.status, 1);
            EXPECT_GT(run.number_after("Error "), 0) << "a failed run that does not say why";
        }
        expect_only_its_changes(
            now, plan, [&](const std::string& path) { return is_new.count(path) != 0; },
            [](const std::string& path) { return path == kMessage; });
    }

    void check_second(const BoardDir& board, const Run& run, const Files& left,
                      const FaultPlan&) const override {
        EXPECT_EQ(run.status, 0) << "the run after the fault";
        Files expected;
        if (left.at(kConfig) == initial_.at(kConfig)) {
            expected = reference_;  // the fault came before anything changed
        } else {
            // The faulty run used the posting day: this one steps the counter
            // again and writes the text section only; the index and the
            // message stay as the faulty run left them.
            expected = reference_twice_;
            expected[kIndex] = left.at(kIndex);
            if (left.count(kMessage) == 0) expected.erase(kMessage);
        }
        // Temporary files the fault left are gone where this run replaced a
        // file (see fault_harness.h); in the message base, where it posts
        // nothing, they stay as they were.
        for (const auto& [path, bytes] : left) {
            if (is_temp_file(path) && path.starts_with("BBS/MSGS/A/")) {
                expected[path] = bytes;
            }
        }
        EXPECT_EQ(differences(files_of(board), expected), "")
            << "the run after the fault ends elsewhere";
        for (const Replaced& r : kReplaced) EXPECT_EQ(mode_of(board, r.path), r.mode) << r.path;
    }

private:
    Files reference_twice_;
    std::uint32_t default_mode_ = 0;  // what a new file gets
};

}  // namespace

const Scenario& laurelboard_scenario() {
    static const LaurelboardScenario instance;
    return instance;
}

}  // namespace fault_test
