#include "engine/assets/Json.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace Engine {

namespace {

constexpr int kMaxDepth = 512;

// A large text is read by several threads: helpers read runs of list elements that start at
// line beginnings spread over the text, while the main reader goes through the whole text
// and takes each run in when it arrives exactly where that run starts. A run is what the
// main reader would have read itself from there (the same code from the same place), so
// the value is the same whatever the helpers did; a run that starts anywhere else, or that
// failed, is simply not taken, and errors are found and placed by the main reader.
constexpr size_t kParallelBytes = 256 * 1024;
constexpr size_t kLeastRunBytes = 64 * 1024;
constexpr unsigned kMostHelpers = 7;

struct Run {
    enum State : int { Open = 0, Claimed = 1, Done = 2 };
    const char* start = nullptr;
    const char* stop = nullptr;  // the run ends at the first element that starts here or later
    const char* end = nullptr;   // just after its last element
    int deepest = 0;             // nesting below the elements
    std::vector<Json> values;
    std::atomic<int> state{Open};
};

// A run's own failure: the main reader reads that part itself and places any error.
struct RunFailed {};

class Parser {
public:
    Parser(const char* textBegin, const char* from, const char* textEnd)
        : begin(textBegin), at(from), end(textEnd) {}
    explicit Parser(std::string_view text) : Parser(text.data(), text.data(), text.data() + text.size()) {}

    // The main reader takes in the runs (in text order) that others read.
    void UseRuns(std::vector<std::unique_ptr<Run>>* list) { runs = list; }

    // Reads list elements from the run's start, separated as in a list, until the next one
    // would start at or after its stop.
    void ReadRun(Run& run) {
        quiet = true;
        try {
            while (true) {
                run.values.push_back(Value(0));
                run.end = at;
                run.deepest = std::max(run.deepest, deepest);
                SkipSpace();
                if (at == end || *at != ',') return;
                ++at;
                SkipSpace();
                if (at == end || at >= run.stop) return;
            }
        } catch (const RunFailed&) {
        } catch (const std::exception&) {
            // out of memory: the main reader does this part itself
        }
    }

