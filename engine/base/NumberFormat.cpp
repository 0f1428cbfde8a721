/*
 * Formats and parses numbers in a culture's notation. On the way out a value first becomes a
 * Decimal, a string of decimal digits with a scale, so that rounding, padding and grouping work on
 * the digits shown and not on binary fractions; Format then picks default, standard or custom
 * layout. On the way in, Scan accepts what the style flags allow and reduces the text to plain
 * digits, a point position and an exponent, from which ParseFloating or ParseInteger builds the
 * result. The public functions are thin overloads over these two paths. NaN and the infinities
 * bypass the digits in both directions.
 */
#include "engine/base/NumberFormat.h"

#include "engine/base/Errors.h"

#include <charconv>
#include <cctype>
#include <cmath>
#include <limits>
#include <system_error>
#include <vector>

namespace Engine {

namespace {

// A decimal number: 0.digits x 10^scale, digits without leading or trailing zeros (empty
// for zero).
struct Decimal {
    bool negative = false;
    std::string digits;
    // Places the point relative to the first digit: 123.45 is "12345" with scale 3, 1200 is "12"
    // with scale 4 and 0.05 is "5" with scale -1.
    int scale = 0;

    bool IsZero() const { return digits.empty(); }

    // Restores the form that the other methods rely on. Dropping trailing zeros leaves the value
    // alone; each leading zero dropped lowers the scale by one, so "005" with scale 3 becomes "5"
    // with scale 1. The sign survives even for zero.
    void Trim() {
        while (!digits.empty() && digits.back() == '0') digits.pop_back();
        size_t lead = 0;
        while (lead < digits.size() && digits[lead] == '0') ++lead;
        if (lead > 0) {
            digits.erase(0, lead);
            scale -= static_cast<int>(lead);
        }
        if (digits.empty()) scale = 0;
    }

    // Rounds to the given number of decimals, halves away from zero.
    void Round(int decimals) {
        // The number of digits that stay. For 123.45 and one decimal it is 3 + 1 = 4: the fifth
        // digit, 5, rounds "1234" up to "1235", which is 123.5.
        const int keep = scale + decimals;
        // Even the first digit lies beyond the place after the last one kept, so it cannot round
        // up: 0.004 to one decimal has keep -1 and becomes zero.
        if (keep < 0) {
            digits.clear();
            scale = 0;
            return;
        }
        if (static_cast<size_t>(keep) >= digits.size()) return;
        // Decides on the decimal digits, not the binary value. The double 1.005 lies slightly
        // below its written form, yet two decimals give 1.01.
        const bool up = digits[static_cast<size_t>(keep)] >= '5';
        digits.resize(static_cast<size_t>(keep));
        if (up) {
            int i = keep - 1;
            while (i >= 0 && digits[static_cast<size_t>(i)] == '9') {
                digits[static_cast<size_t>(i)] = '0';
                --i;
            }
            // The carry ran off the front: 9.99 to one decimal turns "99" into "00", then "100"
            // with scale 2, which is 10. It also covers keep 0, where no digit is left: 0.06 to
            // one decimal becomes "1" with scale 0, which is 0.1.
            if (i < 0) {
                digits.insert(digits.begin(), '1');
                ++scale;
            } else {
                ++digits[static_cast<size_t>(i)];
            }
        }
        Trim();
    }

    // Empty for a value below 1, so callers that want a "0" add it themselves. Zeros that Trim
    // removed come back here: "12" with scale 4 gives "1200".
    std::string IntegerDigits() const {
        if (scale <= 0) return {};
        std::string out = digits.substr(0, static_cast<size_t>(scale));
        out.resize(static_cast<size_t>(scale), '0');
        return out;
    }

