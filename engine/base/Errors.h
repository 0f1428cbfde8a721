#pragma once
// The errors of the base library.

#include <stdexcept>
#include <string>

namespace Engine {

// A value outside the range an operation accepts (a date-time outside the years 1 to 9999,
// a month 13, a non-finite number of milliseconds).
class ArgumentOutOfRangeError : public std::out_of_range {
public:
    explicit ArgumentOutOfRangeError(const std::string& message) : std::out_of_range(message) {}
};

// A text that does not match the pattern or number style it is read with, or a pattern that
// cannot be used.
class FormatError : public std::runtime_error {
public:
    explicit FormatError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace Engine
