#pragma once
// Cultures: the separators, designators and names that date-time and number texts use.
//
// Known cultures: the invariant culture (name ""), "en-US", "en-GB", "fi-FI" and "sv-SE".
//
// The current culture is the device's: unless SetCurrent chose one, it is derived once from
// the environment, from the first of LC_ALL, LC_TIME and LANG that is set and not empty:
//   "C" and "POSIX"                     -> the invariant culture
//   "ll_CC[.encoding][@modifier]"       -> the culture "ll-CC" when it is known,
//                                          else the first known culture of language "ll"
//                                          ("en_AU.UTF-8" -> "en-US", "fi" -> "fi-FI")
//   anything else, or nothing set       -> the invariant culture
// UseEnvironment() derives it again (after a change of those variables).

#include <array>
#include <string>
#include <string_view>

namespace Engine {

struct DateTimeFormatInfo {
    std::string dateSeparator = "/";  // what "/" in a pattern writes
    std::string timeSeparator = ":";  // what ":" in a pattern writes
    std::string amDesignator = "AM";
    std::string pmDesignator = "PM";
    std::string shortDatePattern = "MM/dd/yyyy";
    std::string longTimePattern = "HH:mm:ss";
    std::array<std::string, 12> monthNames;
    std::array<std::string, 12> abbreviatedMonthNames;
    std::array<std::string, 7> dayNames;  // Sunday first
    std::array<std::string, 7> abbreviatedDayNames;
};

struct NumberFormatInfo {
    std::string decimalSeparator = ".";
    std::string groupSeparator = ",";
    int groupSize = 3;
    std::string negativeSign = "-";
    std::string positiveSign = "+";
    std::string percentSymbol = "%";
    std::string currencySymbol = "\xC2\xA4";  // the generic currency sign
    std::string nanSymbol = "NaN";
    std::string positiveInfinitySymbol = "Infinity";
    std::string negativeInfinitySymbol = "-Infinity";
    int numberDecimalDigits = 2;  // of "F" and "N" without a digit count
};

class CultureInfo {
public:
    CultureInfo(std::string name, DateTimeFormatInfo dateTimeFormat, NumberFormatInfo numberFormat);

    static const CultureInfo& Invariant();
    // The device's culture (see above).
    static const CultureInfo& Current();
    // Makes a culture the current one until the next SetCurrent or UseEnvironment. The
    // culture must outlive that use (the known cultures live for the whole run).
    static void SetCurrent(const CultureInfo& culture);
    static void UseEnvironment();
    // A known culture by name, case-insensitive ("en-GB", "en_gb"); none when unknown.
    static const CultureInfo* Find(std::string_view name);
    // The known culture of a POSIX locale name, by the mapping above.
    static const CultureInfo& FromLocaleName(std::string_view locale);

    const std::string& Name() const { return name; }
    const DateTimeFormatInfo& DateTimeFormat() const { return dateTimeFormat; }
    const NumberFormatInfo& NumberFormat() const { return numberFormat; }

private:
    std::string name;
    DateTimeFormatInfo dateTimeFormat;
    NumberFormatInfo numberFormat;
};

}  // namespace Engine
