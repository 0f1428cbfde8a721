#pragma once
// Numbers from CSV values: the value's invariant text form parsed as a number in the
// invariant culture with every number style allowed (leading and trailing white space, a
// leading or a trailing sign, parentheses for a negative number, a decimal point, thousands
// separators, an exponent and the currency sign "¤").
//
// Parse returns true with the number, or false with default_value in output. Decided cases:
//   - a number too large for the type reads as an infinity of its sign ("1e400" as a
//     double, "1e39" as a float) and one too small as 0: both succeed;
//   - "NaN", "Infinity" and "-Infinity" (any letter case) read as those values;
//   - "5-" reads as -5 (a trailing sign) and "(5)" as -5;
//   - thousands separators may stand anywhere between the digits of the whole part
//     ("1,0,00" reads as 1000), never after the decimal point ("1.000,5" fails);
//   - an empty text or one of blanks fails.

#include "app/shell/ConvertibleValue.h"

class ValueParser {
public:
    static bool Parse(const ConvertibleValue& input, double& output, double default_value);
    static bool Parse(const ConvertibleValue& input, float& output, float default_value);
};