    // Gives exactly count digits and does not round, so Round has to come first where digits would
    // be cut. Positions before the first digit and after the last read as 0: 0.05 with count 2 has
    // indexes -1 and 0 and gives "05".
    std::string FractionDigits(int count) const {
        std::string out;
        out.reserve(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            const int index = scale + i;
            out.push_back(index >= 0 && static_cast<size_t>(index) < digits.size() ? digits[static_cast<size_t>(index)]
                                                                                      : '0');
        }
        return out;
    }
};

template <class T>
Decimal DecimalOf(T value) {
    // The value must be finite, since the code below expects an exponent in the text; the callers
    // filter with IsSpecial first.
    Decimal d;
    // signbit and not a comparison, because -0.0 < 0 is false. DefaultText shows the sign of such
    // a zero.
    d.negative = std::signbit(value);
    if (value == 0) return d;
    char buffer[64];
    // Without a precision to_chars writes the fewest digits that read back to the same T. This is
    // why float has its own instantiation: 0.1f gives "1", while widened to double it would show
    // the digits of its binary error.
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), std::fabs(value), std::chars_format::scientific);
    const std::string_view text(buffer, static_cast<size_t>(result.ptr - buffer));
    const size_t e = text.find('e');
    for (size_t i = 0; i < e; ++i) {
        if (text[i] != '.') d.digits.push_back(text[i]);
    }
    int exponent = 0;
    std::string_view exp = text.substr(e + 1);
    // from_chars does not accept a leading plus, which the exponent of 1.2345e+02 has.
    if (!exp.empty() && exp[0] == '+') exp.remove_prefix(1);
    std::from_chars(exp.data(), exp.data() + exp.size(), exponent);
    // Scientific form has one digit before the point, the Decimal form none, hence the one:
    // 1.2345e+02 is "12345" with scale 3.
    d.scale = exponent + 1;
    d.Trim();
    return d;
}

Decimal DecimalOf(int64_t value) {
    Decimal d;
    d.negative = value < 0;
    // Negates as unsigned, because the smallest int64_t has no positive counterpart and negating
    // it directly would overflow.
    const uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    d.digits = std::to_string(magnitude);
    d.scale = static_cast<int>(d.digits.size());
    d.Trim();
    return d;
}

// A separator goes before a digit when the digits still to come, this one included, are a multiple
// of the group size: "1234567" gets one at 6 and at 3 left and becomes 1,234,567 with size 3. A
// size of 0 or less turns grouping off.
std::string Grouped(const std::string& digits, const NumberFormatInfo& info) {
    if (info.groupSize <= 0) return digits;
    std::string out;
    const size_t n = digits.size();
    const size_t size = static_cast<size_t>(info.groupSize);
    for (size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % size == 0) out += info.groupSeparator;
        out.push_back(digits[i]);
    }
    return out;
}

bool IsSpecial(double value) { return !std::isfinite(value); }

std::string Special(double value, const NumberFormatInfo& info) {
    // NaN has to be asked for first: its comparison with 0 is false, so it would come out as
    // negative infinity.
    if (std::isnan(value)) return info.nanSymbol;
    return value > 0 ? info.positiveInfinitySymbol : info.negativeInfinitySymbol;
}

std::string DefaultText(const Decimal& d, const NumberFormatInfo& info) {
    std::string out;
    if (d.negative) out += info.negativeSign;
    if (d.IsZero()) return out + "0";
    const int exponent = d.scale - 1;
    // Plain notation covers first digits from 10^14 down to 10^-4. So 1e14 is written out in full
    // and 1e15 is "1E+15"; 0.0001 stays plain and 0.00001 is "1E-05".
    if (exponent >= 15 || exponent < -4) {
        out.push_back(d.digits[0]);
        if (d.digits.size() > 1) {
            out += info.decimalSeparator;
            out += d.digits.substr(1);
        }
        out.push_back('E');
        out += exponent < 0 ? info.negativeSign : info.positiveSign;
        const int magnitude = exponent < 0 ? -exponent : exponent;
        if (magnitude < 10) out.push_back('0');
        out += std::to_string(magnitude);
        return out;
    }
    const std::string whole = d.IntegerDigits();
    out += whole.empty() ? "0" : whole;
    // How many digits lie behind the point: "12345" with scale 3 has 2, and "5" with scale -1 also
    // has 2, the first of them a zero. It is zero or negative for a whole number, which then gets
    // no point.
    const int fraction = static_cast<int>(d.digits.size()) - d.scale;
    if (fraction > 0) {
        out += info.decimalSeparator;
        out += d.FractionDigits(fraction);
    }
    return out;
}

// ---------------------------------------------------------------- standard patterns

