/*
 * Lays out a JSON value as indented text. Write first tries each non-empty container on one line
 * through Inline; if that does not fit, it drops the trial text, puts each entry on its own line
 * and calls itself for the children, which get their own try.
 */
#include "engine/assets/Json.h"

namespace Engine {

namespace {

constexpr size_t kWidth = 120;

// The one-line form of value, or false once it grows past budget characters.
bool Inline(const Json& value, std::string& out, size_t budget) {
    if (value.is_object()) {
        out += '{';
        bool first = true;
        for (const auto& item : value.items()) {
            if (!first) out += ", ";
            first = false;
            // Dumping the name as a JSON string adds the quotes and escapes.
            out += Json(item.key()).dump();
            out += ": ";
            // Checking after each entry ends the trial early, so a huge object is not turned into
            // text in full just to be rejected.
            if (!Inline(item.value(), out, budget) || out.size() > budget) return false;
        }
        out += '}';
    } else if (value.is_array()) {
        out += '[';
        bool first = true;
        for (const Json& item : value) {
            if (!first) out += ", ";
            first = false;
            if (!Inline(item, out, budget) || out.size() > budget) return false;
        }
        out += ']';
    } else {
        out += value.dump();
    }
    return out.size() <= budget;
}

// prefix: the columns already taken on the line (indent and member name).
void Write(const Json& value, std::string& out, size_t indent, size_t prefix) {
    if ((value.is_object() || value.is_array()) && !value.empty()) {
        std::string line;
        // One column is kept for a comma after the value: a prefix of 20 leaves 99. The comparison
        // keeps the unsigned subtraction from wrapping when the prefix is 119 or more.
        size_t budget = kWidth > prefix + 1 ? kWidth - prefix - 1 : 0;
        if (Inline(value, line, budget)) {
            out += line;
            return;
        }
    }
    if (value.is_object()) {
        if (value.empty()) {
            out += "{}";
            return;
        }
        out += "{\n";
        size_t i = 0;
        for (const auto& item : value.items()) {
            out.append(indent + 2, ' ');
            std::string key = Json(item.key()).dump();
            out += key;
            out += ": ";
            // The last 2 is for the colon and space. At indent 0, a name of 5 characters with its
            // quotes gives a prefix of 9.
            Write(item.value(), out, indent + 2, indent + 2 + key.size() + 2);
            if (++i < value.size()) out += ',';
            out += '\n';
        }
        out.append(indent, ' ');
        out += '}';
        return;
    }
    if (value.is_array()) {
        if (value.empty()) {
            out += "[]";
            return;
        }
        out += "[\n";
        for (size_t i = 0; i < value.size(); ++i) {
            out.append(indent + 2, ' ');
            Write(value[i], out, indent + 2, indent + 2);
            if (i + 1 < value.size()) out += ',';
            out += '\n';
        }
        out.append(indent, ' ');
        out += ']';
        return;
    }
    out += value.dump();
}

}  // namespace

std::string ReadableJson(const Json& value) {
    std::string out;
    Write(value, out, 0, 0);
    out += '\n';
    return out;
}

}  // namespace Engine
