/*
 * Writes date-times as text and reads them back, both by a pattern. The two directions share their
 * first steps: ExpandStandard turns an empty or one-letter pattern into a full one, and Tokenize
 * cuts that into tokens. Formatting walks the tokens and appends to one string. Parsing walks the
 * same tokens with a Cursor over the text and collects raw values in Fields. Compose then fills
 * the gaps, checks the ranges and builds the value, which has to wait for the end because a later
 * token can change what an earlier one means, as PM does for the hour.
 */
#include "engine/base/DateTimeFormat.h"

#include "engine/base/CultureInfo.h"
#include "engine/base/Errors.h"
#include "engine/base/LocalTimeZone.h"

#include <cctype>
#include <cstdlib>
#include <vector>

namespace Engine {

namespace {

// Which members count depends on kind. A Letter uses letter and count, the length of its run, so
// "yyyy" is y with 4; a Literal uses literal. The separators use neither, because their text is
// looked up in the culture when the token is written or matched.
struct Token {
    enum class Kind { Letter, Literal, TimeSeparator, DateSeparator };
    Kind kind = Kind::Literal;
    char letter = 0;
    int count = 0;
    std::string literal;
};

// A letter added here needs a case in both Format and ParseTokens: the first writes nothing for a
// letter it does not know, the second refuses the text.
bool IsSpecifier(char c) {
    switch (c) {
        case 'd': case 'f': case 'F': case 'g': case 'h': case 'H': case 'K':
        case 'm': case 'M': case 's': case 't': case 'y': case 'z':
            return true;
        default:
            return false;
    }
}

[[noreturn]] void BadPattern(std::string_view pattern, const char* why) {
    throw FormatError("Invalid date-time pattern '" + std::string(pattern) + "': " + why);
}

std::string ExpandStandard(std::string_view pattern, const CultureInfo& culture) {
    const DateTimeFormatInfo& f = culture.DateTimeFormat();
    if (pattern.empty()) return f.shortDatePattern + " " + f.longTimePattern;
    // Anything longer is a custom pattern and passes through unchanged. That includes "%d": its
    // two characters keep it from being taken for the standard "d", and Tokenize then reads it as
    // a lone day number.
    if (pattern.size() != 1) return std::string(pattern);
    switch (pattern[0]) {
        case 'd': return f.shortDatePattern;
        case 'T': return f.longTimePattern;
        case 'G': return f.shortDatePattern + " " + f.longTimePattern;
        // The colons are quoted in these fixed patterns because a bare ':' would be replaced by
        // the culture's time separator.
        case 's': return "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
        // The Z is quoted text, so it is written whatever the kind of the value, and no conversion
        // to UTC takes place.
        case 'u': return "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
        case 'o': case 'O': return "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK";
        default: BadPattern(pattern, "unknown standard pattern");
    }
}

std::vector<Token> Tokenize(std::string_view pattern) {
    std::vector<Token> tokens;
    // Joins neighbouring pieces of plain text, whichever way they were written: 'a'\b- becomes the
    // single literal "ab-".
    auto literal = [&tokens](std::string_view text) {
        if (!tokens.empty() && tokens.back().kind == Token::Kind::Literal) {
            tokens.back().literal.append(text);
        } else {
            Token t;
            t.kind = Token::Kind::Literal;
            t.literal = std::string(text);
            tokens.push_back(std::move(t));
        }
    };
    size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        if (IsSpecifier(c)) {
            // A run of one letter becomes one token, so "ddMMM" gives d with 2 and M with 3. An
            // empty quote splits a run: d''d is two tokens of count 1.
            size_t j = i;
            while (j < pattern.size() && pattern[j] == c) ++j;
            Token t;
            t.kind = Token::Kind::Letter;
            t.letter = c;
            t.count = static_cast<int>(j - i);
            tokens.push_back(t);
            i = j;
        } else if (c == ':' || c == '/') {
            Token t;
            t.kind = c == ':' ? Token::Kind::TimeSeparator : Token::Kind::DateSeparator;
            tokens.push_back(t);
            ++i;
        } else if (c == '\'' || c == '"') {
            std::string text;
            size_t j = i + 1;
            bool closed = false;
            while (j < pattern.size()) {
                if (pattern[j] == c) {
                    closed = true;
                    break;
                }
                // Inside quotes a backslash takes the next character as it is, so 'it\'s' yields
                // it's. Skipping the backslash here also keeps the escaped quote from ending the
                // text.
                if (pattern[j] == '\\' && j + 1 < pattern.size()) ++j;
                text.push_back(pattern[j]);
                ++j;
            }
            if (!closed) BadPattern(pattern, "unterminated quote");
            literal(text);
            i = j + 1;
        } else if (c == '\\') {
            if (i + 1 >= pattern.size()) BadPattern(pattern, "a backslash at the end");
            literal(pattern.substr(i + 1, 1));
            i += 2;
        } else if (c == '%') {
            if (i + 1 >= pattern.size() || pattern[i + 1] == '%') BadPattern(pattern, "a '%' without a specifier");
            const char next = pattern[i + 1];
            if (IsSpecifier(next)) {
                Token t;
                t.kind = Token::Kind::Letter;
                t.letter = next;
                // Just the one letter after '%' is consumed, so "%dd" gives two tokens of count 1
                // and not one of count 2.
                t.count = 1;
                tokens.push_back(t);
            } else if (next == ':' || next == '/') {
                Token t;
                t.kind = next == ':' ? Token::Kind::TimeSeparator : Token::Kind::DateSeparator;
                tokens.push_back(t);
            } else {
                literal(pattern.substr(i + 1, 1));
            }
            i += 2;
        } else {
            literal(pattern.substr(i, 1));
            ++i;
        }
    }
    // A tick is a ten-millionth of a second, so seven digits hold a fraction completely. Format
    // and ParseTokens scale fractions with loops that run up to 7 and rely on this limit.
    for (const Token& t : tokens) {
        if (t.kind == Token::Kind::Letter && (t.letter == 'f' || t.letter == 'F') && t.count > 7) {
            BadPattern(pattern, "more than seven fraction digits");
        }
    }
    return tokens;
}

// The digit count is a minimum and leaves out the sign: 7 with 3 digits gives "007", -5 with 2
// gives "-05", and 12345 with 4 stays whole.
void AppendPadded(std::string& out, int64_t value, int digits) {
    std::string s = std::to_string(value < 0 ? -value : value);
    if (value < 0) out.push_back('-');
    for (int i = static_cast<int>(s.size()); i < digits; ++i) out.push_back('0');
    out += s;
}

void AppendOffset(std::string& out, TimeSpan offset, int count) {
    // The division cuts toward zero, so seconds of an offset are dropped. For three and a half
    // hours behind UTC this is -210: the sign is written first, then 210 splits into 3 and 30,
    // giving "-3", "-03" or "-03:30" for counts 1, 2 and 3.
    int64_t minutes = offset.Ticks() / TimeSpan::TicksPerMinute;
    out.push_back(minutes < 0 ? '-' : '+');
    if (minutes < 0) minutes = -minutes;
    const int64_t hours = minutes / 60;
    if (count == 1) {
        out += std::to_string(hours);
    } else {
        AppendPadded(out, hours, 2);
        if (count >= 3) {
            out.push_back(':');
            AppendPadded(out, minutes % 60, 2);
        }
    }
}

// The ticks of a UTC value name an instant, those of other kinds a wall-clock time, and the zone
// has a separate lookup for each. An unspecified value is therefore treated as local.
TimeSpan LocalOffsetOf(const DateTime& value) {
    if (value.Kind() == DateTimeKind::Utc) return LocalTimeZone::UtcOffsetAt(value);
    return LocalTimeZone::UtcOffsetOfLocal(value);
}

// ---------------------------------------------------------------- parsing helpers

struct Cursor {
    std::string_view text;
    // Advances only over characters that were matched, so it never passes text.size(). Match
    // depends on that, because substr throws for a start beyond the end.
    size_t pos = 0;

