/*
 * Holds a fixed table of cultures and picks the current one from it or from the caller.
 * KnownCultures builds the table on first use and never changes it, so pointers and references
 * into it stay valid. The current culture is one atomic pointer, null until Current derives it
 * from the environment; SetCurrent and UseEnvironment replace it. Locale names are resolved by
 * FromLocaleName, first as a full name through Find, then by language alone.
 */
#include "engine/base/CultureInfo.h"

#include <atomic>
#include <cctype>
#include <cstdlib>
#include <utility>
#include <vector>

namespace Engine {

namespace {

// The first KnownCultures call copies these arrays, so it must not come from another file's static
// initialiser, which could run before they are built.
const std::array<std::string, 12> kEnglishMonths = {"January", "February", "March",     "April",   "May",      "June",
                                                    "July",    "August",   "September", "October", "November", "December"};
const std::array<std::string, 12> kEnglishMonthsShort = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const std::array<std::string, 7> kEnglishDays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                 "Thursday", "Friday", "Saturday"};
const std::array<std::string, 7> kEnglishDaysShort = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

// Shared by the invariant and both English cultures, which differ only in the parameters; the time
// separator, long time pattern and names are the same for all three.
DateTimeFormatInfo EnglishDates(std::string dateSep, std::string am, std::string pm, std::string shortDate) {
    DateTimeFormatInfo f;
    f.dateSeparator = std::move(dateSep);
    f.timeSeparator = ":";
    f.amDesignator = std::move(am);
    f.pmDesignator = std::move(pm);
    f.shortDatePattern = std::move(shortDate);
    f.longTimePattern = "HH:mm:ss";
    f.monthNames = kEnglishMonths;
    f.abbreviatedMonthNames = kEnglishMonthsShort;
    f.dayNames = kEnglishDays;
    f.abbreviatedDayNames = kEnglishDaysShort;
    return f;
}

// The fields not set here, such as the group size of 3 and the signs, keep their defaults from
// NumberFormatInfo.
NumberFormatInfo Numbers(std::string decimal, std::string group, std::string currency) {
    NumberFormatInfo n;
    n.decimalSeparator = std::move(decimal);
    n.groupSeparator = std::move(group);
    n.currencySymbol = std::move(currency);
    return n;
}

// Order matters: Invariant takes the first entry, and a language without a known region gets its
// first match, so en-US must stand before en-GB.
const std::vector<CultureInfo>& KnownCultures() {
    static const std::vector<CultureInfo> cultures = [] {
        std::vector<CultureInfo> list;
        list.emplace_back("", EnglishDates("/", "AM", "PM", "MM/dd/yyyy"), Numbers(".", ",", "\xC2\xA4"));
        list.emplace_back("en-US", EnglishDates("/", "AM", "PM", "M/d/yyyy"), Numbers(".", ",", "$"));
        list.emplace_back("en-GB", EnglishDates("/", "am", "pm", "dd/MM/yyyy"), Numbers(".", ",", "\xC2\xA3"));

        DateTimeFormatInfo fi;
        fi.dateSeparator = ".";
        fi.timeSeparator = ".";
        fi.amDesignator = "ap.";
        fi.pmDesignator = "ip.";
        fi.shortDatePattern = "d.M.yyyy";
        // The colons are written as timeSeparator, so five past nine and seven seconds reads
        // 9.05.07.
        fi.longTimePattern = "H:mm:ss";
        // Letters outside ASCII are UTF-8 bytes in hex escapes. An escape takes in every hex digit
        // after it, so a following letter from a to f would need a split literal.
        fi.monthNames = {"tammikuu", "helmikuu", "maaliskuu", "huhtikuu", "toukokuu", "kes\xC3\xA4kuu",
                         "hein\xC3\xA4kuu", "elokuu", "syyskuu", "lokakuu", "marraskuu", "joulukuu"};
        fi.abbreviatedMonthNames = {"tammi", "helmi", "maalis", "huhti", "touko",  "kes\xC3\xA4",
                                    "hein\xC3\xA4", "elo",  "syys",   "loka",  "marras", "joulu"};
        fi.dayNames = {"sunnuntai", "maanantai", "tiistai", "keskiviikko", "torstai", "perjantai", "lauantai"};
        fi.abbreviatedDayNames = {"su", "ma", "ti", "ke", "to", "pe", "la"};
        list.emplace_back("fi-FI", fi, Numbers(",", "\xC2\xA0", "\xE2\x82\xAC"));

        DateTimeFormatInfo sv;
        sv.dateSeparator = "-";
        sv.timeSeparator = ":";
        sv.amDesignator = "fm";
        sv.pmDesignator = "em";
        sv.shortDatePattern = "yyyy-MM-dd";
        sv.longTimePattern = "HH:mm:ss";
        sv.monthNames = {"januari", "februari", "mars",      "april",   "maj",      "juni",
                         "juli",    "augusti",  "september", "oktober", "november", "december"};
        // Lengths vary from three to four letters, so code reading these cannot assume a fixed
        // width.
        sv.abbreviatedMonthNames = {"jan", "feb", "mars", "apr", "maj", "juni", "juli", "aug", "sep", "okt", "nov", "dec"};
        sv.dayNames = {"s\xC3\xB6ndag", "m\xC3\xA5ndag", "tisdag", "onsdag", "torsdag", "fredag", "l\xC3\xB6rdag"};
        sv.abbreviatedDayNames = {"s\xC3\xB6n", "m\xC3\xA5n", "tis", "ons", "tors", "fre", "l\xC3\xB6r"};
        list.emplace_back("sv-SE", sv, Numbers(",", "\xC2\xA0", "kr"));
        return list;
    }();
    return cultures;
}

// Treats '_' and '-' as the same character and ignores case, so "en_gb" equals "en-GB". The casts
// to unsigned char are needed because tolower is undefined for negative values other than EOF.
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = static_cast<char>(std::tolower(static_cast<unsigned char>(a[i])));
        char y = static_cast<char>(std::tolower(static_cast<unsigned char>(b[i])));
        if (x == '_') x = '-';
        if (y == '_') y = '-';
        if (x != y) return false;
    }
    return true;
}

