/*
 * Turns CSV text into records, working on views until a name or value is cleaned and copied. Read
 * cuts the text into lines, takes the names from the first, then cuts each later line into fields
 * and pairs them with the names by position. The views that both splits return point into the
 * caller's text, so that text must outlive them.
 */
#include "app/shell/CSVReader.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace {

bool IsWhite(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

std::string_view TrimWhite(std::string_view text) {
    while (!text.empty() && IsWhite(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsWhite(text.back())) text.remove_suffix(1);
    return text;
}

std::string_view TrimQuotes(std::string_view text) {
    while (!text.empty() && text.front() == CSVReader::TRIM_CHARS) text.remove_prefix(1);
    while (!text.empty() && text.back() == CSVReader::TRIM_CHARS) text.remove_suffix(1);
    return text;
}

}  // namespace

std::vector<std::string_view> CSVReader::SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c != '\r' && c != '\n') {
            ++i;
            continue;
        }
        // A break at the very end leaves an empty last line: "a\r\nb\n" gives "a", "b" and "".
        // Empty text gives one empty line, so the result always has at least one element.
        lines.push_back(text.substr(start, i - start));
        // Two different break characters side by side are one break, but two equal ones are two,
        // so "\n\n" keeps the empty line between them and the line numbers in errors stay right.
        const bool pair =
            i + 1 < text.size() && ((c == '\r' && text[i + 1] == '\n') || (c == '\n' && text[i + 1] == '\r'));
        i += pair ? 2 : 1;
        start = i;
    }
    lines.push_back(text.substr(start));
    return lines;
}

std::vector<std::string_view> CSVReader::SplitFields(std::string_view line) {
    // A comma splits when the quotes after it, to the end of the line, are even in number:
    // walking from the end, keep the parity of the quotes seen so far.
    std::vector<size_t> cuts;
    bool oddAfter = false;
    // The test comes before the decrement, so the unsigned index runs from the last character down
    // to 0 and an empty line skips the loop.
    for (size_t i = line.size(); i-- > 0;) {
        if (line[i] == '"') {
            oddAfter = !oddAfter;
        } else if (line[i] == ',' && !oddAfter) {
            cuts.push_back(i);
        }
    }
    std::vector<std::string_view> fields;
    fields.reserve(cuts.size() + 1);
    size_t start = 0;
    // The cuts were gathered from the end, so they are read in reverse to give the fields from
    // left to right. In a,"b,c",d the cuts are 7 and 1, the comma at 4 having one quote after it,
    // and the fields are a, "b,c" and d.
    for (auto it = cuts.rbegin(); it != cuts.rend(); ++it) {
        fields.push_back(line.substr(start, *it - start));
        start = *it + 1;
    }
    fields.push_back(line.substr(start));
    return fields;
}

std::string CSVReader::CleanValue(std::string_view field) {
    // White space goes first, since it would otherwise hide the outer quotes; blanks inside the
    // quotes are kept.
    std::string value(TrimQuotes(TrimWhite(field)));
    value.erase(std::remove(value.begin(), value.end(), '\\'), value.end());
    return value;
}

std::string CSVReader::CleanName(std::string_view name) { return std::string(TrimQuotes(TrimWhite(name))); }

std::vector<CSVRecord> CSVReader::Read(std::string_view fileData) {
    std::vector<CSVRecord> records;
    const std::vector<std::string_view> lines = SplitLines(fileData);
    // A single line can only be the header, so there is no data to read.
    if (lines.size() <= 1) return records;
    std::vector<std::string> names;
    for (std::string_view name : SplitFields(lines[0])) names.push_back(CleanName(name));
    for (size_t i = 1; i < lines.size(); ++i) {
        const std::vector<std::string_view> fields = SplitFields(lines[i]);
        if (fields.empty() || (fields.size() == 1 && fields[0].empty())) continue;
        if (std::count(lines[i].begin(), lines[i].end(), '"') % 2 != 0) {
            Engine::Log::Error("CSV line " + std::to_string(i + 1) +
                               ": a double quote is not closed; its fields are split where the quotes allow");
        }
        CSVRecord record;
        const size_t count = std::min(names.size(), fields.size());
        for (size_t j = 0; j < count; ++j) record.insert_or_assign(names[j], ConvertibleValue(CleanValue(fields[j])));
        records.push_back(std::move(record));
    }
    return records;
}