    bool AtEnd() const { return pos >= text.size(); }
    // Reads between min and max ASCII digits.
    bool Digits(int min, int max, int& value) {
        // Takes as many digits as it can and gives none back: "Hmm" on "930" reads 93 for the hour
        // and then fails, as one digit is left for the minutes. With min 0 it succeeds on no
        // digits and yields 0. On failure value is untouched but pos may have moved, so a caller
        // has to give up the parse.
        int n = 0;
        int v = 0;
        while (n < max && pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
            v = v * 10 + (text[pos] - '0');
            ++pos;
            ++n;
        }
        if (n < min) return false;
        value = v;
        return true;
    }
    // Compares exactly, including case. An empty s matches without moving.
    bool Match(std::string_view s) {
        if (text.substr(pos, s.size()) != s) return false;
        pos += s.size();
        return true;
    }
    // Compares byte by byte and moves only on a full match. Unlike Match it refuses an empty s, so
    // an empty name or designator is never found.
    bool MatchNoCase(std::string_view s) {
        if (s.empty() || text.size() - pos < s.size()) return false;
        for (size_t i = 0; i < s.size(); ++i) {
            if (std::tolower(static_cast<unsigned char>(text[pos + i])) != std::tolower(static_cast<unsigned char>(s[i]))) {
                return false;
            }
        }
        pos += s.size();
        return true;
    }
    // The index of the longest name that matches here, -1 when none does.
    template <size_t N>
    int MatchName(const std::array<std::string, N>& names) {
        // The longest match wins because one name may begin another; stopping at the shorter would
        // leave the rest of the word for the next token to trip over. Among equal matches of one
        // length the first index is kept.
        int best = -1;
        size_t bestLength = 0;
        for (size_t i = 0; i < N; ++i) {
            const std::string& name = names[i];
            if (name.size() <= bestLength) continue;
            // Tries the name on a copy, so pos stays put until the winner is known.
            Cursor probe{text, pos};
            if (probe.MatchNoCase(name)) {
                best = static_cast<int>(i);
                bestLength = name.size();
            }
        }
        if (best >= 0) pos += bestLength;
        return best;
    }
};

// What the text said, before any defaults. -1 means that no token supplied the field, which
// Compose must be able to tell from a real 0; fraction needs no such mark because a missing one
// counts as 0. The 12-hour value is kept apart until the designator is known.
struct Fields {
    int year = -1, month = -1, day = -1;
    int hour = -1, hour12 = -1, minute = -1, second = -1;
    int64_t fraction = 0;  // ticks within the second
    int pm = -1;           // 0 am, 1 pm
    int dayOfWeek = -1;
};

// Lets a pattern name a field twice as long as both readings agree: "dd dd" accepts "05 05" and
// refuses "05 06".
bool Set(int& field, int value) {
    if (field >= 0 && field != value) return false;
    field = value;
    return true;
}

// Consumes the text token by token and stops at the first mismatch, leaving c and f half filled.
// Apart from the 12-hour clock, numbers are not range-checked here: a month of 13 gets through and
// is refused by Compose.
bool ParseTokens(const std::vector<Token>& tokens, Cursor& c, const CultureInfo& culture, Fields& f) {
    const DateTimeFormatInfo& info = culture.DateTimeFormat();
    for (const Token& t : tokens) {
        switch (t.kind) {
            case Token::Kind::Literal:
                if (!c.Match(t.literal)) return false;
                continue;
            case Token::Kind::TimeSeparator:
                if (!c.Match(info.timeSeparator)) return false;
                continue;
            case Token::Kind::DateSeparator:
                if (!c.Match(info.dateSeparator)) return false;
                continue;
            case Token::Kind::Letter:
                break;
        }
        int v = 0;
        const int n = t.count;
        switch (t.letter) {
            case 'y':
                if (n <= 2) {
                    if (!c.Digits(n, 2, v)) return false;
                    v += v < 50 ? 2000 : 1900;
                } else if (!c.Digits(n, n, v)) {
                    return false;
                }
                if (!Set(f.year, v)) return false;
                break;
            case 'M':
                if (n <= 2) {
                    if (!c.Digits(n, 2, v)) return false;
                } else {
                    const int index = n == 3 ? c.MatchName(info.abbreviatedMonthNames) : c.MatchName(info.monthNames);
                    if (index < 0) return false;
                    // Name tables count from 0, months from 1.
                    v = index + 1;
                }
                if (!Set(f.month, v)) return false;
                break;
            case 'd':
                if (n <= 2) {
                    if (!c.Digits(n, 2, v) || !Set(f.day, v)) return false;
                } else {
                    const int index = n == 3 ? c.MatchName(info.abbreviatedDayNames) : c.MatchName(info.dayNames);
                    // The index is later compared with the number of GetDayOfWeek, so the
                    // culture's day names have to stand in that same order. Format indexes them
                    // the same way.
                    if (index < 0 || !Set(f.dayOfWeek, index)) return false;
                }
                break;
            case 'H':
                if (!c.Digits(n >= 2 ? 2 : 1, 2, v) || !Set(f.hour, v)) return false;
                break;
            case 'h':
                // The range has to be checked here: Compose takes this value modulo 12, which
                // would turn 13 into a valid 1.
                if (!c.Digits(n >= 2 ? 2 : 1, 2, v) || v < 1 || v > 12 || !Set(f.hour12, v)) return false;
                break;
            case 'm':
                if (!c.Digits(n >= 2 ? 2 : 1, 2, v) || !Set(f.minute, v)) return false;
                break;
            case 's':
                if (!c.Digits(n >= 2 ? 2 : 1, 2, v) || !Set(f.second, v)) return false;
                break;
            case 'f':
            case 'F': {
                const size_t start = c.pos;
                if (!c.Digits(t.letter == 'f' ? n : 0, n, v)) return false;
                int64_t ticks = v;
                // Scales by the digits actually read, so "25" becomes 2,500,000 ticks, a quarter
                // of a second, and not 25. An F group may read fewer digits than its count, which
                // is why the text position is used and not n.
                for (size_t k = c.pos - start; k < 7; ++k) ticks *= 10;
                f.fraction = ticks;
                break;
            }
            case 't': {
                const std::string am = n == 1 ? info.amDesignator.substr(0, 1) : info.amDesignator;
                const std::string pm = n == 1 ? info.pmDesignator.substr(0, 1) : info.pmDesignator;
                // The longer designator first, so that one is not a prefix match of the other.
                const bool amFirst = am.size() >= pm.size();
                if (c.MatchNoCase(amFirst ? am : pm)) {
                    if (!Set(f.pm, amFirst ? 0 : 1)) return false;
                } else if (c.MatchNoCase(amFirst ? pm : am)) {
                    if (!Set(f.pm, amFirst ? 1 : 0)) return false;
                } else {
                    return false;
                }
                break;
            }
            case 'g':
                if (!c.MatchNoCase("A.D.") && !c.MatchNoCase("AD")) return false;
                break;
            // Because of this the standard pattern "o", which ends in K, can be written but not
            // read back.
            default:  // K, z
                return false;
        }
    }
    return c.AtEnd();
}

// Works on its own copy of the fields, so filling in defaults does not reach the caller. result is
// assigned only when every check has passed.
bool Compose(Fields f, DateTimeKind kind, DateTime& result) {
    if (f.hour12 >= 0) {
        // The remainder maps 12 to 0 before the afternoon is added: 12 AM is hour 0, 12 PM is 12
        // and 3 PM is 15. Without a designator the hour counts as morning.
        int h = f.hour12 % 12;
        if (f.pm == 1) h += 12;
        if (!Set(f.hour, h)) return false;
    } else if (f.pm >= 0 && f.hour >= 0 && (f.hour >= 12) != (f.pm == 1)) {
        // A 24-hour value beside a designator must agree with it: 15 with AM is refused.
        return false;
    }
    // A weekday name is not a date field here. A pattern with only that and a time takes today's
    // date, and the weekday check below then has to fit today.
    if (f.year < 0 && f.month < 0 && f.day < 0) {
        const DateTime today = DateTime::Today();
        f.year = today.Year();
        f.month = today.Month();
        f.day = today.Day();
    } else {
        // A text without a year depends on the day it is read: 29 February is accepted only while
        // the current year is a leap year.
        if (f.year < 0) f.year = DateTime::Now().Year();
        if (f.month < 0) f.month = 1;
        if (f.day < 0) f.day = 1;
    }
    if (f.hour < 0) f.hour = 0;
    if (f.minute < 0) f.minute = 0;
    if (f.second < 0) f.second = 0;
    // The order matters: DaysInMonth is asked only after year and month have proved to be in
    // range.
    if (f.year < 1 || f.year > 9999 || f.month < 1 || f.month > 12 || f.day < 1 ||
        f.day > DateTime::DaysInMonth(f.year, f.month) || f.hour > 23 || f.minute > 59 || f.second > 59) {
        return false;
    }
    const DateTime value = DateTime(f.year, f.month, f.day, f.hour, f.minute, f.second, kind).AddTicks(f.fraction);
    // Compared last, because the weekday can be computed only once the whole date is known.
    if (f.dayOfWeek >= 0 && static_cast<int>(value.GetDayOfWeek()) != f.dayOfWeek) return false;
    result = value;
    return true;
}

}  // namespace

