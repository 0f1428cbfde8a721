/*
 * Tests the reading and writing of JSON text. Well-formed input goes through ParseJson and is
 * compared with what Json::parse or strtod makes of the same text; malformed input must throw a
 * JsonParseError whose message names the line and column. Tables of cases drive the error, UTF-8,
 * number and large-text tests, each case being one test with its own name. The large texts are
 * built by Elements, whose fixed layout lets the expected line numbers be worked out by hand.
 * ReadableJson and ReleaseJson are checked last, on a small document.
 */
#include "engine/assets/Json.h"

#include "tests/support/CaseName.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <thread>

namespace Engine {
namespace {

TEST(JsonParse, ReadsWhatTheLibraryReads) {
    // The two long integers are the largest unsigned and the smallest signed 64-bit values; one
    // step further would no longer fit an integer.
    const char* text = R"( {"a": [1, -2, 3.5, 1e3, -0.25E-2, 18446744073709551615, -9223372036854775808],
      "s": "q\"b\\s\/\b\f\n\r\t\u00e9\ud83d\ude00 é", "t": true, "f": false, "n": null,
      "o": {"x": {}, "y": []}} )";
    Json mine = ParseJson(text);
    Json theirs = Json::parse(text);
    EXPECT_EQ(mine, theirs);
    // Equality alone treats 1 and 1.0 as the same number; the written text tells them apart.
    EXPECT_EQ(mine.dump(), theirs.dump());
    // Unsigned is the narrower claim: the library counts unsigned values as integers too, so the
    // check on -2 can only ask for an integer.
    EXPECT_TRUE(mine["a"][0].is_number_unsigned());
    EXPECT_TRUE(mine["a"][1].is_number_integer());
    EXPECT_TRUE(mine["a"][2].is_number_float());
    // Member order is kept.
    std::vector<std::string> keys;
    for (const auto& item : mine.items()) keys.push_back(item.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"a", "s", "t", "f", "n", "o"}));
}

// The nodes of a parse come from an arena; they may still be kept, moved, copied and freed
// anywhere and in any order, on any thread (the sanitizer configuration checks the memory).
TEST(JsonParse, ParsedValuesOutliveTheParseAndMayBeFreedAnywhere) {
    std::string text = "[";
    for (int i = 0; i < 20000; ++i) {
        // The name is 32 bytes, too long for the buffer inside usual std::string implementations,
        // so each string has memory of its own to free.
        text += (i > 0 ? ", " : "") + std::string(R"({"name": "a name longer than sixteen bytes", "n": )") +
                std::to_string(i) + R"(, "v": [1, 2.5, {"x": null}]})";
    }
    text += "]";
    Json document = ParseJson(text);
    // A deep copy, while the next line takes the element's contents away and leaves null in its
    // place. Both must hold after the document is gone.
    Json kept = document[123];
    Json moved = std::move(document[456]);
    // Frees the document on a thread other than the one that parsed it. The join has to come
    // before document is read again.
    std::thread elsewhere([&document] { ReleaseJson(document); });
    elsewhere.join();
    EXPECT_TRUE(document.is_null());
    EXPECT_EQ(kept["n"], 123);
    EXPECT_EQ(moved["n"], 456);
    EXPECT_EQ(moved["v"][2]["x"], nullptr);
    Json small = ParseJson(R"({"a": "b"})");
    // Replaces nodes of the first parse with a copy from the second, then frees the second, so
    // memory of both origins is given back in mixed order.
    kept = small;
    small = nullptr;
    EXPECT_EQ(kept["a"], "b");
}

TEST(JsonParse, ANameGivenTwiceKeepsItsLastValue) {
    Json value = ParseJson(R"({"a": 1, "b": 2, "a": 3})");
    // The repeated member keeps its first position and takes the last value: "a" stays before "b"
    // but holds 3.
    EXPECT_EQ(value.dump(), R"({"a":3,"b":2})");
}

struct ErrorCase {
    std::string name;
    std::string text;
    std::string message;
    // Makes the test framework show a case by its name; the texts may hold bytes that cannot be
    // printed.
    friend void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }
};

class JsonParseErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(JsonParseErrors, NameTheLineAndColumn) {
    try {
        ParseJson(GetParam().text);
        // Reached only when nothing was thrown. An exception of another type is not caught here
        // and fails the test as well.
        FAIL() << "parsed";
    } catch (const JsonParseError& error) {
        EXPECT_EQ(std::string(error.what()), GetParam().message);
    }
}

