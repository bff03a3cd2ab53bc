// areakeep /ALL/1/2/3 under every fault at every point: no catalogue is
// ever lost, the log only grows by whole lines, and a second run finishes
// the job.
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "areakeep/run.h"
#include "host/host.h"
#include "tests/fault/fault_harness.h"
#include "tests/fault/scenarios.h"
#include "tests/support/board_builder.h"

namespace fault_test {
namespace {

using testing_support::areakeep_files::kRunTime;
const std::string kEarlierLog = "Error - 62  at 01:02:03 on 01-01-1993 - AREAKEEP\r\n";

struct Section {
    char letter;
    std::string dir;  // host-relative directory of the catalogue
    std::uint32_t mode;
};

// A: deleted record, duplicate, missing file, sizes to refresh, an earlier
// backup. B: out of order, no backup. C: a CD-ROM section, whose listed
// files are never opened.
const std::vector<Section> kSections{
    {'A', "FILES/A", 0640}, {'B', "FILES/B", 0604}, {'C', "CDCAT/C", 0644}};

using testing_support::areakeep_files::deleted_record;
using testing_support::areakeep_files::entry;
using testing_support::areakeep_files::Entry;
using testing_support::areakeep_files::record_of;

using testing_support::areakeep_files::catalogue_of;

// A later copy of an entry already listed.
Entry copy_of(const std::string& name, const std::string& size) {
    Entry copy = entry(name, size);
    copy.description = "A copy";
    return copy;
}

using testing_support::catalogue_lines;
using testing_support::rewritten;

// The new catalogues a run may write: the fault-free one, and the same with
// any entry as the old catalogue had it, which a size check that the error
// trap passed over leaves (a step that fails stores nothing; a listed file
// that is there but cannot be opened keeps its entry, even under "/3").
// Every catalogue is sorted ("/1") and holds each name once.
std::set<std::string> new_catalogues(const std::string& old_bytes, const std::string& new_bytes) {
    std::map<std::string, std::vector<std::vector<std::string>>> choices;  // name -> versions
    for (const auto& entry : catalogue_lines(new_bytes)) choices[entry[0]].push_back(entry);
    std::set<std::string> seen;
    for (const auto& entry : catalogue_lines(old_bytes)) {
        if (entry[0] == " " || !seen.insert(entry[0]).second) continue;  // deleted, or a copy
        auto& versions = choices[entry[0]];
        if (versions.empty()) versions.push_back({});  // dropped: the empty version
        versions.push_back(entry);
    }
    std::vector<std::vector<std::vector<std::string>>> catalogues{{}};
    for (const auto& [name, versions] : choices) {  // in name order
        std::vector<std::vector<std::vector<std::string>>> longer;
        for (const auto& catalogue : catalogues) {
            for (const auto& version : versions) {
                auto next = catalogue;
                if (!version.empty()) next.push_back(version);
                longer.push_back(std::move(next));
            }
        }
        catalogues = std::move(longer);
    }
    std::set<std::string> variants;
    for (const auto& catalogue : catalogues) variants.insert(rewritten(catalogue));
    return variants;
}

std::string config() {
    return testing_support::areakeep_files::config_text(
        {{"C:\\FILES\\A", "Uploads"}, {"C:\\FILES\\B", "Games"}, {"D:\\DISC1 /CDROM", "Disc"}});
}

class AreakeepScenario final : public Scenario {
public:
    AreakeepScenario() {
        take_reference();
        for (const Section& s : kSections) {
            const std::string dat = s.dir + "/XFERFILE.DAT";
            acceptable_[dat] = new_catalogues(initial_.at(dat), reference_.at(dat));
        }
    }

    std::string program() const override { return "areakeep"; }

    void build(const BoardDir& board) const override {
        board.write("ZENTACFG.INI", config());
        board.write("ERROR.LOG", kEarlierLog);
        board.write("FILES/A/XFERFILE.DAT",
                    record_of(entry("ZED.ZIP", "100")) + deleted_record() +
                        catalogue_of({entry("ALPHA.ZIP", "5"), copy_of("ZED.ZIP", "9"),
                                      entry("BETA.ZIP", "3"), entry("MIDI.ZIP", "12")}));
        board.write("FILES/A/XFERFILE.BAK", "earlier backup\r\n");
        board.set_mode("FILES/A/XFERFILE.BAK", 0600);
        board.write("FILES/A/ZED.ZIP", "7 bytes");
        board.write("FILES/A/BETA.ZIP", "abc");
        board.write("FILES/A/MIDI.ZIP", "twelve bytes");
        board.write("FILES/A/README.TXT", "not a catalogue\r\n");
        board.write("FILES/B/XFERFILE.DAT",
                    catalogue_of({entry("TWO.ZIP", "2"), entry("ONE.ZIP", "1")}));
        board.write("FILES/B/TWO.ZIP", "22");
        board.write("FILES/B/ONE.ZIP", "1");
        board.write("CDCAT/C/XFERFILE.DAT",
                    record_of(entry("X.ZIP", "10")) + deleted_record() +
                        catalogue_of({entry("A.ZIP", "20"), copy_of("X.ZIP", "30")}));
        for (const Section& s : kSections) board.set_mode(s.dir + "/XFERFILE.DAT", s.mode);
    }

