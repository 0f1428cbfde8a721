/*
 * Turns the text of a ray file into a RayGrid and the text of a triangle file into a flat list of
 * vertex indices. Both readers cut the text with the same separator test, try a direct number
 * parse before the culture's parser, and add faults to the RaytraceProblems that the caller passes
 * in. The ray file has to be read first, because its ray count is the bound for the triangle
 * indices. The results hold copies, so the text need only last for the call.
 */
#include "app/layers/RaytraceData.h"

#include "engine/base/CultureInfo.h"
#include "engine/base/NumberFormat.h"
#include "engine/scene/BackgroundTasks.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace {

constexpr size_t kCancelCheckLines = 4096;

const Engine::CultureInfo& DataCulture() {
    // Looked up once, on first use. C++ lets only one thread run this initialisation, which
    // matters because the readers run on a worker.
    static const Engine::CultureInfo* culture = Engine::CultureInfo::Find("en-GB");
    return culture != nullptr ? *culture : Engine::CultureInfo::Invariant();
}

bool Cancelled(const Engine::CancelToken* cancel) { return cancel != nullptr && cancel->IsCancelled(); }

// A field as it may stand in a message: at most 24 characters, bytes outside printable
// ASCII written as \xNN.
std::string Quoted(std::string_view field) {
    static const char* hex = "0123456789ABCDEF";
    std::string out = "\"";
    const size_t shown = std::min<size_t>(field.size(), 24);
    for (size_t i = 0; i < shown; ++i) {
        const auto c = static_cast<unsigned char>(field[i]);
        // The quote and the backslash are escaped as well, so the end of the quoted field stays
        // clear; a tab comes out as \x09.
        if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
            out += static_cast<char>(c);
        } else {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 0xF];
        }
    }
    if (field.size() > shown) out += "...";
    out += "\"";
    return out;
}

// Plain decimal text ("-12.5", "3"): what nearly every field of the data is. Read directly;
// anything else goes through the culture's parser.
bool IsPlainDecimal(std::string_view field) {
    size_t i = field.front() == '-' ? 1 : 0;
    if (i == field.size()) return false;
    bool point = false;
    for (; i < field.size(); ++i) {
        const char c = field[i];
        if (c == '.') {
            if (point) return false;
            point = true;
        } else if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

bool ReadNumber(std::string_view field, float& out) {
    if (field.empty()) return false;
    if (IsPlainDecimal(field)) {
        const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), out);
        // A lone "." passes the shape test but fails here, as does a value out of float range;
        // both then go to the culture's parser, which has the last word.
        if (error == std::errc() && end == field.data() + field.size()) return true;
    }
    return Engine::TryParseNumber(field, Engine::NumberStyles::Float | Engine::NumberStyles::AllowThousands,
                                  DataCulture(), out);
}

bool ReadInteger(std::string_view field, int& out) {
    if (field.empty()) return false;
    const size_t digitsFrom = field.front() == '-' ? 1 : 0;
    bool plain = digitsFrom < field.size();
    for (size_t i = digitsFrom; plain && i < field.size(); ++i) plain = field[i] >= '0' && field[i] <= '9';
    if (plain) {
        const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), out);
        // Digits that overflow int, such as 3000000000, are refused here without a second try by
        // the culture's parser.
        return error == std::errc() && end == field.data() + field.size();
    }
    return Engine::TryParseNumber(field, Engine::NumberStyles::Integer, DataCulture(), out);
}

// The length in bytes of the UTF-8 whitespace character that starts at text[i] (a byte of
// 0x80 or more), or 0: U+0085, U+00A0, U+1680, U+2000 to U+200A, U+2028, U+2029, U+202F,
// U+205F and U+3000.
size_t WideSeparatorAt(std::string_view text, size_t i) {
    const auto c = static_cast<unsigned char>(text[i]);
    const auto next = [text, i](size_t k) -> unsigned {
        // Past the end reads as 0, which matches no continuation byte, so a sequence cut short is
        // not a separator.
        return i + k < text.size() ? static_cast<unsigned char>(text[i + k]) : 0u;
    };
    if (c == 0xC2) return next(1) == 0x85 || next(1) == 0xA0 ? 2 : 0;
    if (c == 0xE1) return next(1) == 0x9A && next(2) == 0x80 ? 3 : 0;
    if (c == 0xE3) return next(1) == 0x80 && next(2) == 0x80 ? 3 : 0;
    if (c != 0xE2) return 0;
    if (next(1) == 0x81) return next(2) == 0x9F ? 3 : 0;
    if (next(1) != 0x80) return 0;
    const unsigned d = next(2);
    // U+2003, for example, is E2 80 83: the third byte lies in 80 to 8A, so the length is 3.
    return (d >= 0x80 && d <= 0x8A) || d == 0xA8 || d == 0xA9 || d == 0xAF ? 3 : 0;
}