// Columns start at 1 and count characters, not bytes. In ColumnsCountCharacters a bracket, a quote
// and two two-byte letters come first, so the bad byte is in column 5 although it is the seventh
// byte. An early end is placed just after the last character: two spaces give column 3. TooDeep
// fails at bracket 514, so 513 open levels are still accepted. AByteOrderMarkInside splits its
// literal because a hex escape would otherwise take the digit 1 as part of itself.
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
                      ErrorCase{"InvalidUtf8", "[\"\xff\"]", "line 1, column 3: the text is not valid UTF-8 (byte 0xFF)"},
                      ErrorCase{"ColumnsCountCharacters", "[\"\xc3\xa9\xc3\xa9\xf5\"]",
                                "line 1, column 5: the text is not valid UTF-8 (byte 0xF5)"},
                      ErrorCase{"ByteOutsideAString", "[\x80]", "line 1, column 2: unexpected character byte 0x80"},
                      ErrorCase{"LeadingZeroDigit", "[01]", "line 1, column 3: expected ',' or ']' in a list"},
                      ErrorCase{"BareWord", "[nope]", "line 1, column 2: unexpected character 'n'"},
                      ErrorCase{"TooDeep", std::string(600, '['), "line 1, column 514: the values nest too deeply"},
                      ErrorCase{"ColumnsAfterAByteOrderMark", "\xEF\xBB\xBF[1, 2,]",
                                "line 1, column 7: unexpected character ']'"},
                      ErrorCase{"OnlyAByteOrderMark", "\xEF\xBB\xBF", "line 1, column 1: the text is empty"},
                      ErrorCase{"AByteOrderMarkTwice", "\xEF\xBB\xBF\xEF\xBB\xBF{}",
                                "line 1, column 1: unexpected character byte 0xEF"},
                      ErrorCase{"AByteOrderMarkInside", "[\xEF\xBB\xBF" "1]", "line 1, column 2: unexpected character byte 0xEF"}),
    Testing::CaseName());

struct Utf8Case {
    std::string name;
    std::string bytes;  // inside a string
    bool valid;
    friend void PrintTo(const Utf8Case& c, std::ostream* os) { *os << c.name; }
};

class JsonUtf8 : public ::testing::TestWithParam<Utf8Case> {};

// Only the shortest forms of scalar values are text; anything else is refused where it is
// read, so a document that parsed can always be written back.
TEST_P(JsonUtf8, OnlyWellFormedSequencesAreRead) {
    // The bytes stand between two plain letters, so a sequence cut short is followed by "y" and
    // not by the closing quote. Eight characters precede them, which gives column 9 below.
    const std::string text = "{\"a\": \"x" + GetParam().bytes + "y\"}";
    if (GetParam().valid) {
        Json value = ParseJson(text);
        EXPECT_EQ(value["a"].get<std::string>(), "x" + GetParam().bytes + "y");
        // Writing the value and reading it again must give the same value.
        EXPECT_EQ(ParseJson(ReadableJson(value)), value);
    } else {
        try {
            ParseJson(text);
            FAIL() << "parsed";
        } catch (const JsonParseError& error) {
            // The position is that of the first byte of the sequence, even if a later byte is the
            // wrong one. Only the start of the message is compared, so the byte it names is left
            // open.
            EXPECT_NE(std::string(error.what()).find("line 1, column 9: the text is not valid UTF-8"), std::string::npos)
                << error.what();
        }
    }
}

