#pragma once
// Sets TZ (and tzset) for the life of a test scope, restoring the previous value after.

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace Testing {

class TzScope {
public:
    explicit TzScope(const char* zone) {
        if (const char* old = std::getenv("TZ")) previous = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~TzScope() {
        if (previous) {
            setenv("TZ", previous->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }
    TzScope(const TzScope&) = delete;
    TzScope& operator=(const TzScope&) = delete;

private:
    std::optional<std::string> previous;
};

}  // namespace Testing