    Json Document() {
        SkipSpace();
        if (at == end) Fail("the text is empty");
        Json value = Value(0);
        SkipSpace();
        if (at != end) Fail("unexpected text after the end of the value");
        return value;
    }

private:
    [[noreturn]] void Fail(const std::string& message) const {
        if (quiet) throw RunFailed{};
        int line = 1;
        int column = 1;
        for (const char* p = begin; p < at && p < end; ++p) {
            if (*p == '\n') {
                ++line;
                column = 1;
            } else if ((static_cast<unsigned char>(*p) & 0xC0) != 0x80) {
                ++column;  // columns count characters, not the continuation bytes of UTF-8
            }
        }
        throw JsonParseError("line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + message);
    }

    static bool IsSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

    void SkipSpace() {
        // Files are indented with runs of spaces: step over eight at a time.
        constexpr uint64_t kSpaces = 0x2020202020202020ull;
        while (at < end) {
            if (end - at >= 8) {
                uint64_t eight = 0;
                std::memcpy(&eight, at, 8);
                if (eight == kSpaces) {
                    at += 8;
                    continue;
                }
            }
            if (!IsSpace(*at)) return;
            ++at;
        }
    }

    Json Value(int depth) {
        if (depth > kMaxDepth) Fail("the values nest too deeply");
        if (depth > deepest) deepest = depth;
        switch (*at) {
            case '{': return Object(depth);
            case '[': return Array(depth);
            case '"': {
                Json value(Json::value_t::string);
                String(value.get_ref<std::string&>());
                return value;
            }
            case 't': return Literal("true", Json(true));
            case 'f': return Literal("false", Json(false));
            case 'n': return Literal("null", Json(nullptr));
            default:
                if (*at == '-' || (*at >= '0' && *at <= '9')) return Number();
                Fail("unexpected character " + Shown(*at));
        }
    }

    Json Literal(std::string_view word, Json value) {
        if (static_cast<size_t>(end - at) < word.size() || std::string_view(at, word.size()) != word) {
            Fail("unexpected character " + Shown(*at));
        }
        at += word.size();
        return value;
    }

    Json Object(int depth) {
        ++at;  // {
        Json value(Json::value_t::object);
        SkipSpace();
        if (at < end && *at == '}') {
            ++at;
            return value;
        }
        // Members gather on a shared stack, then move into the object at its exact size.
        size_t first = memberStack.size();
        while (true) {
            SkipSpace();
            if (at == end || *at != '"') Fail("expected a member name in quotes");
            std::string key;
            String(key);
            SkipSpace();
            if (at == end || *at != ':') Fail("expected ':' after the member name");
            ++at;
            SkipSpace();
            if (at == end) Fail("the text ends inside an object");
            Json member = Value(depth + 1);
            // A name given twice keeps its last value.
            bool replaced = false;
            for (size_t i = first; i < memberStack.size(); ++i) {
                if (memberStack[i].first == key) {
                    memberStack[i].second = std::move(member);
                    replaced = true;
                    break;
                }
            }
            if (!replaced) memberStack.emplace_back(std::move(key), std::move(member));
            SkipSpace();
            if (at == end) Fail("the text ends inside an object");
            if (*at == ',') {
                ++at;
                continue;
            }
            if (*at == '}') {
                ++at;
                break;
            }
            Fail("expected ',' or '}' in an object");
        }
        auto& members = value.get_ref<Json::object_t&>();
        members.reserve(memberStack.size() - first);
        for (size_t i = first; i < memberStack.size(); ++i) {
            members.emplace_back(std::move(memberStack[i].first), std::move(memberStack[i].second));
        }
        memberStack.resize(first);
        return value;
    }

    Json Array(int depth) {
        ++at;  // [
        Json value(Json::value_t::array);
        SkipSpace();
        if (at < end && *at == ']') {
            ++at;
            return value;
        }
        size_t first = itemStack.size();
        while (true) {
            SkipSpace();
            if (at == end) Fail("the text ends inside a list");
            if (runs == nullptr || !TakeRun(depth + 1)) itemStack.push_back(Value(depth + 1));
            SkipSpace();
            if (at == end) Fail("the text ends inside a list");
            if (*at == ',') {
                ++at;
                continue;
            }
            if (*at == ']') {
                ++at;
                break;
            }
            Fail("expected ',' or ']' in a list");
        }
        auto& items = value.get_ref<Json::array_t&>();
        items.reserve(itemStack.size() - first);
        for (size_t i = first; i < itemStack.size(); ++i) items.push_back(std::move(itemStack[i]));
        itemStack.resize(first);
        return value;
    }

    // At the start of a list element of the given depth: takes in the run that starts here,
    // once it is read, when it read at least one element; false to read on alone.
    bool TakeRun(int depth) {
        auto& list = *runs;
        while (nextRun < list.size() && list[nextRun]->start < at) ++nextRun;
        if (nextRun == list.size() || list[nextRun]->start != at) return false;
        Run& run = *list[nextRun++];
        int open = Run::Open;
        // Not started by a helper yet: read on alone rather than wait.
        if (run.state.compare_exchange_strong(open, Run::Claimed, std::memory_order_acq_rel)) return false;
        for (int state = run.state.load(std::memory_order_acquire); state != Run::Done;
             state = run.state.load(std::memory_order_acquire)) {
            run.state.wait(state, std::memory_order_acquire);
        }
        if (run.values.empty() || depth + run.deepest > kMaxDepth) return false;
        for (Json& value : run.values) itemStack.push_back(std::move(value));
        run.values.clear();
        at = run.end;
        return true;
    }

    // Decimal numbers of up to 19 digits with a power of ten that doubles hold exactly are
    // one exact multiplication or division, so rounded as the full conversion rounds them.
    static bool FastFloat(const char* from, const char* to, double& out) {
        static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                             1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
        bool negative = *from == '-';
        if (negative) ++from;
        uint64_t mantissa = 0;
        int digits = 0;
        int scale = 0;
        const char* p = from;
        for (; p < to && *p >= '0' && *p <= '9'; ++p) {
            if (digits > 0 || *p != '0') ++digits;
            mantissa = mantissa * 10 + static_cast<uint64_t>(*p - '0');
            if (digits > 19) return false;
        }
        if (p < to && *p == '.') {
            for (++p; p < to && *p >= '0' && *p <= '9'; ++p) {
                if (digits > 0 || *p != '0') ++digits;
                mantissa = mantissa * 10 + static_cast<uint64_t>(*p - '0');
                --scale;
                if (digits > 19) return false;
            }
        }
        if (p < to) {  // the exponent
            ++p;
            bool down = false;
            if (*p == '+' || *p == '-') down = *p++ == '-';
            int exponent = 0;
            for (; p < to; ++p) {
                exponent = exponent * 10 + (*p - '0');
                if (exponent > 1000) return false;
            }
            scale += down ? -exponent : exponent;
        }
        if (mantissa > (uint64_t(1) << 53) || scale < -22 || scale > 22) return false;
        double value = static_cast<double>(mantissa);
        value = scale < 0 ? value / kPowers[-scale] : value * kPowers[scale];
        out = negative ? -value : value;
        return true;
    }

    Json Number() {
        const char* start = at;
        bool negative = *at == '-';
        if (negative) ++at;
        if (at == end || *at < '0' || *at > '9') Fail("expected a digit");
        if (*at == '0') {
            ++at;
        } else {
            while (at < end && *at >= '0' && *at <= '9') ++at;
        }
        bool integer = true;
        if (at < end && *at == '.') {
            integer = false;
            ++at;
            if (at == end || *at < '0' || *at > '9') Fail("expected a digit after '.'");
            while (at < end && *at >= '0' && *at <= '9') ++at;
        }
        if (at < end && (*at == 'e' || *at == 'E')) {
            integer = false;
            ++at;
            if (at < end && (*at == '+' || *at == '-')) ++at;
            if (at == end || *at < '0' || *at > '9') Fail("expected a digit in the exponent");
            while (at < end && *at >= '0' && *at <= '9') ++at;
        }
        if (integer) {
            if (negative) {
                int64_t v = 0;
                auto result = std::from_chars(start, at, v);
                if (result.ec == std::errc() && result.ptr == at) return Json(v);
            } else {
                uint64_t v = 0;
                auto result = std::from_chars(start, at, v);
                if (result.ec == std::errc() && result.ptr == at) return Json(v);
            }
        }
        double v = 0.0;
        if (!integer && FastFloat(start, at, v)) return Json(v);
        auto result = std::from_chars(start, at, v);
        if (result.ptr != at) Fail("malformed number");
        if (result.ec == std::errc::result_out_of_range) Fail("the number is out of range");
        return Json(v);
    }

    static void AppendUtf8(std::string& out, uint32_t code) {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    uint32_t Hex4() {
        if (end - at < 4) Fail("expected four hex digits after \\u");
        uint32_t code = 0;
        for (int i = 0; i < 4; ++i) {
            char c = *at++;
            code <<= 4;
            if (c >= '0' && c <= '9') {
                code |= static_cast<uint32_t>(c - '0');
            } else if (c >= 'a' && c <= 'f') {
                code |= static_cast<uint32_t>(c - 'a' + 10);
            } else if (c >= 'A' && c <= 'F') {
                code |= static_cast<uint32_t>(c - 'A' + 10);
            } else {
                --at;
                Fail("expected four hex digits after \\u");
            }
        }
        return code;
    }

    // A UTF-8 sequence starting at a byte of 0x80 or more; returns its length, or 0 when the
    // bytes are not the shortest form of a scalar value (RFC 3629: no overlong forms, no
    // surrogates, nothing above U+10FFFF).
    size_t Utf8Length() const {
        auto byte = [this](size_t i) { return static_cast<unsigned char>(at[i]); };
        unsigned char lead = byte(0);
        size_t length = 0;
        unsigned char low = 0x80;   // the range of the second byte
        unsigned char high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0) low = 0xA0;   // overlong below U+0800
            if (lead == 0xED) high = 0x9F;  // surrogates U+D800 to U+DFFF
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0) low = 0x90;   // overlong below U+10000
            if (lead == 0xF4) high = 0x8F;  // above U+10FFFF
        } else {
            return 0;
        }
        if (static_cast<size_t>(end - at) < length) return 0;
        if (byte(1) < low || byte(1) > high) return 0;
        for (size_t i = 2; i < length; ++i) {
            if ((byte(i) & 0xC0) != 0x80) return 0;
        }
        return length;
    }

