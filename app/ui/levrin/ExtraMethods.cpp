/*
 * Turns expression text into labels by plain string cutting: NameOfC takes the name from NameOf,
 * raises its first letter and inserts blanks. Only ASCII letters change case or get a blank.
 */
#include "app/ui/levrin/ExtraMethods.h"

#include <algorithm>

namespace Levrin {

std::string ExtraMethods::ToUpperFirstLetter(std::string_view text) {
    std::string result(text);
    if (!result.empty() && result[0] >= 'a' && result[0] <= 'z') result[0] = static_cast<char>(result[0] - 'a' + 'A');
    return result;
}

std::string ExtraMethods::NameOf(std::string_view expression) {
    size_t start = 0;
    for (std::string_view separator : {".", "->", "::"}) {
        const size_t at = expression.rfind(separator);
        // The furthest separator end wins, whatever the order of the list: in "a.b->c" the "."
        // ends at 2 and the "->" at 5, which leaves "c".
        if (at != std::string_view::npos) start = std::max(start, at + separator.size());
    }
    std::string_view name = expression.substr(start);
    while (!name.empty() && (name.front() == ' ' || name.front() == '(')) name.remove_prefix(1);
    while (!name.empty() && (name.back() == ' ' || name.back() == ')')) name.remove_suffix(1);
    return std::string(name);
}

std::string ExtraMethods::NameOfC(std::string_view expression) {
    const std::string name = ToUpperFirstLetter(NameOf(expression));
    std::string spaced;
    for (char c : name) {
        // Runs of capitals are split letter by letter, so "minURL" becomes "Min U R L"; the blank
        // before the first letter is trimmed below.
        if (c >= 'A' && c <= 'Z') spaced += ' ';
        spaced += c;
    }
    const size_t first = spaced.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const size_t last = spaced.find_last_not_of(" \t\r\n");
    return spaced.substr(first, last - first + 1);
}

}  // namespace Levrin
