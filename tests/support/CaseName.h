#pragma once
// Names table-driven test cases after their `name` field:
//   INSTANTIATE_TEST_SUITE_P(Table, MyTest, ::testing::Values(...), Testing::CaseName());

#include <gtest/gtest.h>

#include <string>

namespace Testing {

struct CaseName {
    template <class T>
    std::string operator()(const ::testing::TestParamInfo<T>& param) const {
        return param.param.name;
    }
};

}  // namespace Testing
