// The CSV reader: the cases of quoting, trimming, line breaks and skipped lines; the one-pass
// splits against the regular expressions they stand for; malformed quoting.

#include "app/shell/CSVReader.h"

#include "engine/core/Log.h"

#include "tests/support/CaseName.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <regex>
#include <string>
#include <vector>

namespace {

using Rows = std::vector<std::map<std::string, std::string>>;

// Turns records into plain maps that compare and print easily. The order of rows is kept, while
// the order of columns within a row does not matter, as std::map sorts its keys. A value that is
// not text is reported with its column name, but the conversion goes on.
Rows AsText(const std::vector<CSVRecord>& records) {
    Rows rows;
    for (const CSVRecord& record : records) {
        auto& row = rows.emplace_back();
        for (const auto& [key, value] : record) {
            EXPECT_TRUE(value.IsText()) << key;
            row[key] = value.ToString();
        }
    }
    return rows;
}

struct ReadCase {
    std::string name;
    std::string text;
    Rows rows;
};

class Read : public ::testing::TestWithParam<ReadCase> {};

TEST_P(Read, GivesOneRecordPerDataLineKeyedByColumnName) {
    const ReadCase& c = GetParam();
    Engine::LogCapture log;
    EXPECT_EQ(AsText(CSVReader::Read(c.text)), c.rows);
    // Well-formed text, even when empty or with too many or too few fields, must be read without
    // any log entry.
    EXPECT_TRUE(log.Entries().empty());
}

// The order of clean-up steps shows in QuotesAreTrimmedBeforeBackslashesGo. The field is \"q\"
// with its backslashes: the leading backslash shields the first quote, the last quote is trimmed,
// and then both backslashes go, which leaves "q. Removing the backslashes first would have exposed
// both quotes to the trim and left a bare q.
INSTANTIATE_TEST_SUITE_P(
    Table, Read,
    ::testing::Values(
        ReadCase{"HeaderAndOneLine", "name,value\na,1", {{{"name", "a"}, {"value", "1"}}}},
        ReadCase{"CommaInsideQuotes", "k,v\n\"x, y\",2", {{{"k", "x, y"}, {"v", "2"}}}},
        ReadCase{"BackslashesAreRemoved", "k\n\"a\\b\"", {{{"k", "ab"}}}},
        ReadCase{"QuotesAreTrimmedBeforeBackslashesGo", "k\n\\\"q\\\"", {{{"k", "\"q"}}}},
        ReadCase{"CrLfWithAFinalBreak", "a,b\r\n1,2\r\n3,4\r\n", {{{"a", "1"}, {"b", "2"}}, {{"a", "3"}, {"b", "4"}}}},
        ReadCase{"LfCrPairsAreOneBreak", "a\n\r1\n\r2", {{{"a", "1"}}, {{"a", "2"}}}},
        ReadCase{"MixedBreaks", "a\r1\n2\r\n3\n\r4", {{{"a", "1"}}, {{"a", "2"}}, {{"a", "3"}}, {{"a", "4"}}}},
        ReadCase{"HeaderWithoutABreak", "a,b", {}}, ReadCase{"HeaderWithABreak", "a,b\n", {}},
        ReadCase{"NoText", "", {}},
        ReadCase{"EmptyLinesAreSkippedLinesOfBlanksAreNot", "a\n\n   \n1", {{{"a", ""}}, {{"a", "1"}}}},
        ReadCase{"ALineOfCommasIsNotEmpty", "a,b\n,", {{{"a", ""}, {"b", ""}}}},
        ReadCase{"FieldsBeyondTheNamesAreIgnored", "a,b\n1,2,3", {{{"a", "1"}, {"b", "2"}}}},
        ReadCase{"NamesBeyondTheFieldsAreIgnored", "a,b,c\n1", {{{"a", "1"}}}},
        ReadCase{"ARepeatedNameKeepsTheLaterColumn", "k,k\n1,2", {{{"k", "2"}}}},
        ReadCase{"NamesAreTrimmedOfBlanksThenQuotes", " \"a\" ,\t\"b\"\n1,2", {{{"a", "1"}, {"b", "2"}}}},
        ReadCase{"NamesKeepTheirBackslashes", "a\\b\n1", {{{"a\\b", "1"}}}},
        ReadCase{"AQuotePairInsideStays", "k\n\"say \"\"hi\"\" now\"", {{{"k", "say \"\"hi\"\" now"}}}},
        ReadCase{"EveryEndQuoteIsTrimmed", "k\n\"\"\"x\"\"\"", {{{"k", "x"}}}},
        ReadCase{"BlanksAroundAValueAreTrimmedInsideStay", "k\n  a  b\t", {{{"k", "a  b"}}}},
        ReadCase{"BlanksInsideQuotesStay", "k\n\" a \"", {{{"k", " a "}}}},
        ReadCase{"NumbersStayText", "n,m\n1e3, 007", {{{"n", "1e3"}, {"m", "007"}}}},
        ReadCase{"Utf8TextPassesThrough", "nimi\nJyväskylä", {{{"nimi", "Jyväskylä"}}}}),
    Testing::CaseName());

TEST(ReadTest, GivesANewListOnEveryCall) {
    const std::string text = "a\n1";
    std::vector<CSVRecord> first = CSVReader::Read(text);
    // Emptying the first result must not affect what a second call returns for the same text.
    first.clear();
    EXPECT_EQ(CSVReader::Read(text).size(), 1u);
}

// What splitting at every match of the expression gives, the text between matches and the
// rest after the last one (an empty piece included).
std::vector<std::string> RegexSplit(const std::string& text, std::string_view pattern) {
    // std::regex has no constructor for a string_view, hence the temporary string.
    const std::regex expression{std::string(pattern)};
    std::vector<std::string> pieces;
    auto last = text.cbegin();
    for (auto it = std::sregex_iterator(text.cbegin(), text.cend(), expression); it != std::sregex_iterator(); ++it) {
        pieces.emplace_back(last, (*it)[0].first);
        last = (*it)[0].second;
    }
    // Runs even when nothing matched or the text ends in a separator: "a," gives "a" and an empty
    // piece, and an empty text gives one empty piece.
    pieces.emplace_back(last, text.cend());
    return pieces;
}

// Copies the views into strings so that they compare with the pieces of RegexSplit. The text that
// was split must still be alive here.
std::vector<std::string> Owned(const std::vector<std::string_view>& views) { return {views.begin(), views.end()}; }

TEST(SplitTest, FieldsAndLinesMatchTheirRegularExpressions) {
    // The fixed seed makes a failing case come back on the next run, and the standard fixes the
    // output of mt19937, so the cases do not depend on the platform.
    std::mt19937 random(20240611u);
    // Repeated characters weight the draw: commas and quotes each take 2 of the 8 places here, and
    // line breaks take 4 of 8 below, so quoted commas and break pairs in both orders come up
    // often.
    const std::string fieldAlphabet = "ab,,\"\" \\";
    const std::string lineAlphabet = "ab,\r\n\n\r\"";
    for (int i = 0; i < 400; ++i) {
        std::string line;
        std::string text;
        // Lengths run from 0 to 23, so empty input is covered too.
        const int length = static_cast<int>(random() % 24);
        for (int j = 0; j < length; ++j) {
            line += fieldAlphabet[random() % fieldAlphabet.size()];
            text += lineAlphabet[random() % lineAlphabet.size()];
        }
        // The reference uses the reader's own pattern constant, so a change to the pattern or to
        // the hand-written split alone makes the two disagree.
        ASSERT_EQ(Owned(CSVReader::SplitFields(line)), RegexSplit(line, CSVReader::SPLIT_RE))
            << "line [" << line << "]";
        ASSERT_EQ(Owned(CSVReader::SplitLines(text)), RegexSplit(text, CSVReader::LINE_SPLIT_RE))
            << "text of " << text.size();
    }
}

TEST(SplitTest, LongLinesSplitInOnePass) {
    std::string line;
    for (int i = 0; i < 200000; ++i) line += i % 7 == 0 ? "\"x,y\"," : "v,";
    const std::vector<std::string_view> fields = CSVReader::SplitFields(line);
    // Each of the 200000 pieces ends in a comma outside quotes, which gives 200000 fields and an
    // empty one after the last comma. The commas inside "x,y" add none.
    EXPECT_EQ(fields.size(), 200001u);
    // Splitting leaves the quotes on; they are trimmed later, when a record is built.
    EXPECT_EQ(fields[0], "\"x,y\"");
}

TEST(MalformedTest, AnOpenQuoteIsAnErrorWithItsLineNumberAndEveryRecordIsKept) {
    Engine::LogCapture log;
    const Rows rows = AsText(CSVReader::Read("k,v\na,1\n\"open,2\nb,3\r\nc,\"4\"\"\n"));
    EXPECT_EQ(log.CountType(Engine::LogType::Error), 2);
    EXPECT_EQ(log.CountContaining(Engine::LogType::Error, "CSV line 3:"), 1);
    EXPECT_EQ(log.CountContaining(Engine::LogType::Error, "CSV line 5:"), 1);
    // A comma splits where an even number of quotes follows it: after the open quote of line
    // 3 it does, before the three quotes of line 5 it does not.
    EXPECT_EQ(
        rows,
        (Rows{{{"k", "a"}, {"v", "1"}}, {{"k", "open"}, {"v", "2"}}, {{"k", "b"}, {"v", "3"}}, {{"k", "c,\"4"}}}));
}

}  // namespace
