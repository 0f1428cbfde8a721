/*
 * Collects load problems in the order they were found and turns them into readable lines; Add
 * alone counts by severity, so Append goes through it to keep the totals in step with the list.
 */
#include "engine/assets/Diagnostics.h"

namespace Engine {

std::string Diagnostic::Text() const {
    std::string out = file;
    // An empty part drops out with its separator: file "a", no place and message "m" give "a: m".
    if (!place.empty()) out += (out.empty() ? "" : ": ") + place;
    out += (out.empty() ? "" : ": ") + message;
    return out;
}

void LoadReport::Add(Diagnostic diagnostic) {
    if (diagnostic.severity == Severity::Error) {
        ++errors;
    } else {
        ++warnings;
    }
    diagnostics.push_back(std::move(diagnostic));
}

void LoadReport::Append(const LoadReport& other) {
    for (const Diagnostic& d : other.diagnostics) Add(d);
}

bool LoadReport::Contains(std::string_view fragment) const {
    for (const Diagnostic& d : diagnostics) {
        if (d.Text().find(fragment) != std::string::npos) return true;
    }
    return false;
}

std::string LoadReport::Text() const {
    std::string out;
    for (const Diagnostic& d : diagnostics) {
        out += d.severity == Severity::Error ? "error: " : "warning: ";
        out += d.Text();
        out += '\n';
    }
    return out;
}

}  // namespace Engine