std::string DateTimeFormat::Format(const DateTime& value, std::string_view patternIn, const CultureInfo& culture) {
    const std::string pattern = ExpandStandard(patternIn, culture);
    const std::vector<Token> tokens = Tokenize(pattern);
    const DateTimeFormatInfo& info = culture.DateTimeFormat();
    int year = 0, month = 0, day = 0;
    bool haveDate = false;
    // Reads year, month and day once, at the first token that needs them, and not at all for a
    // pattern of time fields alone.
    auto date = [&]() {
        if (!haveDate) {
            year = value.Year();
            month = value.Month();
            day = value.Day();
            haveDate = true;
        }
    };
    std::string out;
    out.reserve(pattern.size() + 8);
    for (const Token& t : tokens) {
        switch (t.kind) {
            case Token::Kind::Literal: out += t.literal; continue;
            case Token::Kind::TimeSeparator: out += info.timeSeparator; continue;
            case Token::Kind::DateSeparator: out += info.dateSeparator; continue;
            case Token::Kind::Letter: break;
        }
        const int n = t.count;
        switch (t.letter) {
            case 'y':
                date();
                if (n == 1) {
                    out += std::to_string(year % 100);
                } else if (n == 2) {
                    AppendPadded(out, year % 100, 2);
                } else {
                    // The count is a minimum: the year 987 is "0987" for yyyy and "987" for yyy.
                    AppendPadded(out, year, n);
                }
                break;
            case 'M':
                date();
                if (n <= 2) {
                    AppendPadded(out, month, n);
                } else {
                    out += n == 3 ? info.abbreviatedMonthNames[static_cast<size_t>(month - 1)]
                                  : info.monthNames[static_cast<size_t>(month - 1)];
                }
                break;
            case 'd':
                if (n <= 2) {
                    date();
                    AppendPadded(out, day, n);
                } else {
                    const auto dow = static_cast<size_t>(value.GetDayOfWeek());
                    out += n == 3 ? info.abbreviatedDayNames[dow] : info.dayNames[dow];
                }
                break;
            case 'H': AppendPadded(out, value.Hour(), n >= 2 ? 2 : 1); break;
            case 'h': {
                // Hours 0 and 12 both leave 0 and are written as 12; hour 13 becomes 1.
                const int h = value.Hour() % 12;
                AppendPadded(out, h == 0 ? 12 : h, n >= 2 ? 2 : 1);
                break;
            }
            case 'm': AppendPadded(out, value.Minute(), n >= 2 ? 2 : 1); break;
            case 's': AppendPadded(out, value.Second(), n >= 2 ? 2 : 1); break;
            case 'f':
            case 'F': {
                int64_t fraction = value.SubsecondTicks();
                // Cuts and does not round, so a value never shows a later moment than it holds:
                // 1,234,567 ticks with three digits are "123". The padding below restores leading
                // zeros, so 50,000 ticks become "005".
                for (int k = n; k < 7; ++k) fraction /= 10;
                std::string digits;
                AppendPadded(digits, fraction, n);
                if (t.letter == 'F') {
                    while (!digits.empty() && digits.back() == '0') digits.pop_back();
                    // With the whole group gone, "ss.FFF" would leave a bare point after the
                    // seconds. Only a '.' directly before the group is removed.
                    if (digits.empty() && !out.empty() && out.back() == '.') out.pop_back();
                }
                out += digits;
                break;
            }
            case 't': {
                const std::string& designator = value.Hour() < 12 ? info.amDesignator : info.pmDesignator;
                out += n == 1 ? designator.substr(0, 1) : designator;
                break;
            }
            case 'g': out += "A.D."; break;
            case 'K':
                if (value.Kind() == DateTimeKind::Utc) {
                    out.push_back('Z');
                } else if (value.Kind() == DateTimeKind::Local) {
                    AppendOffset(out, LocalTimeZone::UtcOffsetOfLocal(value), 3);
                }
                break;
            case 'z': AppendOffset(out, LocalOffsetOf(value), n); break;
            default: break;
        }
    }
    return out;
}