    // A byte for a message: the character when it is printable ASCII, else its hex code.
    static std::string Shown(char c) {
        auto b = static_cast<unsigned char>(c);
        if (b >= 0x20 && b < 0x7F) return std::string("'") + c + "'";
        static const char digits[] = "0123456789ABCDEF";
        return std::string("byte 0x") + digits[b >> 4] + digits[b & 0x0F];
    }

    void String(std::string& out) {
        ++at;  // opening quote
        while (true) {
            const char* run = at;
            while (at < end && *at != '"' && *at != '\\' && static_cast<unsigned char>(*at) >= 0x20 &&
                   static_cast<unsigned char>(*at) < 0x80) {
                ++at;
            }
            out.append(run, static_cast<size_t>(at - run));
            if (at == end) Fail("the text ends inside a string");
            unsigned char c = static_cast<unsigned char>(*at);
            if (c == '"') {
                ++at;
                return;
            }
            if (c < 0x20) Fail("a control character inside a string (write it as an escape)");
            if (c >= 0x80) {
                size_t length = Utf8Length();
                if (length == 0) Fail("the text is not valid UTF-8 (" + Shown(*at) + ")");
                out.append(at, length);
                at += length;
                continue;
            }
            // A backslash.
            ++at;
            if (at == end) Fail("the text ends inside a string");
            char e = *at++;
            switch (e) {
                case '"': out += '"'; break;
                case '\\': out += '\\'; break;
                case '/': out += '/'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                case 'u': {
                    uint32_t code = Hex4();
                    if (code >= 0xD800 && code <= 0xDBFF) {
                        if (end - at < 6 || at[0] != '\\' || at[1] != 'u') Fail("a lone surrogate in \\u escapes");
                        at += 2;
                        uint32_t low = Hex4();
                        if (low < 0xDC00 || low > 0xDFFF) Fail("a lone surrogate in \\u escapes");
                        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                    } else if (code >= 0xDC00 && code <= 0xDFFF) {
                        Fail("a lone surrogate in \\u escapes");
                    }
                    AppendUtf8(out, code);
                    break;
                }
                default:
                    --at;
                    if (static_cast<unsigned char>(e) >= 0x20 && static_cast<unsigned char>(e) < 0x7F) {
                        Fail(std::string("unknown escape '\\") + e + "'");
                    }
                    Fail("unknown escape: '\\' followed by " + Shown(e));
            }
        }
    }

