#pragma once
// What a fuzz target checks beyond "nothing crashes": FuzzCheck(condition, what) reports a
// broken property. In the libFuzzer executable the report is printed and the run aborts, so
// libFuzzer keeps the input as a crash; in the regression test (a unit test) it throws
// FuzzFailure, which fails that case.
//
// A target defines
//   extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
// and returns 0. Errors that the code under test reports as designed (an exception it
// documents, a load report) are caught and are not findings; anything else that escapes is.

#include <stdexcept>
#include <string>

namespace Fuzzing {

class FuzzFailure : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// Defined once per executable (FuzzerMain.cpp, RegressionMain.cpp).
[[noreturn]] void FuzzFail(const std::string& what);

inline void FuzzCheck(bool condition, const char* what) {
    if (!condition) FuzzFail(what);
}

// Sends the engine's log lines nowhere for the life of the process: a fuzz run writes
// thousands of expected error lines.
void QuietLog();

}  // namespace Fuzzing