bool DateTimeFormat::TryParseExact(std::string_view text, std::string_view patternIn, const CultureInfo& culture,
                                   DateTime& result, DateTimeKind kind) {
    std::vector<Token> tokens;
    try {
        // A bad pattern also ends as false. Only FormatError is caught; result stays as it was on
        // every failure.
        tokens = Tokenize(ExpandStandard(patternIn, culture));
    } catch (const FormatError&) {
        return false;
    }
    Cursor cursor{text, 0};
    Fields fields;
    if (!ParseTokens(tokens, cursor, culture, fields)) return false;
    return Compose(fields, kind, result);
}

// Tokenizes once just for the exception, since TryParseExact would report a bad pattern the same
// way as a text that does not match. The tokens are thrown away and built again.
DateTime DateTimeFormat::ParseExact(std::string_view text, std::string_view pattern, const CultureInfo& culture,
                                    DateTimeKind kind) {
    // A pattern that cannot be used is reported as such.
    (void)Tokenize(ExpandStandard(pattern, culture));
    DateTime result;
    if (!TryParseExact(text, pattern, culture, result, kind)) {
        throw FormatError("String '" + std::string(text) + "' was not recognized as a valid DateTime for the pattern '" +
                          std::string(pattern) + "'");
    }
    return result;
}

std::string DateTime::ToString(std::string_view format, const CultureInfo& culture) const {
    return DateTimeFormat::Format(*this, format, culture);
}

std::string DateTime::ToString(std::string_view format) const {
    return DateTimeFormat::Format(*this, format, CultureInfo::Current());
}

std::string DateTime::ToString() const { return DateTimeFormat::Format(*this, "G", CultureInfo::Current()); }

}  // namespace Engine
