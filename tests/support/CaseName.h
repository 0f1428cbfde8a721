#pragma once
// Names table-driven test cases after their `name` field:
//   INSTANTIATE_TEST_SUITE_P(Table, MyTest, ::testing::Values(...), Testing::CaseName());
// and, with `using Testing::PrintTo;` in the namespace of the row type, failures name the row
// instead of printing its bytes.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace Testing {

struct CaseName {
    template <class T>
    std::string operator()(const ::testing::TestParamInfo<T>& param) const {
        return param.param.name;
    }
};

template <class Case>
    requires requires(const Case& c) { c.name; }
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

}  // namespace Testing
