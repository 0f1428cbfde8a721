/*
 * Turns the text forms of paths and parameter lists into structures, and finds the controls of a
 * device that a path names. ControlPath::Parse eats the text from the front (layout, usages, then
 * control segments), and MatchControls walks the device's control tree with those segments, one
 * level for each. ParseList cuts at commas outside parentheses and hands every piece to Parse.
 * Parameter values stay text until GetFloat or GetInt reads them, so a malformed number throws
 * there and not while parsing.
 */
#include "engine/input/InputPath.h"

#include "engine/input/InputDevice.h"

#include <charconv>
#include <stdexcept>

namespace Engine {

namespace {

// Strips spaces and tabs only, so a line break stays part of the text. The result is a view into
// the caller's characters and lives no longer than they do.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Builds the exception and leaves the throw to the caller. Callers pass their whole input as text,
// so the message shows the fault in its context.
std::invalid_argument Fault(std::string_view what, std::string_view text) {
    return std::invalid_argument(std::string(what) + " in \"" + std::string(text) + "\"");
}

// Depth-first walk: segment number index is compared with this level, and a match leads on to its
// children. index must be below segments.size(); MatchControls ensures that by turning away an
// empty list. A "*" stands for one level, never for a deeper one.
void MatchLevel(const std::vector<std::unique_ptr<InputControl>>& level, const std::vector<std::string>& segments,
                size_t index, std::vector<const InputControl*>& out) {
    const std::string& segment = segments[index];
    bool last = index + 1 == segments.size();
    for (const auto& control : level) {
        if (segment != "*" && !InputNameEquals(control->Name(), segment)) continue;
        if (last) {
            out.push_back(control.get());
        } else {
            MatchLevel(control->Children(), segments, index + 1, out);
        }
    }
}

}  // namespace

ControlPath ControlPath::Parse(std::string_view text) {
    ControlPath path;
    std::string_view rest = text;
    if (rest.empty()) throw Fault("empty path", text);
    if (rest.front() == '<') {
        size_t close = rest.find('>');
        if (close == std::string_view::npos) throw Fault("unclosed '<'", text);
        // For "<XRController>" close is 13, so the 12 characters between the brackets are taken.
        path.layout = std::string(rest.substr(1, close - 1));
        if (path.layout.empty()) throw Fault("empty layout name", text);
        rest.remove_prefix(close + 1);
    } else if (rest.front() == '*') {
        path.layout = "*";
        rest.remove_prefix(1);
    } else {
        throw Fault("a path must begin with <Layout> or *", text);
    }
    // Usages may follow one another, as in "{A}{B}"; MatchesDevice then asks for both.
    while (!rest.empty() && rest.front() == '{') {
        size_t close = rest.find('}');
        if (close == std::string_view::npos) throw Fault("unclosed '{'", text);
        std::string usage(rest.substr(1, close - 1));
        if (usage.empty()) throw Fault("empty usage", text);
        path.usages.push_back(std::move(usage));
        rest.remove_prefix(close + 1);
    }
    // A path that stops after the device is valid and has no controls. MatchesDevice works with
    // it, while MatchControls appends nothing.
    if (rest.empty()) return path;
    if (rest.front() != '/') throw Fault("expected '/' after the device", text);
    rest.remove_prefix(1);
    while (true) {
        size_t slash = rest.find('/');
        // Without a further slash find gives npos, and substr then takes all that is left. A
        // trailing slash leaves an empty segment, which is refused.
        std::string_view segment = rest.substr(0, slash);
        if (segment.empty()) throw Fault("empty control name", text);
        if (segment.find_first_of("<>{}") != std::string_view::npos) throw Fault("unsupported control name", text);
        path.controls.emplace_back(segment);
        // Must come before the remove_prefix: npos + 1 wraps to 0, so the last segment would be
        // added again without end.
        if (slash == std::string_view::npos) break;
        rest.remove_prefix(slash + 1);
    }
    return path;
}

bool ControlPath::MatchesDevice(const InputDevice& device) const {
    // Parse refuses an empty layout name, so an empty layout comes only from a ControlPath filled
    // in by hand.
    if (!layout.empty() && layout != "*" && !device.IsOfLayout(layout)) return false;
    for (const std::string& usage : usages) {
        if (!device.HasUsage(usage)) return false;
    }
    return true;
}

void ControlPath::MatchControls(const InputDevice& device, std::vector<const InputControl*>& out) const {
    if (controls.empty() || !MatchesDevice(device)) return;
    MatchLevel(device.Controls(), controls, 0, out);
}

std::vector<NameAndParameters> NameAndParameters::ParseList(std::string_view text) {
    std::vector<NameAndParameters> list;
    size_t start = 0;
    int depth = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        // A comma is imagined after the last character so that the final entry is closed by the
        // same branch. In "Clamp(min=-1),Invert" the real comma at 13 ends the first entry and the
        // imagined one at 20 ends the second.
        char c = i < text.size() ? text[i] : ',';
        if (c == '(') {
            if (++depth > 1) throw Fault("nested '('", text);
        } else if (c == ')') {
            if (--depth < 0) throw Fault("unmatched ')'", text);
        } else if (c == ',' && depth == 0) {
            std::string_view item = Trim(text.substr(start, i - start));
            if (item.empty()) {
                // Blank text is one empty entry and gives an empty list. In any other text an
                // empty entry is a fault, so "A,,B" and "A," both throw.
                if (!Trim(text).empty()) throw Fault("empty entry", text);
            } else {
                list.push_back(Parse(item));
            }
            start = i + 1;
        }
    }
    if (depth != 0) throw Fault("unclosed '('", text);
    return list;
}

