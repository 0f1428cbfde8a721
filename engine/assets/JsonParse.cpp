#include "engine/assets/Json.h"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

namespace Engine {

namespace {

constexpr int kMaxDepth = 512;

class Parser {
public:
    explicit Parser(std::string_view text) : begin(text.data()), at(text.data()), end(text.data() + text.size()) {}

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
            itemStack.push_back(Value(depth + 1));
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
};

}  // namespace

Json ParseJson(std::string_view text) {
    JsonArena arena;
    return Parser(text).Document();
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