// The accepted cases lie at the edges of the allowed ranges and several refused ones just past
// them, so a bound that is off by one fails here.
INSTANTIATE_TEST_SUITE_P(
    Table, JsonUtf8,
    ::testing::Values(Utf8Case{"TwoBytesHighest", "\xdf\xbf", true}, Utf8Case{"ThreeBytesLowest", "\xe0\xa0\x80", true},
                      Utf8Case{"BelowSurrogates", "\xed\x9f\xbf", true}, Utf8Case{"AboveSurrogates", "\xee\x80\x80", true},
                      Utf8Case{"FourBytesLowest", "\xf0\x90\x80\x80", true},
                      Utf8Case{"HighestScalar", "\xf4\x8f\xbf\xbf", true},
                      Utf8Case{"LeadF5", "\xf5\x80\x80\x80", false}, Utf8Case{"LeadFF", "\xff", false},
                      Utf8Case{"LeadC0Overlong", "\xc0\xaf", false}, Utf8Case{"LeadC1Overlong", "\xc1\xbf", false},
                      Utf8Case{"ThreeBytesOverlong", "\xe0\x80\xaf", false},
                      Utf8Case{"FourBytesOverlong", "\xf0\x80\x80\xaf", false},
                      Utf8Case{"HighSurrogate", "\xed\xa0\x80", false}, Utf8Case{"LowSurrogate", "\xed\xbf\xbf", false},
                      Utf8Case{"AboveHighestScalar", "\xf4\x90\x80\x80", false},
                      Utf8Case{"LoneContinuation", "\x80", false}, Utf8Case{"Truncated", "\xe2\x82", false},
                      Utf8Case{"MissingContinuation", "\xe2\x28\xa1", false}),
    Testing::CaseName());

// A byte-order mark that some editors put before UTF-8 text is not part of the value; it is
// taken only at the very start, and columns count from after it.
TEST(JsonParse, AByteOrderMarkBeforeTheTextIsSkipped) {
    EXPECT_EQ(ParseJson("\xEF\xBB\xBF{\"a\": [1, \"b\"]}"), Json::parse(R"({"a": [1, "b"]})"));
    // White space may follow the mark, and a bare number is a whole document.
    EXPECT_EQ(ParseJson("\xEF\xBB\xBF  7"), 7);
}

struct NumberCase {
    std::string name;
    std::string text;
    friend void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.name; }
};

class JsonNumbers : public ::testing::TestWithParam<NumberCase> {};

// Short decimals take a quicker way than long ones; both give the double that the full
// conversion gives, to the last bit.
TEST_P(JsonNumbers, ReadToTheNearestDouble) {
    const std::string& text = GetParam().text;
    const Json value = ParseJson("[" + text + "]");
    // Text with a point or an exponent must become a double even if its value is whole, as with
    // 1e22.
    ASSERT_TRUE(value[0].is_number_float()) << value.dump();
    const double expected = std::strtod(text.c_str(), nullptr);
    const double got = value[0].get<double>();
    // Compares the bytes, because == would accept 0.0 for -0.0.
    EXPECT_EQ(std::memcmp(&got, &expected, sizeof got), 0) << text << ": " << got << " against " << expected;
}

// The cases sit on both sides of the limits of exact arithmetic. Powers of ten are exact doubles
// up to 1e22 but not at 1e23. 9007199254740993 is 2^53 + 1, which no double holds, so it must
// round to 9007199254740992. Nineteen decimal digits always fit 64 unsigned bits, twenty may not.
// LongExponent has many zeros but means 1e1, so its length must not be taken for a large exponent.
INSTANTIATE_TEST_SUITE_P(
    Table, JsonNumbers,
    ::testing::Values(NumberCase{"Tenth", "0.1"}, NumberCase{"Third", "0.3"}, NumberCase{"NegativeZero", "-0.0"},
                      NumberCase{"Exponent", "1e22"}, NumberCase{"ExponentBeyondExactPowers", "1e23"},
                      NumberCase{"SignedExponent", "-123.456e-5"}, NumberCase{"UpperCaseExponent", "1E+2"},
                      NumberCase{"SmallExactPower", "2.5e-22"}, NumberCase{"BelowExactPowers", "2.5e-23"},
                      NumberCase{"ManyLeadingZeros", "0.0000000000000000000000001"},
                      NumberCase{"AboveTwoToThe53", "9007199254740993.0"},
                      NumberCase{"NineteenDigits", "1234567890.123456789"},
                      NumberCase{"TwentyDigits", "12345678901.234567891"}, NumberCase{"Largest", "1.7976931348623157e308"},
                      NumberCase{"SmallestNormal", "2.2250738585072014e-308"}, NumberCase{"Subnormal", "4.9e-324"},
                      NumberCase{"LongExponent", "1e0000000000000000000000001"}),
    Testing::CaseName());

struct LargeCase {
    std::string name;
    // A function and not a string, so the large text is built only when its test runs, not when
    // the table is set up.
    std::function<std::string()> text;
    std::string error;  // empty: the text is well formed
    friend void PrintTo(const LargeCase& c, std::ostream* os) { *os << c.name; }
};

class JsonLargeTexts : public ::testing::TestWithParam<LargeCase> {};

