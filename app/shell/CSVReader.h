#pragma once
// Reads comma-separated text with a header row into records keyed by column name.
//
// Read(text):
//   1. the text is split into lines at LINE_SPLIT_RE (CR LF, LF CR, LF or CR, tried in that
//      order); one line or none gives no records;
//   2. the first line, split at SPLIT_RE, gives the column names;
//   3. every further line is split at SPLIT_RE into fields; a line that gives a single empty
//      field (an empty line) is skipped, a line of blanks is not; position j, below both the
//      number of names and of fields, sets record[name j] = field j, where the value is the
//      field with white space trimmed from both ends, then every leading and trailing double
//      quote removed, then every backslash removed, and the name is the column name trimmed
//      of white space and then of leading and trailing quotes (a repeated name keeps the
//      later column's value); fields beyond the names and names beyond the fields are
//      ignored for that line;
//   4. the records come in the order of their lines, one per data line that is not empty.
// SPLIT_RE splits at every comma that is followed, up to the end of the line, by an even
// number of double quotes, so commas inside a quoted field do not split. Quote characters
// inside a value stay, and values are never converted to numbers. White space is the ASCII
// set (space, tab, line feed, vertical tab, form feed, carriage return).
//
// Read never fails on content: malformed quoting only changes where fields split. A line
// with an odd number of double quotes (a quoted field left open) still gives its record, and
// an error line names its line number (counted from 1, the header being line 1).
//
// The splitting is done in one pass over each line and matches what the two regular
// expressions below give.

#include "app/shell/ConvertibleValue.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

using CSVRecord = std::map<std::string, ConvertibleValue, std::less<>>;

class CSVReader {
public:
    static constexpr std::string_view LINE_SPLIT_RE = R"(\r\n|\n\r|\n|\r)";
    static constexpr std::string_view SPLIT_RE = R"(,(?=(?:[^"]*"[^"]*")*(?![^"]*")))";
    static constexpr char TRIM_CHARS = '"';

    // A new list on every call; empty when there is no data line.
    static std::vector<CSVRecord> Read(std::string_view fileData);

    // The two splits on their own.
    static std::vector<std::string_view> SplitLines(std::string_view text);
    static std::vector<std::string_view> SplitFields(std::string_view line);
    // A field as a value: white space, then quotes trimmed; backslashes removed.
    static std::string CleanValue(std::string_view field);
    // A column name as a key: white space, then quotes trimmed.
    static std::string CleanName(std::string_view name);
};