NameAndParameters NameAndParameters::Parse(std::string_view text) {
    NameAndParameters result;
    std::string_view s = Trim(text);
    size_t open = s.find('(');
    result.name = std::string(Trim(s.substr(0, open)));
    if (result.name.empty()) throw Fault("missing name", text);
    if (open == std::string_view::npos) return result;
    // s holds at least the '(' here, so back() is valid. This also catches a missing ')' when
    // Parse is called directly.
    if (s.back() != ')') throw Fault("text after ')'", text);
    // The 2 stands for both parentheses: "Clamp(min=-1)" has size 13 and open 5, which leaves the
    // 6 characters "min=-1".
    std::string_view inner = s.substr(open + 1, s.size() - open - 2);
    if (Trim(inner).empty()) return result;
    size_t start = 0;
    for (size_t i = 0; i <= inner.size(); ++i) {
        if (i < inner.size() && inner[i] != ',') continue;
        std::string_view item = Trim(inner.substr(start, i - start));
        // The first '=' divides name from value; a later one belongs to the value.
        size_t eq = item.find('=');
        if (eq == std::string_view::npos) throw Fault("parameter without '='", text);
        Parameter p{std::string(Trim(item.substr(0, eq))), std::string(Trim(item.substr(eq + 1)))};
        if (p.name.empty() || p.value.empty()) throw Fault("empty parameter", text);
        result.parameters.push_back(std::move(p));
        start = i + 1;
    }
    return result;
}

bool NameAndParameters::Has(std::string_view parameter) const {
    for (const Parameter& p : parameters) {
        if (InputNameEquals(p.name, parameter)) return true;
    }
    return false;
}

// The first parameter with a matching name decides, even if the name is repeated.
float NameAndParameters::GetFloat(std::string_view parameter, float fallback) const {
    for (const Parameter& p : parameters) {
        if (!InputNameEquals(p.name, parameter)) continue;
        float value = 0.0f;
        const char* begin = p.value.data();
        const char* end = begin + p.value.size();
        auto [ptr, ec] = std::from_chars(begin, end, value);
        // from_chars stops at the first character it cannot use, so ptr must have reached the end,
        // or "1.5x" would pass as 1.5. A number out of range sets ec and throws as well.
        if (ec != std::errc() || ptr != end) {
            throw std::invalid_argument("parameter " + p.name + " of " + name + " is not a number: \"" + p.value +
                                        "\"");
        }
        return value;
    }
    return fallback;
}

int NameAndParameters::GetInt(std::string_view parameter, int fallback) const {
    for (const Parameter& p : parameters) {
        if (!InputNameEquals(p.name, parameter)) continue;
        int value = 0;
        const char* begin = p.value.data();
        const char* end = begin + p.value.size();
        auto [ptr, ec] = std::from_chars(begin, end, value);
        // The check on ptr also refuses fractions: "1.5" stops at the point after reading 1.
        if (ec != std::errc() || ptr != end) {
            throw std::invalid_argument("parameter " + p.name + " of " + name + " is not a whole number: \"" + p.value +
                                        "\"");
        }
        return value;
    }
    return fallback;
}

}  // namespace Engine