bool IsStandard(std::string_view format, char& letter, int& digits) {
    if (format.empty() || format.size() > 3) return false;
    if (!std::isalpha(static_cast<unsigned char>(format[0]))) return false;
    // -1 tells a letter without digits from an explicit 0: "F" takes the culture's number of
    // decimals, "F0" none. Both outputs mean something only when the result is true.
    digits = -1;
    if (format.size() > 1) {
        digits = 0;
        for (size_t i = 1; i < format.size(); ++i) {
            if (!std::isdigit(static_cast<unsigned char>(format[i]))) return false;
            digits = digits * 10 + (format[i] - '0');
        }
    }
    // Accepts any letter, in either case. One that Format does not know is therefore an error
    // there and never falls back to a custom pattern.
    letter = static_cast<char>(std::toupper(static_cast<unsigned char>(format[0])));
    return true;
}

std::string Fixed(Decimal d, int decimals, bool group, const NumberFormatInfo& info) {
    d.Round(decimals);
    std::string out;
    // Tested after rounding, so -0.004 with two decimals is "0.00" without a sign.
    if (d.negative && !d.IsZero()) out += info.negativeSign;
    std::string whole = d.IntegerDigits();
    if (whole.empty()) whole = "0";
    out += group ? Grouped(whole, info) : whole;
    if (decimals > 0) {
        out += info.decimalSeparator;
        out += d.FractionDigits(decimals);
    }
    return out;
}

// ---------------------------------------------------------------- custom patterns

struct Item {
    // Zero is a place that is filled up with 0, Hash a place that may stay empty. Only a Literal
    // uses text.
    enum class Kind { Zero, Hash, Point, Comma, Percent, Literal };
    Kind kind = Kind::Literal;
    std::string text;
};

// Splits the pattern at ';' into the sections for positive, negative and zero values. There is at
// least one section, though it may be empty. A ';' that is quoted or follows a backslash does not
// split.
std::vector<std::vector<Item>> Sections(std::string_view format) {
    std::vector<std::vector<Item>> sections(1);
    // Joins neighbouring literals, but only within the current section.
    auto literal = [&sections](std::string_view s) {
        auto& items = sections.back();
        if (!items.empty() && items.back().kind == Item::Kind::Literal) {
            items.back().text.append(s);
        } else {
            items.push_back({Item::Kind::Literal, std::string(s)});
        }
    };
    for (size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        switch (c) {
            case '0': sections.back().push_back({Item::Kind::Zero, {}}); break;
            case '#': sections.back().push_back({Item::Kind::Hash, {}}); break;
            case '.': sections.back().push_back({Item::Kind::Point, {}}); break;
            case ',': sections.back().push_back({Item::Kind::Comma, {}}); break;
            case '%': sections.back().push_back({Item::Kind::Percent, {}}); break;
            case ';': sections.emplace_back(); break;
            case '\\':
                if (i + 1 < format.size()) {
                    literal(format.substr(i + 1, 1));
                    ++i;
                }
                break;
            case '\'':
            case '"': {
                // The text ends at the next quote of the same sort. A backslash has no special
                // meaning in here, unlike in the quotes of a date-time pattern; to show one sort
                // of quote, enclose it in the other.
                const size_t end = format.find(c, i + 1);
                if (end == std::string_view::npos) {
                    throw FormatError("Invalid number pattern '" + std::string(format) + "': unterminated quote");
                }
                literal(format.substr(i + 1, end - i - 1));
                i = end;
                break;
            }
            default: literal(format.substr(i, 1)); break;
        }
    }
    return sections;
}