// The first variable that is set and not empty decides, even if its culture is unknown:
// LC_ALL=xx_YY with LANG=fi_FI gives the invariant culture, not Finnish.
const CultureInfo& FromEnvironment() {
    for (const char* variable : {"LC_ALL", "LC_TIME", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') return CultureInfo::FromLocaleName(value);
    }
    return CultureInfo::Invariant();
}

std::atomic<const CultureInfo*>& CurrentSlot() {
    static std::atomic<const CultureInfo*> slot{nullptr};
    return slot;
}

}  // namespace

CultureInfo::CultureInfo(std::string cultureName, DateTimeFormatInfo dates, NumberFormatInfo numbers)
    : name(std::move(cultureName)), dateTimeFormat(std::move(dates)), numberFormat(std::move(numbers)) {}

const CultureInfo& CultureInfo::Invariant() { return KnownCultures().front(); }

const CultureInfo& CultureInfo::Current() {
    // Acquire pairs with the release stores, so a thread that sees the pointer also sees the
    // finished culture behind it. Threads that both find null derive from the same variables and
    // store the same table entry.
    const CultureInfo* current = CurrentSlot().load(std::memory_order_acquire);
    if (current == nullptr) {
        current = &FromEnvironment();
        CurrentSlot().store(current, std::memory_order_release);
    }
    return *current;
}

void CultureInfo::SetCurrent(const CultureInfo& culture) { CurrentSlot().store(&culture, std::memory_order_release); }

void CultureInfo::UseEnvironment() { CurrentSlot().store(&FromEnvironment(), std::memory_order_release); }

// An empty name finds the invariant culture, since that is its name.
const CultureInfo* CultureInfo::Find(std::string_view cultureName) {
    for (const CultureInfo& c : KnownCultures()) {
        if (SameName(c.Name(), cultureName)) return &c;
    }
    return nullptr;
}

const CultureInfo& CultureInfo::FromLocaleName(std::string_view locale) {
    // Strip ".encoding" and "@modifier".
    const size_t cut = locale.find_first_of(".@");
    // Without a '.' or '@', cut is npos and the whole name is kept. "sv_FI@euro" becomes "sv_FI",
    // which is not known, so its language "sv" leads to sv-SE below.
    std::string_view base = locale.substr(0, cut);
    if (base.empty() || base == "C" || base == "POSIX") return Invariant();
    if (const CultureInfo* exact = Find(base)) return *exact;
    const std::string_view language = base.substr(0, base.find_first_of("_-"));
    if (language.size() < 2) return Invariant();
    for (const CultureInfo& c : KnownCultures()) {
        const std::string& n = c.Name();
        // The size test keeps the index inside the name and skips the invariant culture. Requiring
        // '-' right after the language stops partial matches: "fil" does not match "fi-FI".
        if (n.size() > language.size() && n[language.size()] == '-' &&
            SameName(std::string_view(n).substr(0, language.size()), language)) {
            return c;
        }
    }
    return Invariant();
}

}  // namespace Engine