    const char* begin;
    const char* at;
    const char* end;
    std::vector<std::pair<std::string, Json>> memberStack;
    std::vector<Json> itemStack;
    std::vector<std::unique_ptr<Run>>* runs = nullptr;
    size_t nextRun = 0;
    int deepest = 0;
    bool quiet = false;  // a helper: failures only end the run
};

// The first non-space character of the line that starts at line; none for a line of
// spaces only. indent: the spaces before it.
const char* LineStart(const char* line, const char* end, size_t& indent) {
    const char* p = line;
    while (p < end && (*p == ' ' || *p == '\t')) ++p;
    indent = static_cast<size_t>(p - line);
    return p < end && *p != '\n' && *p != '\r' ? p : nullptr;
}

// Places where runs start: in each stretch of the text, the least indented line that
// begins with a value that is not a string (a line that begins with a quote may be a member
// name). A line break is never inside a string in JSON, so in a well-formed text such a
// line begins a list element (in the written form, members put their values after the name).
std::vector<const char*> RunStarts(const char* begin, const char* end, size_t runs) {
    std::vector<const char*> starts;
    const size_t size = static_cast<size_t>(end - begin);
    const size_t stride = size / runs;
    const size_t window = std::max<size_t>(stride / 4, 4096);
    for (size_t i = 1; i < runs; ++i) {
        const char* from = begin + i * stride;
        if (!starts.empty() && from <= starts.back()) from = starts.back() + 1;
        const char* limit = std::min(end, from + window);
        const char* best = nullptr;
        size_t bestIndent = 0;
        for (const char* p = from; p < limit;) {
            const auto* newline = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(limit - p)));
            if (newline == nullptr) break;
            size_t indent = 0;
            const char* first = LineStart(newline + 1, end, indent);
            if (first != nullptr && (best == nullptr || indent < bestIndent)) {
                char c = *first;
                if (c == '{' || c == '[' || c == '-' || (c >= '0' && c <= '9') || c == 't' || c == 'f' || c == 'n') {
                    best = first;
                    bestIndent = indent;
                }
            }
            p = newline + 1;
        }
        if (best != nullptr) starts.push_back(best);
    }
    return starts;
}

