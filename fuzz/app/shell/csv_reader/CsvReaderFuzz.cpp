// The CSV reader and the value parser. Whatever the text: at most one record per line after
// the header, every key is a cleaned column name, no value holds a backslash, and short lines
// split exactly as the regular expressions the reader stands for; every value parses as a
// number or gives the default, the same way twice.

#include "fuzz/support/FuzzCheck.h"

#include "app/shell/CSVReader.h"
#include "app/shell/ValueParser.h"

#include <cstddef>
#include <cstdint>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The pieces between the matches of the expression and the rest after the last one.
std::vector<std::string> RegexSplit(const std::string& text, const std::regex& expression) {
    std::vector<std::string> pieces;
    auto last = text.cbegin();
    for (auto it = std::sregex_iterator(text.cbegin(), text.cend(), expression); it != std::sregex_iterator(); ++it) {
        pieces.emplace_back(last, (*it)[0].first);
        last = (*it)[0].second;
    }
    pieces.emplace_back(last, text.cend());
    return pieces;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzzing::QuietLog();
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string_view> lines = CSVReader::SplitLines(text);
    const std::vector<CSVRecord> records = CSVReader::Read(text);
    Fuzzing::FuzzCheck(records.size() + 1 <= std::max<size_t>(lines.size(), 1), "more records than data lines");

    std::set<std::string, std::less<>> names;
    for (std::string_view name : CSVReader::SplitFields(lines[0])) names.insert(CSVReader::CleanName(name));
    for (const CSVRecord& record : records) {
        for (const auto& [key, value] : record) {
            Fuzzing::FuzzCheck(names.count(key) == 1, "a key that is not a column name");
            Fuzzing::FuzzCheck(value.IsText(), "a value that is not text");
            const std::string shown = value.ToString();
            Fuzzing::FuzzCheck(shown.find('\\') == std::string::npos, "a value with a backslash");
            double first = 0.0;
            double second = 0.0;
            const bool parsed = ValueParser::Parse(value, first, -1.0);
            Fuzzing::FuzzCheck(parsed == ValueParser::Parse(value, second, -1.0), "two parses disagree");
            Fuzzing::FuzzCheck(parsed || first == -1.0, "a failed parse without the default");
            float single = 0.0f;
            if (!ValueParser::Parse(value, single, 3.0f))
                Fuzzing::FuzzCheck(single == 3.0f, "a failed parse without the default");
        }
    }

    // The regular expressions recurse per character: compare on short texts only.
    if (size <= 256) {
        static const std::regex lineSplit{std::string(CSVReader::LINE_SPLIT_RE)};
        static const std::regex fieldSplit{std::string(CSVReader::SPLIT_RE)};
        const std::vector<std::string> expectedLines = RegexSplit(text, lineSplit);
        Fuzzing::FuzzCheck(std::vector<std::string>(lines.begin(), lines.end()) == expectedLines,
                           "the lines differ from the line expression's split");
        for (std::string_view line : lines) {
            const std::vector<std::string_view> fields = CSVReader::SplitFields(line);
            Fuzzing::FuzzCheck(
                std::vector<std::string>(fields.begin(), fields.end()) == RegexSplit(std::string(line), fieldSplit),
                "the fields differ from the field expression's split");
        }
    }
    return 0;
}