    void run(Run& run, const BoardDir& board, zenta::host::FileSystem& fs) const override {
        run.clock.set(kRunTime);
        zenta::host::Host host = run.host_for(board, fs, {"/ALL/1/2/3"}, {{"COMSPEC", "command"}});
        run.status = areakeep::run(host);
    }

    void check_left(const BoardDir& board, const Run& run, const FaultPlan& plan) const override {
        const Files now = files_of(board);
        for (const Section& s : kSections) {
            SCOPED_TRACE(std::string("section ") + s.letter);
            const std::string dat = s.dir + "/XFERFILE.DAT";
            const std::string bak = s.dir + "/XFERFILE.BAK";
            ASSERT_EQ(now.count(dat), 1u) << "the catalogue is gone";
            const std::string& bytes = now.at(dat);
            const bool replaced = bytes != initial_.at(dat);
            EXPECT_TRUE(!replaced || acceptable_.at(dat).count(bytes) != 0)
                << "a torn or wrong catalogue of " << bytes.size() << " bytes";
            if (replaced) {
                ASSERT_EQ(now.count(bak), 1u) << "new catalogue without its backup";
                EXPECT_EQ(now.at(bak), initial_.at(dat)) << "the backup is not the old catalogue";
            }
            EXPECT_EQ(mode_of(board, dat), s.mode);
            if (now.count(bak) != 0 && now.at(bak) == initial_.at(dat)) {
                EXPECT_EQ(mode_of(board, bak), s.mode);
            }
            // What the run says of the section is what happened to it.
            const std::string section = std::string("Section '") + s.letter + "'";
            if (run.says(section + " left unchanged")) {
                EXPECT_FALSE(replaced) << "said unchanged, but was replaced";
            }
            if (run.says(section + " rewritten, but not confirmed on disk")) {
                EXPECT_TRUE(replaced) << "said rewritten, but was left as it was";
                EXPECT_EQ(run.status, 1);
            }
            if (run.status == 0) {
                EXPECT_TRUE(replaced) << "a run that reported success left a section as it was";
            }
        }
        check_log(now, run);
        expect_only_its_changes(
            now, plan,
            [](const std::string& path) {
                return path.ends_with("XFERFILE.DAT") || path.ends_with("XFERFILE.BAK") ||
                       path == "ERROR.LOG";
            },
            [](const std::string& path) { return path.ends_with("XFERFILE.BAK"); });
        if (run.status == 0) {
            EXPECT_EQ(run.runner.calls.size(), 1u) << "a run that reported success";
        } else if (!run.power_cut) {
            EXPECT_EQ(run.status, 1);
        }
    }

    void check_second(const BoardDir& board, const Run& run, const Files& left,
                      const FaultPlan&) const override {
        EXPECT_EQ(run.status, 0) << "the run after the fault";
        Files expected = reference_;
        for (const Section& s : kSections) {
            expected[s.dir + "/XFERFILE.BAK"] = left.at(s.dir + "/XFERFILE.DAT");
        }
        expected["ERROR.LOG"] = left.at("ERROR.LOG");
        // Temporary files the fault left are gone: this run rewrote every
        // section, and removed them (see fault_harness.h).
        EXPECT_EQ(differences(files_of(board), expected), "")
            << "the run after the fault ends elsewhere";
        for (const Section& s : kSections) {
            EXPECT_EQ(mode_of(board, s.dir + "/XFERFILE.DAT"), s.mode);
        }
    }

private:
    // ERROR.LOG keeps its lines and grows by whole ones: exactly the line of
    // the error screen the run showed, when it showed one.
    void check_log(const Files& now, const Run& run) const {
        ASSERT_EQ(now.count("ERROR.LOG"), 1u);
        const std::string& log = now.at("ERROR.LOG");
        ASSERT_TRUE(log.starts_with(kEarlierLog)) << "ERROR.LOG lost its lines";
        const std::string added = log.substr(kEarlierLog.size());
        static const std::regex line(
            "(Error - ([0-9]+)  at 14:05:09 on 01-15-1993 - AREAKEEP\r\n)*");
        EXPECT_TRUE(std::regex_match(added, line)) << "not whole log lines: " << added;
        const std::size_t lines =
            static_cast<std::size_t>(std::count(added.begin(), added.end(), '\n'));
        if (run.power_cut) {
            EXPECT_LE(lines, 1u);
            return;
        }
        if (run.shows("AREAKEEP has had an ERROR!")) {
            const int code = run.number_after("ERROR #");
            EXPECT_EQ(added, "Error - " + std::to_string(code) +
                                 "  at 14:05:09 on 01-15-1993 - AREAKEEP\r\n");
        } else {
            EXPECT_EQ(added, "") << "a log line without the error screen";
        }
    }

    std::map<std::string, std::set<std::string>> acceptable_;  // catalogue -> new ones
};

}  // namespace

const Scenario& areakeep_scenario() {
    static const AreakeepScenario instance;
    return instance;
}

}  // namespace fault_test
