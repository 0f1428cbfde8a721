#pragma once
// Number text in a culture: formatting by pattern and parsing by style.
//
// Formatting (FormatNumber) takes a standard or a custom pattern.
//   Standard patterns are a letter with an optional digit count:
//     F, Fn   fixed point with n decimals (default: the culture's numberDecimalDigits, 2)
//     N, Nn   the same with group separators
//     D, Dn   whole numbers with at least n digits (integers only; FormatError otherwise)
//     G, R, and the empty pattern: the default text form (below)
//   Custom patterns are any other text:
//     0   a digit, a zero where the number has none      #  a digit where the number has one
//     .   the culture's decimal separator (the first one) ,  group separators, when it stands
//                                                            between digit placeholders
//     %   multiplies by 100 and writes the percent sign   'text' "text" \c  literal text
//     ;   separates a section for negative numbers and one for zero
//     any other character stands for itself.
//   Rounding: the number is first written as its shortest round-trip decimal text (in its own
//   precision, float or double), which is then rounded to the pattern's decimals with halves
//   away from zero: 2.25f with "0.0" gives 2.3, 2.675 with "F2" gives 2.68, 0.125 with "F2"
//   gives 0.13. A result that rounds to zero is written without a minus sign.
//
// The default text form (NumberToString) is the shortest text that reads back as the same
// float or double: 2.5, 0.1, 100, -0 for negative zero; it switches to exponent form
// "1E+15", "1.5E-05" when the decimal exponent is 15 or more or below -4 (values of 1e15 and
// more, or below 0.0001); NaN and the infinities use the culture's symbols.
//
// Parsing (TryParseNumber, ParseNumber) reads a text in the given styles; ParseNumber throws
// FormatError. A double that is too large reads as an infinity; an integer that does not fit
// fails.

#include "engine/base/CultureInfo.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {

enum class NumberStyles : unsigned {
    None = 0,
    AllowLeadingWhite = 1u << 0,
    AllowTrailingWhite = 1u << 1,
    AllowLeadingSign = 1u << 2,
    AllowTrailingSign = 1u << 3,
    AllowParentheses = 1u << 4,
    AllowDecimalPoint = 1u << 5,
    AllowThousands = 1u << 6,
    AllowExponent = 1u << 7,
    AllowCurrencySymbol = 1u << 8,
    Integer = AllowLeadingWhite | AllowTrailingWhite | AllowLeadingSign,
    Float = Integer | AllowDecimalPoint | AllowExponent,
    Number = Integer | AllowTrailingSign | AllowDecimalPoint | AllowThousands,
    Any = Number | AllowParentheses | AllowExponent | AllowCurrencySymbol,
};

constexpr NumberStyles operator|(NumberStyles a, NumberStyles b) {
    return static_cast<NumberStyles>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool HasStyle(NumberStyles styles, NumberStyles flag) {
    return (static_cast<unsigned>(styles) & static_cast<unsigned>(flag)) != 0;
}

// Throws FormatError for a standard pattern that does not exist ("Q", "D2" for a fraction).
std::string FormatNumber(double value, std::string_view format, const CultureInfo& culture);
std::string FormatNumber(float value, std::string_view format, const CultureInfo& culture);
std::string FormatNumber(int64_t value, std::string_view format, const CultureInfo& culture);
std::string FormatNumber(int value, std::string_view format, const CultureInfo& culture);

std::string NumberToString(double value, const CultureInfo& culture);
std::string NumberToString(float value, const CultureInfo& culture);

// Default styles: Float | AllowThousands for the fractional types, Integer for whole numbers.
bool TryParseNumber(std::string_view text, NumberStyles styles, const CultureInfo& culture, double& result);
bool TryParseNumber(std::string_view text, NumberStyles styles, const CultureInfo& culture, float& result);
bool TryParseNumber(std::string_view text, NumberStyles styles, const CultureInfo& culture, int64_t& result);
bool TryParseNumber(std::string_view text, NumberStyles styles, const CultureInfo& culture, int& result);

template <class T>
T ParseNumber(std::string_view text, NumberStyles styles, const CultureInfo& culture);
template <class T>
T ParseNumber(std::string_view text, const CultureInfo& culture);

}  // namespace Engine
