#pragma once
// A value of a CSV record: text, a number or a flag, that can be rendered as text (invariant
// culture) and so converted to a number. The CSV reader always stores text.

#include <cstdint>
#include <string>
#include <variant>

class ConvertibleValue {
public:
    ConvertibleValue() = default;
    ConvertibleValue(std::string text) : value(std::move(text)) {}         // NOLINT(google-explicit-constructor)
    ConvertibleValue(const char* text) : value(std::string(text)) {}       // NOLINT(google-explicit-constructor)
    ConvertibleValue(double number) : value(number) {}                     // NOLINT(google-explicit-constructor)
    ConvertibleValue(float number) : value(number) {}                      // NOLINT(google-explicit-constructor)
    ConvertibleValue(int64_t number) : value(number) {}                    // NOLINT(google-explicit-constructor)
    ConvertibleValue(int number) : value(static_cast<int64_t>(number)) {}  // NOLINT(google-explicit-constructor)
    ConvertibleValue(bool flag) : value(flag) {}                           // NOLINT(google-explicit-constructor)

    bool IsText() const { return std::holds_alternative<std::string>(value); }
    // The text form in the invariant culture: text as it is, numbers in their shortest
    // round-trip form ("2.5", "1E+15", "NaN"), flags as "True" or "False".
    std::string ToString() const;

    friend bool operator==(const ConvertibleValue&, const ConvertibleValue&) = default;

private:
    std::variant<std::string, double, float, int64_t, bool> value;
};
