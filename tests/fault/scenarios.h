// The whole-program scenarios of the fault sweep, each made once (making one
// runs its program fault-free for the reference results).
//
// * areakeep /ALL/1/2/3 over three sections: deleted and duplicate entries,
//   a missing file, sizes to refresh, an earlier backup, a CD-ROM section.
// * laurelboard on its posting day with both outputs on: the settings, the
//   text section file, the message and INDEX.MSB, in two passes.
#pragma once

#include "tests/fault/fault_harness.h"

namespace fault_test {

const Scenario& areakeep_scenario();
const Scenario& laurelboard_scenario();

}  // namespace fault_test
