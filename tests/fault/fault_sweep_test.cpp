// Every fault plan at every point of both programs' runs.
#include <gtest/gtest.h>

#include <tuple>

#include "tests/fault/fault_harness.h"
#include "tests/fault/scenarios.h"

namespace fault_test {
namespace {

using MakeScenario = const Scenario& (*)();

// Pairs the two scenario makers with the plans of fault_plans(), one test per pair, and leaves
// judging the boards to the scenario's own checks. The parameter is a maker, not a scenario, so
// nothing is built before a test body calls it.
class FaultSweep : public ::testing::TestWithParam<std::tuple<MakeScenario, FaultPlan>> {};

TEST_P(FaultSweep, NoFaultLosesBoardData) {
    const auto& [make, plan] = GetParam();
    // A count of zero would mean the plan struck nowhere.
    EXPECT_GT(sweep(make(), plan), 0);
}

std::string sweep_name(const ::testing::TestParamInfo<FaultSweep::ParamType>& info) {
    const auto& [make, plan] = info.param;
    // Any maker but the first is named laurelboard, so a third scenario needs its own branch.
    const std::string program = make == &areakeep_scenario ? "areakeep" : "laurelboard";
    return program + "_" + plan_test_name(plan);
}

INSTANTIATE_TEST_SUITE_P(EveryPlan, FaultSweep,
                         ::testing::Combine(::testing::Values(&areakeep_scenario,
                                                              &laurelboard_scenario),
                                            ::testing::ValuesIn(fault_plans())),
                         sweep_name);

}  // namespace
}  // namespace fault_test
