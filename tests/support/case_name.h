// Names each case of a table of gtest cases (a parameterised test) after its
// `name`, so that a failure names its case and one case can be run alone.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace testing_support {

struct CaseName {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return std::string(info.param.name);
    }
};

}  // namespace testing_support
