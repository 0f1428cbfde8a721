/*
 * Both overloads funnel into one template that turns the value into text and parses it
 * independently of the machine's culture.
 */
#include "app/shell/ValueParser.h"

#include "engine/base/CultureInfo.h"
#include "engine/base/NumberFormat.h"

namespace {

template <class T>
bool ParseAs(const ConvertibleValue& input, T& output, T defaultValue) {
    if (Engine::TryParseNumber(input.ToString(), Engine::NumberStyles::Any, Engine::CultureInfo::Invariant(), output)) {
        return true;
    }
    // Replaces whatever the failed parse left behind, so a caller may use output without looking
    // at the result.
    output = defaultValue;
    return false;
}

}  // namespace

bool ValueParser::Parse(const ConvertibleValue& input, double& output, double default_value) {
    return ParseAs(input, output, default_value);
}

bool ValueParser::Parse(const ConvertibleValue& input, float& output, float default_value) {
    return ParseAs(input, output, default_value);
}