// The length in bytes of the whitespace character that starts at text[i], or 0.
inline size_t SeparatorAt(std::string_view text, size_t i) {
    const char c = text[i];
    if (static_cast<unsigned char>(c) < 0x80) return IsRaytraceSeparator(c) ? 1 : 0;
    return WideSeparatorAt(text, i);
}

// The fields of a line, each separated by exactly one separator: the first `max` in out.
// Returns how many fields the line has, or max + 1 when it has more than max.
size_t SplitFields(std::string_view line, std::string_view* out, size_t max) {
    size_t count = 0;
    size_t begin = 0;
    for (size_t i = 0; i <= line.size(); ++i) {
        // The end of the line counts as a separator, which closes the last field. "1 2 3" thus has
        // three fields, and an empty line has one empty field.
        const size_t separator = i < line.size() ? SeparatorAt(line, i) : 1;
        if (separator == 0) continue;
        if (count < max) out[count] = line.substr(begin, i - begin);
        ++count;
        if (count > max) return count;
        begin = i + separator;
        // The loop adds the remaining 1, so a three-byte separator moves i on by 3 in all.
        i += separator - 1;
    }
    return count;
}

std::string_view WithoutTrailingLineFeeds(std::string_view text) {
    while (!text.empty() && text.back() == '\n') text.remove_suffix(1);
    return text;
}

}  // namespace

void RaytraceProblems::Add(size_t line, std::string message, bool warning) {
    (warning ? warnings : errors) += 1;
    // The counters go on past kKept, because the caller decides by the error count and not by the
    // messages kept.
    if (kept.size() < kKept) kept.push_back({line, std::move(message), warning});
}

void RayGrid::OpenRay() {
    // start, given and firstPoint grow together, one entry per ray, and the ray's points follow
    // from here without a gap, so steps can be added to the last ray only.
    start.push_back(points.size());
    given.push_back(0);
    firstPoint.push_back(false);
}

void RayGrid::AddStep(const Engine::Vector3& point, bool hasPoint) {
    points.push_back(hasPoint ? point : Engine::Vector3(0.0f));
    // Tested before the count goes up: given.back() is 0 for the first step alone. A ray must be
    // open, or back() has nothing to read.
    if (given.back() == 0 && hasPoint) {
        firstPoint.back() = true;
        ++firstPoints;
    }
    ++given.back();
}

