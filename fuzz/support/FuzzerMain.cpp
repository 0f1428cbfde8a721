// The libFuzzer side of FuzzCheck.h: libFuzzer brings main; a broken property aborts.

#include "fuzz/support/FuzzCheck.h"

#include "engine/core/Log.h"

#include <cstdio>
#include <cstdlib>

namespace Fuzzing {

void FuzzFail(const std::string& what) {
    std::fprintf(stderr, "fuzz property broken (%s): %s\n", SOLAR_FUZZ_NAME, what.c_str());
    std::abort();
}

void QuietLog() {
    static const int sink = Engine::Log::Attach([](const Engine::LogEntry&) {});
    (void)sink;
    Engine::Log::SetEcho(false);
}

}  // namespace Fuzzing
