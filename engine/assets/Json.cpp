#include "engine/assets/Json.h"

namespace Engine {

namespace {

constexpr size_t kInlineWidth = 100;

bool IsPlain(const Json& value) { return !value.is_array() && !value.is_object(); }

void Write(const Json& value, std::string& out, int indent) {
    if (value.is_object()) {
        if (value.empty()) {
            out += "{}";
            return;
        }
        out += "{\n";
        size_t i = 0;
        for (const auto& item : value.items()) {
            out.append(static_cast<size_t>(indent + 2), ' ');
            out += Json(item.key()).dump();
            out += ": ";
            Write(item.value(), out, indent + 2);
            if (++i < value.size()) out += ',';
            out += '\n';
        }
        out.append(static_cast<size_t>(indent), ' ');
        out += '}';
        return;
    }
    if (value.is_array()) {
        if (value.empty()) {
            out += "[]";
            return;
        }
        bool plain = true;
        for (const Json& item : value) plain = plain && IsPlain(item);
        if (plain) {
            std::string line = "[";
            for (size_t i = 0; i < value.size(); ++i) {
                if (i > 0) line += ", ";
                line += value[i].dump();
            }
            line += ']';
            if (line.size() + static_cast<size_t>(indent) <= kInlineWidth) {
                out += line;
                return;
            }
        }
        out += "[\n";
        for (size_t i = 0; i < value.size(); ++i) {
            out.append(static_cast<size_t>(indent + 2), ' ');
            Write(value[i], out, indent + 2);
            if (i + 1 < value.size()) out += ',';
            out += '\n';
        }
        out.append(static_cast<size_t>(indent), ' ');
        out += ']';
        return;
    }
    out += value.dump();
}

}  // namespace

std::string ReadableJson(const Json& value) {
    std::string out;
    Write(value, out, 0);
    out += '\n';
    return out;
}

}  // namespace Engine