std::string Custom(Decimal d, std::string_view format, const NumberFormatInfo& info) {
    const auto sections = Sections(format);
    const std::vector<Item>* section = &sections[0];
    bool writeSign = true;
    // A negative value uses the second section if that has content, and then gets no automatic
    // sign, as the section brings its own: "0;(0)" writes -5 as (5).
    if (d.negative && sections.size() >= 2 && !sections[1].empty()) {
        section = &sections[1];
        writeSign = false;
    }
    const std::vector<Item>& items = *section;

    // Stands for "no point" while it equals items.size(), which makes every placeholder an integer
    // place. Only the first '.' counts; later ones write nothing.
    size_t point = items.size();
    int intPlaces = 0;
    int firstZero = -1;
    int fracPlaces = 0;
    int lastFracZero = 0;
    int percents = 0;
    bool grouping = false;
    for (size_t i = 0; i < items.size(); ++i) {
        const Item::Kind k = items[i].kind;
        const bool placeholder = k == Item::Kind::Zero || k == Item::Kind::Hash;
        if (k == Item::Kind::Percent) ++percents;
        if (k == Item::Kind::Point && point == items.size()) {
            point = i;
            continue;
        }
        if (!placeholder) continue;
        if (i < point) {
            // From the first 0 on, each integer place has to show a digit, even those given as
            // '#': "#0#" has firstZero 1 of 3 places and so at least 2 digits.
            if (k == Item::Kind::Zero && firstZero < 0) firstZero = intPlaces;
            ++intPlaces;
        } else {
            ++fracPlaces;
            // Decimals up to the last 0 are kept, later ones only while they are not trailing
            // zeros: "0.0#" has two places of which one is mandatory.
            if (k == Item::Kind::Zero) lastFracZero = fracPlaces;
        }
    }
    // A comma between two integer placeholders turns on group separators.
    for (size_t i = 0; i < point && i < items.size(); ++i) {
        // A comma in another position, such as the one in "0,", writes nothing and does not scale
        // the value.
        if (items[i].kind != Item::Kind::Comma) continue;
        bool before = false, after = false;
        for (size_t j = 0; j < i; ++j) before |= items[j].kind == Item::Kind::Zero || items[j].kind == Item::Kind::Hash;
        for (size_t j = i + 1; j < point; ++j) after |= items[j].kind == Item::Kind::Zero || items[j].kind == Item::Kind::Hash;
        grouping |= before && after;
    }

    // Each percent sign multiplies by 100, before rounding, so the rounding applies to the number
    // shown: 0.125 with "0.#%" has its scale raised from 0 to 2 and gives 12.5%. A zero is left
    // alone, because without digits a scale of 2 would make IntegerDigits return "00".
    if (!d.IsZero()) d.scale += 2 * percents;
    d.Round(fracPlaces);
    // Asked after rounding, so small values count as zero too: 0.04 with "0.0;-0.0;none" gives
    // "none".
    if (d.IsZero() && sections.size() >= 3 && !sections[2].empty()) {
        // The call with an empty pattern and a zero value returns an empty string, so the result
        // is just the text built here. '#' and ',' add nothing in this section.
        return Custom(Decimal{}, std::string_view(), info) + [&] {
            // The zero section is written as a pattern of its own.
            std::string s;
            for (const Item& item : sections[2]) {
                if (item.kind == Item::Kind::Literal) s += item.text;
                else if (item.kind == Item::Kind::Zero) s += "0";
                else if (item.kind == Item::Kind::Point) s += info.decimalSeparator;
                else if (item.kind == Item::Kind::Percent) s += info.percentSymbol;
            }
            return s;
        }();
    }

    std::string whole = d.IntegerDigits();
    const int minInt = firstZero < 0 ? 0 : intPlaces - firstZero;
    // Leading zeros for the mandatory places: 7 with "000" becomes "007".
    if (static_cast<int>(whole.size()) < minInt) whole.insert(0, static_cast<size_t>(minInt) - whole.size(), '0');
    std::string fraction = d.FractionDigits(fracPlaces);
    while (static_cast<int>(fraction.size()) > lastFracZero && fraction.back() == '0') fraction.pop_back();

    std::string out;
    // The sign goes before everything, literals included: -5 with "$0" is "-$5".
    if (writeSign && d.negative && !d.IsZero()) out += info.negativeSign;
    int placeIndex = 0;
    int fracIndex = 0;
    const int wholeLength = static_cast<int>(whole.size());
    for (size_t i = 0; i < items.size(); ++i) {
        const Item& item = items[i];
        const bool placeholder = item.kind == Item::Kind::Zero || item.kind == Item::Kind::Hash;
        if (i == point) {
            // The point appears only with decimals after it, so 3 with "0.##" is "3".
            if (!fraction.empty()) out += info.decimalSeparator;
            continue;
        }
        if (item.kind == Item::Kind::Literal) {
            out += item.text;
        } else if (item.kind == Item::Kind::Percent) {
            out += info.percentSymbol;
        } else if (placeholder && i < point) {
            if (grouping) {
                // With grouping the whole integer part is written at its first place, and the
                // remaining integer places only count along. A literal between them thus ends up
                // behind the digits.
                if (placeIndex == 0) out += Grouped(whole, info);
            } else if (placeIndex == 0) {
                // The first place also takes the digits for which the pattern has no place. 12345
                // with "00-00" has four places: take is 5 - 3 = 2, so "12" goes here, and the
                // other places pick indexes 2, 3 and 4, giving "123-45".
                const int take = wholeLength - (intPlaces - 1);
                if (take > 0) out += whole.substr(0, static_cast<size_t>(take));
            } else {
                const int index = wholeLength - (intPlaces - placeIndex);
                // A negative index is an optional place that the number is too short for; it
                // writes nothing.
                if (index >= 0) out.push_back(whole[static_cast<size_t>(index)]);
            }
            ++placeIndex;
        } else if (placeholder) {
            if (fracIndex < static_cast<int>(fraction.size())) out.push_back(fraction[static_cast<size_t>(fracIndex)]);
            ++fracIndex;
        }
    }
    // 12.5 with ".00" has only ".50" in out at this point and becomes "12.50". A value below 1 has
    // an empty whole and stays ".50". The insertion point lies behind a sign already written.
    if (intPlaces == 0 && !whole.empty()) {
        // No integer placeholder: the integer digits still lead the number.
        const size_t at = (writeSign && d.negative && !d.IsZero()) ? info.negativeSign.size() : 0;
        out.insert(at, whole);
    }
    return out;
}

