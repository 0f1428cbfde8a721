/*
 * Renders the stored alternative as text by visiting the variant, with the invariant culture so
 * that the result does not depend on the user's locale.
 */
#include "app/shell/ConvertibleValue.h"

#include "engine/base/CultureInfo.h"
#include "engine/base/NumberFormat.h"

std::string ConvertibleValue::ToString() const {
    const Engine::CultureInfo& invariant = Engine::CultureInfo::Invariant();
    struct Render {
        const Engine::CultureInfo& culture;
        std::string operator()(const std::string& text) const { return text; }
        std::string operator()(double number) const { return Engine::NumberToString(number, culture); }
        // Without its own overload a float would be promoted to double, and 0.1f would be rendered
        // from 0.10000000149011612.
        std::string operator()(float number) const { return Engine::NumberToString(number, culture); }
        std::string operator()(int64_t number) const { return Engine::FormatNumber(number, "D", culture); }
        std::string operator()(bool flag) const { return flag ? "True" : "False"; }
    };
    return std::visit(Render{invariant}, value);
}
