// The shipped services, rated by `systemd-analyze security --offline=yes`
// through tests/install/check_unit_security.sh: each rates at most the
// threshold packaging/README.md sets for this systemd version, and the
// units as they were (a user, a umask, NoNewPrivileges=, PrivateTmp= and
// ProtectSystem=full only: 8.7, "EXPOSED", with the host's network, home
// directories, devices, set-ID files, every system call and capability
// open to a run) rate above it. Where systemd-analyze is missing the rows
// skip (in CI they fail).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "tests/support/board_dir.h"

namespace hostile_test {
namespace {

using testing_support::BoardDir;

struct Rating {
    int status = -1;
    std::string output;
};

// The check over one unit file, its output and exit status.
Rating rate(const std::string& unit) {
    const std::string command = std::string("bash '") + ZENTA_SOURCE_DIR +
                                "/tests/install/check_unit_security.sh' '" + ZENTA_SOURCE_DIR +
                                "' '" + unit + "' 2>&1";
    Rating rating;
    std::FILE* out = ::popen(command.c_str(), "r");
    if (out == nullptr) return rating;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, out)) > 0;) {
        rating.output.append(buffer, n);
    }
    const int status = ::pclose(out);
    if (WIFEXITED(status)) rating.status = WEXITSTATUS(status);
    return rating;
}

constexpr int kSkipped = 77;

class ShippedUnit : public ::testing::TestWithParam<const char*> {};

TEST_P(ShippedUnit, RatesAtMostTheThreshold) {
    const Rating rating =
        rate(std::string(ZENTA_SOURCE_DIR) + "/packaging/systemd/" + GetParam() + "@.service");
    if (rating.status == kSkipped) GTEST_SKIP() << rating.output;
    EXPECT_EQ(rating.status, 0) << rating.output;
}

INSTANTIATE_TEST_SUITE_P(Services, ShippedUnit,
                         ::testing::Values("areakeep", "laurelboard", "arealist"));

TEST(UnitSandbox, TheUnitsAsTheyWereRateAboveTheThreshold) {
    const BoardDir scratch;
    scratch.write("exposed@.service",
                  "[Unit]\nDescription=Clean the file catalogues of Zenta board %i\n\n"
                  "[Service]\nType=oneshot\nUser=zenta\nGroup=zenta\n"
                  "ExecStart=@ZENTA_BINDIR@/areakeep --quiet /1/2/3/ALL\n"
                  "UMask=0022\nNoNewPrivileges=yes\nPrivateTmp=yes\nProtectSystem=full\n");
    const Rating rating = rate(scratch.at("exposed@.service"));
    if (rating.status == kSkipped) GTEST_SKIP() << rating.output;
    EXPECT_EQ(rating.status, 1) << rating.output;
    EXPECT_NE(rating.output.find("FAIL: exposed@.service scores "), std::string::npos)
        << rating.output;
    EXPECT_NE(rating.output.find(", above the threshold "), std::string::npos) << rating.output;
}

}  // namespace
}  // namespace hostile_test
