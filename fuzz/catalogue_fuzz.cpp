// A section's XFERFILE.DAT, through a whole areakeep run: the first input
// byte picks the options (/1, /2, /3 by its low bits), the rest is the
// catalogue of section A, whose directory holds two listed files.
//
// Whatever the records hold, the run ends with its status, the section
// holds a whole catalogue (the old bytes, or a new one of whole records with
// the old one as XFERFILE.BAK), no temporary file is left and nothing else
// of the board changes.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "areakeep/run.h"
#include "fuzz/fuzz_board.h"
#include "host/host.h"
#include "tests/support/board_builder.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/recording_runner.h"

namespace {

const std::string kConfig =
    testing_support::areakeep_files::config_text({{"C:\\FILES\\A", "Uploads"}});
const std::string kListedA = "the bytes of A";
const std::string kListedB = "b";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const unsigned options = data[0];
    const std::string catalogue(reinterpret_cast<const char*>(data) + 1, size - 1);
    fuzz::scratch().write("ZENTACFG.INI", kConfig);
    fuzz::scratch().write("FILES/A/XFERFILE.DAT", catalogue);
    fuzz::scratch().write("FILES/A/A.ZIP", kListedA);
    fuzz::scratch().write("FILES/A/B.ZIP", kListedB);
    for (const std::string& name : fuzz::scratch().names_in("FILES/A")) {
        if (name != "XFERFILE.DAT" && name != "A.ZIP" && name != "B.ZIP") {
            fuzz::scratch().remove("FILES/A/" + name);
        }
    }
    fuzz::scratch().remove("ERROR.LOG");

    std::string tail = "/A";
    if (options & 1) tail += "/1";
    if (options & 2) tail += "/2";
    if (options & 4) tail += "/3";
    zenta::host::PosixFileSystem fs;
    testing_support::RecordingDisplay display;
    testing_support::FixedClock clock({1993, 1, 15, 14, 5, 9, 0});
    testing_support::RecordingRunner runner;
    struct : zenta::host::Diagnostics {
        void say(std::string_view) override {}
    } diagnostics;
    std::ostringstream discarded;
    zenta::host::Host host{
        fs,
        display,
        clock,
        runner,
        diagnostics,
        {{"ZENTA_DRIVES", "C=" + fuzz::scratch().path()}, {"COMSPEC", "command"}},
        fuzz::scratch().path(),
        {tail},
        discarded};
    const int status = areakeep::run(host);

    fuzz::require(status == 0 || status == 1, "the run ends done or failed");
    const std::string now = fuzz::scratch().read("FILES/A/XFERFILE.DAT");
    if (now != catalogue) {
        fuzz::require(now.size() % 256 == 0, "a new catalogue of whole records");
        fuzz::require(fuzz::scratch().read("FILES/A/XFERFILE.BAK") == catalogue,
                      "the old catalogue is the backup");
    }
    if (status == 0) fuzz::require(runner.calls.size() == 1, "a done run ends with the command");
    for (const std::string& name : fuzz::scratch().names_in("FILES/A")) {
        fuzz::require(
            name == "XFERFILE.DAT" || name == "XFERFILE.BAK" || name == "A.ZIP" || name == "B.ZIP",
            "no other file in the section");
    }
    fuzz::require(fuzz::scratch().read("FILES/A/A.ZIP") == kListedA &&
                      fuzz::scratch().read("FILES/A/B.ZIP") == kListedB,
                  "listed files are only looked at");
    fuzz::require(fuzz::scratch().read("ZENTACFG.INI") == kConfig, "ZENTACFG.INI is only read");
    return 0;
}