// Standard patterns are tried first, so a single letter is never literal text. integer tells
// whether the source type was a whole-number type; the digits alone cannot show that.
std::string Format(const Decimal& d, std::string_view format, const NumberFormatInfo& info, bool integer) {
    char letter = 0;
    int digits = -1;
    if (IsStandard(format, letter, digits)) {
        switch (letter) {
            case 'F': return Fixed(d, digits < 0 ? info.numberDecimalDigits : digits, false, info);
            case 'N': return Fixed(d, digits < 0 ? info.numberDecimalDigits : digits, true, info);
            case 'D': {
                if (!integer) throw FormatError("The pattern 'D' is for whole numbers only");
                std::string whole = d.IntegerDigits();
                if (whole.empty()) whole = "0";
                // The minimum length leaves out the sign: -5 with "D3" is "-005".
                if (digits > 0 && static_cast<int>(whole.size()) < digits) {
                    whole.insert(0, static_cast<size_t>(digits) - whole.size(), '0');
                }
                return (d.negative && !d.IsZero() ? info.negativeSign : std::string()) + whole;
            }
            case 'G':
            case 'R': return DefaultText(d, info);
            default: throw FormatError("Unknown number pattern '" + std::string(format) + "'");
        }
    }
    if (format.empty()) return DefaultText(d, info);
    return Custom(d, format, info);
}

// ---------------------------------------------------------------- parsing

bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

struct Scanned {
    bool negative = false;
    std::string digits;  // mantissa digits, decimal point removed
    // With exponent this fixes the value: "12.5e1" is digits "125", intCount 2, exponent 1, so the
    // point belongs behind the third digit.
    int intCount = 0;    // how many of them stand before the point
    int exponent = 0;
};

bool StartsWith(std::string_view text, size_t pos, std::string_view prefix) {
    // An empty prefix never matches. Without this, an empty group separator would match again and
    // again in the digit loop of Scan without moving forward.
    return !prefix.empty() && text.substr(pos, prefix.size()) == prefix;
}

