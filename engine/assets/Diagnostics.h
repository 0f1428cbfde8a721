#pragma once
// Problems found while reading or writing scene, template and asset files.
//
// A fatal problem (a file that is missing, is not JSON, or lies outside the asset root)
// throws AssetError. Everything else is collected in a LoadReport as it is found and the
// rest of the file still loads: errors leave the affected value at its default, warnings
// (an unknown field) skip it. Every message names the file and the place:
//   "scenes/Menu.scene.json: object 'Canvas/Start', component 'Levrin.ToggleButton',
//    field 'onClick[0].operation': 'GlobalControl' has no operation 'Strat'"

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class AssetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class Severity { Warning, Error };

struct Diagnostic {
    Severity severity = Severity::Error;
    std::string file;     // relative to the asset root ("scenes/Menu.scene.json"), or a label
    std::string place;    // "object 'A/B', component 'T', field 'f'"; may be empty
    std::string message;  // what is wrong

    // "file: place: message".
    std::string Text() const;
};

class LoadReport {
public:
    void Add(Diagnostic diagnostic);
    void Append(const LoadReport& other);
    const std::vector<Diagnostic>& Diagnostics() const { return diagnostics; }
    bool HasErrors() const { return errors > 0; }
    bool HasWarnings() const { return warnings > 0; }
    int ErrorCount() const { return errors; }
    int WarningCount() const { return warnings; }
    bool Empty() const { return diagnostics.empty(); }
    // True when some diagnostic's text contains the fragment.
    bool Contains(std::string_view fragment) const;
    // Every diagnostic, one per line.
    std::string Text() const;

private:
    std::vector<Diagnostic> diagnostics;
    int errors = 0;
    int warnings = 0;
};

}  // namespace Engine
