#include "engine/assets/Json.h"

#include "tests/support/CaseName.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(JsonParse, ReadsWhatTheLibraryReads) {
    const char* text = R"( {"a": [1, -2, 3.5, 1e3, -0.25E-2, 18446744073709551615, -9223372036854775808],
      "s": "q\"b\\s\/\b\f\n\r\t\u00e9\ud83d\ude00 é", "t": true, "f": false, "n": null,
      "o": {"x": {}, "y": []}} )";
    Json mine = ParseJson(text);
    Json theirs = Json::parse(text);
    EXPECT_EQ(mine, theirs);
    EXPECT_EQ(mine.dump(), theirs.dump());
    EXPECT_TRUE(mine["a"][0].is_number_unsigned());
    EXPECT_TRUE(mine["a"][1].is_number_integer());
    EXPECT_TRUE(mine["a"][2].is_number_float());
    // Member order is kept.
    std::vector<std::string> keys;
    for (const auto& item : mine.items()) keys.push_back(item.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"a", "s", "t", "f", "n", "o"}));
}

TEST(JsonParse, ANameGivenTwiceKeepsItsLastValue) {
    Json value = ParseJson(R"({"a": 1, "b": 2, "a": 3})");
    EXPECT_EQ(value.dump(), R"({"a":3,"b":2})");
}

struct ErrorCase {
    std::string name;
    std::string text;
    std::string message;
    friend void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }
};

class JsonParseErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(JsonParseErrors, NameTheLineAndColumn) {
    try {
        ParseJson(GetParam().text);
        FAIL() << "parsed";
    } catch (const JsonParseError& error) {
        EXPECT_EQ(std::string(error.what()), GetParam().message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, JsonParseErrors,
    ::testing::Values(ErrorCase{"Empty", "  ", "line 1, column 3: the text is empty"},
                      ErrorCase{"MissingColon", "{\n  \"a\" 1}", "line 2, column 7: expected ':' after the member name"},
                      ErrorCase{"TrailingComma", "[1, 2,]", "line 1, column 7: unexpected character ']'"},
                      ErrorCase{"Unterminated", "{\"a\": \"b", "line 1, column 9: the text ends inside a string"},
                      ErrorCase{"TrailingText", "{} x", "line 1, column 4: unexpected text after the end of the value"},
                      ErrorCase{"BadEscape", R"(["\q"])", "line 1, column 4: unknown escape '\\q'"},
                      ErrorCase{"LoneSurrogate", R"(["\ud800"])", "line 1, column 9: a lone surrogate in \\u escapes"},
                      ErrorCase{"ControlCharacter", "[\"a\tb\"]", "line 1, column 4: a control character inside a string "
                                                                  "(write it as an escape)"},
                      ErrorCase{"InvalidUtf8", "[\"\xff\"]", "line 1, column 3: the text is not valid UTF-8"},
                      ErrorCase{"LeadingZeroDigit", "[01]", "line 1, column 3: expected ',' or ']' in a list"},
                      ErrorCase{"BareWord", "[nope]", "line 1, column 2: unexpected character 'n'"},
                      ErrorCase{"TooDeep", std::string(600, '['), "line 1, column 514: the values nest too deeply"}),
    Testing::CaseName());

TEST(ReadableJson, ShortValuesStayOnOneLineAndLongOnesBreak) {
    Json value = ParseJson(R"({"position": [1.0, 2.0, 3.0], "fields": {"a": 1, "b": "x"},
      "long": ["aaaaaaaaaaaaaaaaaaaa", "bbbbbbbbbbbbbbbbbbbb", "cccccccccccccccccccc", "dddddddddddddddddddd",
               "eeeeeeeeeeeeeeeeeeee", "ffffffffffffffffffff"], "empty": {}})");
    std::string text = ReadableJson(value);
    EXPECT_EQ(text,
              "{\n"
              "  \"position\": [1.0, 2.0, 3.0],\n"
              "  \"fields\": {\"a\": 1, \"b\": \"x\"},\n"
              "  \"long\": [\n"
              "    \"aaaaaaaaaaaaaaaaaaaa\",\n"
              "    \"bbbbbbbbbbbbbbbbbbbb\",\n"
              "    \"cccccccccccccccccccc\",\n"
              "    \"dddddddddddddddddddd\",\n"
              "    \"eeeeeeeeeeeeeeeeeeee\",\n"
              "    \"ffffffffffffffffffff\"\n"
              "  ],\n"
              "  \"empty\": {}\n"
              "}\n");
    EXPECT_EQ(ParseJson(text), value);
    Json copy = value;
    ReleaseJson(copy);
    EXPECT_TRUE(copy.is_null());
}

}  // namespace
}  // namespace Engine