// Reads prefix, digits, exponent and suffix in one pass and succeeds only if the whole text is
// used up. On failure out may be partly filled.
bool Scan(std::string_view text, NumberStyles styles, const NumberFormatInfo& info, Scanned& out) {
    size_t i = 0;
    const size_t n = text.size();
    const bool leadingWhite = HasStyle(styles, NumberStyles::AllowLeadingWhite);
    if (leadingWhite) {
        while (i < n && IsWhite(text[i])) ++i;
    }
    // sign also covers parentheses: once one of the two is seen, the other is refused, at the end
    // of the text as well. So "(5)" is negative and "-(5)" fails.
    bool sign = false, paren = false, currency = false;
    for (;;) {
        if (HasStyle(styles, NumberStyles::AllowLeadingSign) && !sign && StartsWith(text, i, info.negativeSign)) {
            out.negative = sign = true;
            i += info.negativeSign.size();
        } else if (HasStyle(styles, NumberStyles::AllowLeadingSign) && !sign && StartsWith(text, i, info.positiveSign)) {
            sign = true;
            i += info.positiveSign.size();
        } else if (HasStyle(styles, NumberStyles::AllowParentheses) && !sign && !paren && i < n && text[i] == '(') {
            out.negative = paren = sign = true;
            ++i;
        } else if (HasStyle(styles, NumberStyles::AllowCurrencySymbol) && !currency &&
                   StartsWith(text, i, info.currencySymbol)) {
            currency = true;
            // Sign and currency may come in either order, each once. White space between them
            // needs AllowLeadingWhite and is accepted only after one of the two.
            i += info.currencySymbol.size();
        } else if (leadingWhite && (sign || currency) && i < n && IsWhite(text[i])) {
            ++i;
        } else {
            break;
        }
    }
    bool anyDigit = false;
    while (i < n) {
        if (text[i] >= '0' && text[i] <= '9') {
            out.digits.push_back(text[i]);
            ++out.intCount;
            anyDigit = true;
            ++i;
        } else if (HasStyle(styles, NumberStyles::AllowThousands) && anyDigit && StartsWith(text, i, info.groupSeparator)) {
            // Separators may stand anywhere after the first digit and the group length is not
            // checked, so "1,2,3" reads as 123 where ',' is the separator.
            i += info.groupSeparator.size();
        } else {
            break;
        }
    }
    if (HasStyle(styles, NumberStyles::AllowDecimalPoint) && StartsWith(text, i, info.decimalSeparator)) {
        i += info.decimalSeparator.size();
        while (i < n && text[i] >= '0' && text[i] <= '9') {
            out.digits.push_back(text[i]);
            anyDigit = true;
            ++i;
        }
    }
    // One digit on either side of the point is enough: "5." and ".5" pass, "." does not.
    if (!anyDigit) return false;
    if (HasStyle(styles, NumberStyles::AllowExponent) && i < n && (text[i] == 'e' || text[i] == 'E')) {
        size_t j = i + 1;
        bool expNegative = false;
        if (StartsWith(text, j, info.negativeSign)) {
            expNegative = true;
            j += info.negativeSign.size();
        } else if (StartsWith(text, j, info.positiveSign)) {
            j += info.positiveSign.size();
        }
        // Without a digit the 'e' is not consumed, i stays on it, and it is left to the suffix
        // loop like any other character.
        if (j < n && text[j] >= '0' && text[j] <= '9') {
            int64_t e = 0;
            while (j < n && text[j] >= '0' && text[j] <= '9') {
                // Stops adding digits once e has reached 100,000,000, so it stays below
                // 1,000,000,000 and fits an int. Further digits are still consumed.
                if (e < 100'000'000) e = e * 10 + (text[j] - '0');
                ++j;
            }
            out.exponent = static_cast<int>(expNegative ? -e : e);
            i = j;
        }
    }
    for (;;) {
        if (HasStyle(styles, NumberStyles::AllowTrailingSign) && !sign && StartsWith(text, i, info.negativeSign)) {
            out.negative = sign = true;
            i += info.negativeSign.size();
        } else if (HasStyle(styles, NumberStyles::AllowTrailingSign) && !sign && StartsWith(text, i, info.positiveSign)) {
            sign = true;
            i += info.positiveSign.size();
        } else if (paren && i < n && text[i] == ')') {
            paren = false;
            ++i;
        } else if (HasStyle(styles, NumberStyles::AllowCurrencySymbol) && !currency &&
                   StartsWith(text, i, info.currencySymbol)) {
            currency = true;
            i += info.currencySymbol.size();
        } else if (HasStyle(styles, NumberStyles::AllowTrailingWhite) && i < n && IsWhite(text[i])) {
            ++i;
        } else {
            break;
        }
    }
    // An opened parenthesis has to be closed; paren is cleared by the closing one.
    return !paren && i == n;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    }
    return true;
}