RayGrid ReadRayFile(std::string_view text, int steps, int rayLimit, float divisor, RaytraceProblems& problems,
                    const Engine::CancelToken* cancel) {
    RayGrid grid(steps);
    text = WithoutTrailingLineFeeds(text);
    int headers = 0;            // header lines met, also beyond the limit
    bool skipping = false;      // the open ray is beyond the limit
    size_t openRayLine = 0;     // the header line of the open ray
    // Warns once about a stored ray without a first point. While skipping, the last stored ray has
    // already been closed by the header that went over the limit.
    auto closeRay = [&] {
        if (grid.RayCount() == 0 || skipping) return;
        const int ray = grid.RayCount() - 1;
        if (!grid.HasFirstPoint(ray)) {
            problems.Add(openRayLine,
                         "ray " + std::to_string(ray) +
                             " has no point at its first time step: its vertex starts at (0, 0, 0)",
                         true);
        }
    };

    std::string_view fields[3];
    size_t lineNumber = 0;
    size_t at = 0;
    while (at <= text.size()) {
        const size_t end = std::min(text.find('\n', at), text.size());
        const std::string_view line = text.substr(at, end - at);
        at = end + 1;
        ++lineNumber;
        if (lineNumber % kCancelCheckLines == 0 && Cancelled(cancel)) return grid;

        if (!line.empty() && line.front() == '#') {
            std::string_view rest = line;
            while (!rest.empty() && rest.front() == '#') rest.remove_prefix(1);
            while (!rest.empty() && (rest.front() == '\t' || rest.front() == ' ')) rest.remove_prefix(1);
            const size_t count = SplitFields(rest, fields, 2);
            float unused = 0.0f;
            if (count < 2) {
                problems.Add(lineNumber, "a ray header needs two numbers after the \"#\"");
            } else if (!ReadNumber(fields[0], unused) || !ReadNumber(fields[1], unused)) {
                problems.Add(lineNumber, "a ray header needs two numbers after the \"#\": " +
                                             Quoted(ReadNumber(fields[0], unused) ? fields[1] : fields[0]) +
                                             " is not a number");
            }
            // Has to come before openRayLine and skipping change, as it reports on the ray that
            // ends here. With a limit of 2, the third header closes ray 1 and then turns skipping
            // on.
            closeRay();
            ++headers;
            openRayLine = lineNumber;
            skipping = headers > rayLimit;
            if (skipping) {
                problems.Add(lineNumber, "ray " + std::to_string(headers - 1) + " is beyond nrays (" +
                                             std::to_string(rayLimit) + "): its lines are skipped");
            } else {
                grid.OpenRay();
            }
            continue;
        }

        const size_t count = SplitFields(line, fields, 3);
        if (headers == 0) {
            // Blank and one-field lines before the first header pass without a problem.
            if (count >= 2) problems.Add(lineNumber, "a time step before the first ray header (a line beginning with \"#\")");
            continue;
        }
        // Surplus steps are dropped before they are parsed, so a bad number in them is not
        // reported.
        if (skipping || grid.OpenRaySteps() >= steps) continue;
        if (count < 2) {
            // A blank line still takes a step, so the later points keep their step numbers.
            grid.AddStep(Engine::Vector3(0.0f), false);
            continue;
        }
        if (count == 2) {
            problems.Add(lineNumber, "a time step needs three numbers x, y and z; the line has two fields");
            grid.AddStep(Engine::Vector3(0.0f), false);
            continue;
        }
        float x = 0.0f;
        float y = 0.0f;
        float z = 0.0f;
        bool read = true;
        for (int i = 0; i < 3 && read; ++i) {
            float& value = i == 0 ? x : (i == 1 ? y : z);
            if (!ReadNumber(fields[i], value)) {
                problems.Add(lineNumber, Quoted(fields[i]) + " is not a number");
                read = false;
            } else if (!std::isfinite(value)) {
                problems.Add(lineNumber, Quoted(fields[i]) + " is not a finite number");
                read = false;
            }
        }
        // With a divisor of 1000, the fields 1000 2000 500 are stored as (1, -2, 0.5). If a field
        // failed, read is false and AddStep stores (0, 0, 0) instead of the half-read point.
        grid.AddStep(Engine::Vector3(x, -y, z) / divisor, read);
    }
    closeRay();
    if (headers == 0) problems.Add(0, "the file opens no ray: no line begins with \"#\"");
    return grid;
}

std::vector<int> ReadTriangleFile(std::string_view text, int vertexCount, RaytraceProblems& problems,
                                  const Engine::CancelToken* cancel) {
    text = WithoutTrailingLineFeeds(text);
    size_t lineNumber = 1;
    // Leading tabs and spaces; the line count follows the removed text.
    while (!text.empty() && (text.front() == '\t' || text.front() == ' ')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == '\t' || text.back() == ' ')) text.remove_suffix(1);

    std::vector<int> indices;
    bool faulty = false;
    size_t begin = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        // As in SplitFields, the end counts as a separator. An empty file therefore gives one
        // empty field, which is no integer and makes the file faulty.
        const size_t separator = i < text.size() ? SeparatorAt(text, i) : 1;
        if (separator == 0) continue;
        const std::string_view field = text.substr(begin, i - begin);
        int index = 0;
        if (!ReadInteger(field, index)) {
            problems.Add(lineNumber, Quoted(field) + " is not an integer");
            faulty = true;
        } else if (index < 0 || index >= vertexCount) {
            problems.Add(lineNumber, "vertex " + std::to_string(index) + " does not exist: the surface has " +
                                         std::to_string(vertexCount) + " rays");
            faulty = true;
        } else if (!faulty) {
            // Gathering stops at the first fault, since the list is dropped in the end; the checks
            // go on so that later faults are reported too.
            indices.push_back(index);
        }
        if (i < text.size() && text[i] == '\n') {
            ++lineNumber;
            if (lineNumber % kCancelCheckLines == 0 && Cancelled(cancel)) return {};
        }
        begin = i + separator;
        i += separator - 1;
    }
    // Skipped after a fault, when the list is short anyway; seven indices leave a remainder of 1
    // and are refused.
    if (!faulty && indices.size() % 3 != 0) {
        problems.Add(lineNumber, std::to_string(indices.size()) + " indices do not make whole triangles");
        faulty = true;
    }
    if (faulty) return {};
    return indices;
}