// Puts each element on a line of its own after the opening bracket, so a one-line element i stands
// on line i + 2. The error cases rely on this layout and on the three closing characters, a line
// break, a bracket and a line break.
std::string Elements(int count, const std::function<std::string(int)>& element) {
    std::string text = "[\n";
    for (int i = 0; i < count; ++i) text += (i > 0 ? ",\n" : "") + element(i);
    return text + "\n]\n";
}

// The number appears in the name and in "n", so an element that is lost or out of order changes
// the output. For i = 8 the inner list is [1].
std::string ObjectElement(int i) {
    return "  {\"name\": \"Object " + std::to_string(i) + "\", \"n\": " + std::to_string(i) +
           ", \"v\": [0.25, -1e-3, true, null], \"o\": {\"k\": [" + std::to_string(i % 7) + "]}}";
}

// Large texts are read in parts side by side; what comes out, and where a fault is said to
// be, is what one reader going through the text finds.
TEST_P(JsonLargeTexts, ReadAsOneReaderReadsThem) {
    const std::string text = GetParam().text();
    // Guards the cases themselves: a shorter text might not be read in parts, and the test would
    // then pass without trying that.
    ASSERT_GT(text.size(), 512u * 1024u);
    if (GetParam().error.empty()) {
        const Json mine = ParseJson(text);
        // The written forms are compared, so the order of members and the kind of each number
        // count too.
        EXPECT_EQ(mine.dump(), Json::parse(text).dump());
        return;
    }
    try {
        ParseJson(text);
        FAIL() << "parsed";
    } catch (const JsonParseError& error) {
        EXPECT_EQ(std::string(error.what()), GetParam().error);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, JsonLargeTexts,
    ::testing::Values(
        LargeCase{"ObjectsOnTheirOwnLines", [] { return Elements(20000, ObjectElement); }, ""},
        LargeCase{"WrittenReadably",
                  [] {
                      // The list is a member of an object here, so its elements are indented and
                      // the outermost value is not a list.
                      Json document = Json::object();
                      document["objects"] = ParseJson(Elements(8000, ObjectElement));
                      return ReadableJson(document);
                  },
                  ""},
        LargeCase{"ListsAndNumbersOnTheirOwnLines",
                  [] {
                      return Elements(60000, [](int i) {
                          // Lists and bare numbers alternate, so a line may begin with either.
                          // to_string writes six decimals: i = 1 gives 0.500000.
                          return i % 3 == 0 ? "[" + std::to_string(i) + ", 2.5, [-3e2]]" : std::to_string(i * 0.5);
                      });
                  },
                  ""},
        LargeCase{"MemberValuesOnTheirOwnLines",
                  [] {
                      return Elements(20000, [](int i) {
                          // Keys and member values begin lines here, so the start of a line does
                          // not show that a list element starts there.
                          return "{\"a\":\n  [" + std::to_string(i) + ", {\"x\": 1}],\n\"b\":\n  " + std::to_string(i) +
                                 ",\n\"c\":\n  {\"d\": null}}";
                      });
                  },
                  ""},
        LargeCase{"ABadValueInTheMiddle",
                  [] {
                      return Elements(20000, [](int i) { return i == 12345 ? std::string("  {\"n\": tru}") : ObjectElement(i); });
                  },
                  "line 12347, column 9: unexpected character 't'"},
        LargeCase{"ATrailingCommaAtTheEnd",
                  [] {
                      std::string text = Elements(20000, ObjectElement);
                      return text.insert(text.size() - 3, ",");
                  },
                  "line 20002, column 1: unexpected character ']'"},
        LargeCase{"NestingTooDeepAcrossTheParts",
                  [] {
                      std::string text = std::string(400, '[') + "\n";
                      text += Elements(20000, [](int i) {
                          return i == 15000 ? std::string(200, '[') + std::string(200, ']') : ObjectElement(i);
                      });
                      return text + std::string(400, ']');
                  },
                  "line 15003, column 113: the values nest too deeply"}),
    Testing::CaseName());

// On one line the six strings of "long" would take 144 characters with their quotes, commas and
// brackets, so that list breaks to one element a line. The others stay whole, and an empty object
// is written as {}.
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
    // Releasing leaves null behind and not a half-freed value, and value itself is not needed for
    // it.
    ReleaseJson(copy);
    EXPECT_TRUE(copy.is_null());
}

}  // namespace
}  // namespace Engine