template <class T>
bool ParseSpecial(std::string_view text, NumberStyles styles, const NumberFormatInfo& info, T& result) {
    // text is a local view, so trimming it does not affect the caller. Scan has already failed on
    // this text, which is why the white space is dealt with once more.
    if (HasStyle(styles, NumberStyles::AllowLeadingWhite)) {
        while (!text.empty() && IsWhite(text.front())) text.remove_prefix(1);
    }
    if (HasStyle(styles, NumberStyles::AllowTrailingWhite)) {
        while (!text.empty() && IsWhite(text.back())) text.remove_suffix(1);
    }
    if (EqualsNoCase(text, info.nanSymbol)) {
        result = std::numeric_limits<T>::quiet_NaN();
        return true;
    }
    if (EqualsNoCase(text, info.positiveInfinitySymbol) ||
        (text.size() > info.positiveSign.size() && text.substr(0, info.positiveSign.size()) == info.positiveSign &&
         EqualsNoCase(text.substr(info.positiveSign.size()), info.positiveInfinitySymbol))) {
        result = std::numeric_limits<T>::infinity();
        return true;
    }
    // Accepts the culture's own symbol for negative infinity as well as its negative sign followed
    // by the positive symbol, since the two need not be the same text.
    if (EqualsNoCase(text, info.negativeInfinitySymbol) ||
        (text.size() > info.negativeSign.size() && text.substr(0, info.negativeSign.size()) == info.negativeSign &&
         EqualsNoCase(text.substr(info.negativeSign.size()), info.positiveInfinitySymbol))) {
        result = -std::numeric_limits<T>::infinity();
        return true;
    }
    return false;
}

template <class T>
bool ParseFloating(std::string_view text, NumberStyles styles, const CultureInfo& culture, T& result) {
    const NumberFormatInfo& info = culture.NumberFormat();
    Scanned s;
    if (!Scan(text, styles, info, s)) return ParseSpecial(text, styles, info, result);
    // Rebuilds the number in the fixed notation that from_chars reads, free of the culture:
    // "1,234.5" becomes "1234.5e0", and ".5" gets a zero in front and becomes "0.5e0".
    std::string normal;
    normal.reserve(s.digits.size() + 16);
    if (s.negative) normal.push_back('-');
    normal.append(s.digits, 0, static_cast<size_t>(s.intCount));
    if (s.intCount == 0) normal.push_back('0');
    if (static_cast<size_t>(s.intCount) < s.digits.size()) {
        normal.push_back('.');
        normal.append(s.digits, static_cast<size_t>(s.intCount));
    }
    normal.push_back('e');
    normal += std::to_string(s.exponent);
    T value{};
    const auto r = std::from_chars(normal.data(), normal.data() + normal.size(), value);
    if (r.ec == std::errc::result_out_of_range) {
        // Too large reads as an infinity, too small as zero.
        size_t lead = 0;
        while (lead < s.digits.size() && s.digits[lead] == '0') ++lead;
        // from_chars reports overflow and underflow with the same code, so the power of ten of the
        // first non-zero digit decides: "1e400" gives 1 - 0 + 400 = 401 and an infinity, "1e-400"
        // gives -399 and zero. Leading zeros are taken off because they add no size.
        const int64_t magnitude = static_cast<int64_t>(s.intCount) - static_cast<int64_t>(lead) + s.exponent;
        value = magnitude > 0 ? std::numeric_limits<T>::infinity() : T(0);
        if (s.negative) value = -value;
    } else if (r.ec != std::errc() || r.ptr != normal.data() + normal.size()) {
        return false;
    }
    result = value;
    return true;
}

template <class T>
bool ParseInteger(std::string_view text, NumberStyles styles, const CultureInfo& culture, T& result) {
    Scanned s;
    if (!Scan(text, styles, culture.NumberFormat(), s)) return false;
    // How many digits belong to the integer part once the exponent is applied. "12.5e1" has 3 and
    // reads as 125; "1200e-2" has 2, and the two digits beyond are zeros, so it reads as 12.
    const int64_t wholeCount = static_cast<int64_t>(s.intCount) + s.exponent;
    // The negative side reaches one further than the positive: 2147483648 is allowed for an int
    // only with a minus.
    const uint64_t limit = s.negative ? static_cast<uint64_t>(std::numeric_limits<T>::max()) + 1
                                      : static_cast<uint64_t>(std::numeric_limits<T>::max());
    uint64_t value = 0;
    for (int64_t i = 0; i < std::max<int64_t>(wholeCount, static_cast<int64_t>(s.digits.size())); ++i) {
        const char c = i < static_cast<int64_t>(s.digits.size()) ? s.digits[static_cast<size_t>(i)] : '0';
        if (i >= wholeCount) {
            if (c != '0') return false;  // a fraction that is not zero
            continue;
        }
        const auto digit = static_cast<uint64_t>(c - '0');
        // Checks before multiplying, so value never exceeds limit. For an int at 214748364 with
        // the digit 8, the bound is 214748363 for a positive number, which is refused, and
        // 214748364 for a negative one, which passes.
        if (value > (limit - digit) / 10) return false;
        value = value * 10 + digit;
    }
    if (s.negative) {
        // Goes through value - 1 because the magnitude of the smallest int64_t does not fit the
        // signed type. Zero is split off, as value - 1 would wrap around.
        result = value == 0 ? T(0) : static_cast<T>(-static_cast<int64_t>(value - 1) - 1);
    } else {
        result = static_cast<T>(value);
    }
    return true;
}

}  // namespace

