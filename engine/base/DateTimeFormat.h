#pragma once
// Date-time text by pattern, in a culture.
//
// A pattern of one letter is a standard pattern: "d" the culture's short date, "T" its long
// time, "G" both with a blank between, "s" "yyyy-MM-ddTHH:mm:ss", "u" "yyyy-MM-dd HH:mm:ssZ",
// "o" "yyyy-MM-ddTHH:mm:ss.fffffffK". An empty pattern is "G". Any other one-letter pattern
// is a FormatError.
//
// Longer patterns are custom patterns, read letter by letter:
//   yyyy  the year in at least as many digits as letters (yy: the last two digits, y: the
//         last two without a leading zero)
//   MM M  the month in two digits or without a leading zero; MMM and MMMM its short and full
//         name in the culture
//   dd d  the day of the month likewise; ddd and dddd the day of the week's names
//   HH H  the hour of a 24-hour clock; hh h of a 12-hour clock; tt t the culture's AM or
//         PM designator (t: its first character)
//   mm m  minutes; ss s seconds
//   f..fffffff  tenths to ten-millionths of a second, truncated; F..FFFFFFF the same
//         without trailing zeros (a point before an empty F group is dropped)
//   K     "Z" for a UTC value, the local offset "+hh:mm" for a local one, nothing otherwise
//   z zz zzz  the device's offset from UTC: "+2", "+02", "+02:00"
//   g     the era, "A.D."
//   :     the culture's time separator; /  the culture's date separator
//   'text' "text"  literal text; \c  the character c literally; %c  c alone as a pattern
//   any other character (T, Z, -, blank, ...) stands for itself
//
// ParseExact reads a text that the pattern writes: the same letters, with "d", "M", "H",
// "h", "m", "s" taking one or two digits, doubled letters exactly two, "yyyy" exactly four,
// "yy" two (00-49 meaning 2000-2049, 50-99 1950-1999), "f" groups exactly their count, "F"
// groups up to their count; names and designators match without regard to case. The text
// must be consumed whole and name a valid date-time in the years 1 to 9999, else it is a
// FormatError; "K", "z" are not read (FormatError). Without any date letter the date is
// today's (local); without a year it is the current year; a missing month or day is 1;
// missing time fields are 0. The result has the kind that the caller asks for.

#include "engine/base/DateTime.h"

#include <string>
#include <string_view>

namespace Engine {

class CultureInfo;

class DateTimeFormat {
public:
    // Throws FormatError for a pattern that cannot be used (an unterminated quote, more than
    // seven f).
    static std::string Format(const DateTime& value, std::string_view pattern, const CultureInfo& culture);
    // Throws FormatError when the text does not match.
    static DateTime ParseExact(std::string_view text, std::string_view pattern, const CultureInfo& culture,
                               DateTimeKind kind = DateTimeKind::Unspecified);
    static bool TryParseExact(std::string_view text, std::string_view pattern, const CultureInfo& culture,
                              DateTime& result, DateTimeKind kind = DateTimeKind::Unspecified);
};

}  // namespace Engine