// Reads runs on helper threads, in order, until none is left open; joins them when it goes.
class Helpers {
public:
    Helpers(std::vector<std::unique_ptr<Run>>& list, const char* begin, const char* end, unsigned count)
        : runs(list) {
        for (unsigned i = 0; i < count; ++i) {
            try {
                threads.emplace_back([this, begin, end] { Work(begin, end); });
            } catch (const std::system_error&) {
                break;  // fewer helpers; the main reader reads what none takes
            }
        }
    }
    ~Helpers() {
        for (auto& run : runs) {
            int open = Run::Open;
            run->state.compare_exchange_strong(open, Run::Claimed, std::memory_order_acq_rel);
        }
        for (std::thread& thread : threads) thread.join();
    }
    Helpers(const Helpers&) = delete;
    Helpers& operator=(const Helpers&) = delete;

private:
    void Work(const char* begin, const char* end) {
        JsonArena arena;
        while (true) {
            const size_t index = next.fetch_add(1, std::memory_order_relaxed);
            if (index >= runs.size()) return;
            Run& run = *runs[index];
            int open = Run::Open;
            if (!run.state.compare_exchange_strong(open, Run::Claimed, std::memory_order_acq_rel)) continue;
            Parser(begin, run.start, end).ReadRun(run);
            run.state.store(Run::Done, std::memory_order_release);
            run.state.notify_all();
        }
    }

    std::vector<std::unique_ptr<Run>>& runs;
    std::atomic<size_t> next{0};
    std::vector<std::thread> threads;
};

Json ParseLarge(const char* begin, const char* end) {
    const unsigned cores = std::thread::hardware_concurrency();
    const unsigned helpers = std::min(kMostHelpers, cores > 1 ? cores - 1 : 0u);
    const size_t size = static_cast<size_t>(end - begin);
    const size_t runCount = std::min<size_t>(4 * (helpers + 1), size / kLeastRunBytes);
    std::vector<std::unique_ptr<Run>> runs;
    if (helpers > 0 && runCount >= 2) {
        for (const char* start : RunStarts(begin, end, runCount)) {
            auto run = std::make_unique<Run>();
            run->start = start;
            runs.push_back(std::move(run));
        }
        for (size_t i = 0; i < runs.size(); ++i) runs[i]->stop = i + 1 < runs.size() ? runs[i + 1]->start : end;
    }
    if (runs.empty()) return Parser(begin, begin, end).Document();
    Helpers reading(runs, begin, end, helpers);
    Parser main(begin, begin, end);
    main.UseRuns(&runs);
    return main.Document();
}

}  // namespace

Json ParseJson(std::string_view text) {
    JsonArena arena;
    const char* begin = text.data();
    const char* end = begin + text.size();
    // A byte-order mark some editors put before UTF-8 text is no part of the value.
    if (text.size() >= 3 && std::memcmp(begin, "\xEF\xBB\xBF", 3) == 0) begin += 3;
    if (static_cast<size_t>(end - begin) >= kParallelBytes) return ParseLarge(begin, end);
    return Parser(begin, begin, end).Document();
}

namespace {

// Empties a container from the leaves up; a string or a number needs no walk.
void ReleaseChildren(Json& value) {
    if (value.is_array()) {
        auto& items = value.get_ref<Json::array_t&>();
        for (Json& item : items) {
            if (item.is_structured()) ReleaseChildren(item);
        }
        items.clear();
    } else if (value.is_object()) {
        auto& members = value.get_ref<Json::object_t&>();
        for (auto& member : members) {
            if (member.second.is_structured()) ReleaseChildren(member.second);
        }
        members.clear();
    }
}

}  // namespace

void ReleaseJson(Json& value) {
    // Emptied from the leaves up, a container's destruction has nothing left to move aside.
    JsonBatchFree batch;
    ReleaseChildren(value);
    value = nullptr;
}

}  // namespace Engine