std::string FormatNumber(double value, std::string_view format, const CultureInfo& culture) {
    // NaN and the infinities ignore the pattern altogether, so even an unknown one throws nothing
    // here.
    if (IsSpecial(value)) return Special(value, culture.NumberFormat());
    return Format(DecimalOf(value), format, culture.NumberFormat(), false);
}

std::string FormatNumber(float value, std::string_view format, const CultureInfo& culture) {
    if (IsSpecial(static_cast<double>(value))) return Special(static_cast<double>(value), culture.NumberFormat());
    // Passes the float itself and not the widened double, so that DecimalOf finds the shortest
    // digits for a float.
    return Format(DecimalOf(value), format, culture.NumberFormat(), false);
}

std::string FormatNumber(int64_t value, std::string_view format, const CultureInfo& culture) {
    return Format(DecimalOf(value), format, culture.NumberFormat(), true);
}

std::string FormatNumber(int value, std::string_view format, const CultureInfo& culture) {
    return FormatNumber(static_cast<int64_t>(value), format, culture);
}

std::string NumberToString(double value, const CultureInfo& culture) {
    if (IsSpecial(value)) return Special(value, culture.NumberFormat());
    return DefaultText(DecimalOf(value), culture.NumberFormat());
}

std::string NumberToString(float value, const CultureInfo& culture) {
    if (IsSpecial(static_cast<double>(value))) return Special(static_cast<double>(value), culture.NumberFormat());
    return DefaultText(DecimalOf(value), culture.NumberFormat());
}

bool TryParseNumber(std::string_view text, NumberStyles styles, const CultureInfo& culture, double& result) {
    return ParseFloating(text, styles, culture, result);
}

bool TryParseNumber(std::string_view text, NumberStyles styles, const CultureInfo& culture, float& result) {
    return ParseFloating(text, styles, culture, result);
}

bool TryParseNumber(std::string_view text, NumberStyles styles, const CultureInfo& culture, int64_t& result) {
    return ParseInteger(text, styles, culture, result);
}

bool TryParseNumber(std::string_view text, NumberStyles styles, const CultureInfo& culture, int& result) {
    return ParseInteger(text, styles, culture, result);
}

template <class T>
T ParseNumber(std::string_view text, NumberStyles styles, const CultureInfo& culture) {
    T result{};
    // The type of result selects the TryParseNumber overload, so T must be one of the four types
    // that have one.
    if (!TryParseNumber(text, styles, culture, result)) {
        throw FormatError("Input string '" + std::string(text) + "' was not in a correct format.");
    }
    return result;
}

template <class T>
T ParseNumber(std::string_view text, const CultureInfo& culture) {
    if constexpr (std::is_floating_point_v<T>) {
        // Group separators are accepted by default for floating-point types only; whole numbers
        // need the flag passed explicitly.
        return ParseNumber<T>(text, NumberStyles::Float | NumberStyles::AllowThousands, culture);
    } else {
        return ParseNumber<T>(text, NumberStyles::Integer, culture);
    }
}

// The bodies of both templates stand in this source file, so other translation units can link just
// the types instantiated here. A new type needs a line in each group and a TryParseNumber
// overload.
template double ParseNumber<double>(std::string_view, NumberStyles, const CultureInfo&);
template float ParseNumber<float>(std::string_view, NumberStyles, const CultureInfo&);
template int64_t ParseNumber<int64_t>(std::string_view, NumberStyles, const CultureInfo&);
template int ParseNumber<int>(std::string_view, NumberStyles, const CultureInfo&);
template double ParseNumber<double>(std::string_view, const CultureInfo&);
template float ParseNumber<float>(std::string_view, const CultureInfo&);
template int64_t ParseNumber<int64_t>(std::string_view, const CultureInfo&);
template int ParseNumber<int>(std::string_view, const CultureInfo&);

}  // namespace Engine
