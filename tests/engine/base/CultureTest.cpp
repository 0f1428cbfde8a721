/*
 * Checks which culture becomes current for given locale variables, and how cultures are looked up
 * by name. The current culture and the environment belong to the whole process, so the tests that
 * change them do so inside a LocaleScope. It stores the old variables, sets new ones and has
 * CultureInfo derive the culture again, then undoes all of that when it ends. Lookups by name do
 * not depend on the environment and need no scope.
 */
#include "engine/base/CultureInfo.h"

#include "tests/support/CaseName.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace Engine {
namespace {

// Sets the locale variables for a scope and derives the current culture from them.
class LocaleScope {
public:
    // A null argument removes the variable, so the locale of the machine running the tests cannot
    // leak into a case.
    LocaleScope(const char* all, const char* time, const char* lang) {
        Save("LC_ALL", all, saved[0]);
        Save("LC_TIME", time, saved[1]);
        Save("LANG", lang, saved[2]);
        // Comes after all three variables are in place, since the culture is derived from them
        // together.
        CultureInfo::UseEnvironment();
    }
    ~LocaleScope() {
        Restore("LC_ALL", saved[0]);
        Restore("LC_TIME", saved[1]);
        Restore("LANG", saved[2]);
        // Restoring the variables is not enough: the current culture must be derived again, or
        // later tests would keep the one from this scope.
        CultureInfo::UseEnvironment();
    }

private:
    // The old value is read before it is overwritten and copied into a string, because setenv may
    // invalidate the pointer from getenv. If the variable was not set, old stays without a value.
    static void Save(const char* name, const char* value, std::optional<std::string>& old) {
        if (const char* v = std::getenv(name)) old = v;
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    // A variable that was unset before is removed again and not left set to some text.
    static void Restore(const char* name, const std::optional<std::string>& old) {
        if (old) {
            setenv(name, old->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    std::optional<std::string> saved[3];
};

struct EnvironmentCase {
    const char* name;
    const char* all;
    const char* time;
    const char* lang;
    const char* culture;
};

class CurrentCulture : public ::testing::TestWithParam<EnvironmentCase> {};

TEST_P(CurrentCulture, ComesFromTheFirstLocaleVariableSet) {
    const EnvironmentCase& c = GetParam();
    LocaleScope scope(c.all, c.time, c.lang);
    EXPECT_EQ(CultureInfo::Current().Name(), c.culture);
}

// The rows show LC_ALL ahead of LC_TIME and LC_TIME ahead of LANG. Encoding and modifier are
// dropped, so fi_FI.UTF-8@euro gives fi-FI. A language alone takes a default region, as sv gives
// sv-SE, and an unknown region falls back in the same way, as en_AU gives en-US.
INSTANTIATE_TEST_SUITE_P(
    Table, CurrentCulture,
    ::testing::Values(EnvironmentCase{"NothingSetIsInvariant", nullptr, nullptr, nullptr, ""},
                      EnvironmentCase{"LangOnly", nullptr, nullptr, "en_GB.UTF-8", "en-GB"},
                      EnvironmentCase{"TimeBeforeLang", nullptr, "fi_FI.UTF-8", "en_GB.UTF-8", "fi-FI"},
                      EnvironmentCase{"AllBeforeEverything", "sv_SE.UTF-8", "fi_FI.UTF-8", "en_GB.UTF-8", "sv-SE"},
                      EnvironmentCase{"EmptyIsSkipped", "", nullptr, "fi_FI", "fi-FI"},
                      EnvironmentCase{"CIsInvariant", "C", nullptr, "fi_FI", ""},
                      EnvironmentCase{"PosixIsInvariant", nullptr, nullptr, "POSIX", ""},
                      EnvironmentCase{"CUtf8IsInvariant", nullptr, nullptr, "C.UTF-8", ""},
                      EnvironmentCase{"ModifierDropped", nullptr, nullptr, "fi_FI.UTF-8@euro", "fi-FI"},
                      EnvironmentCase{"LanguageOnly", nullptr, nullptr, "sv", "sv-SE"},
                      EnvironmentCase{"UnknownRegionTakesTheLanguage", nullptr, nullptr, "en_AU.UTF-8", "en-US"},
                      EnvironmentCase{"UnknownLanguageIsInvariant", nullptr, nullptr, "xx_YY.UTF-8", ""},
                      EnvironmentCase{"GarbageIsInvariant", nullptr, nullptr, "@@@", ""}),
    Testing::CaseName());

TEST(CultureInfo, SetCurrentOverridesTheEnvironmentUntilUseEnvironment) {
    // The end of the scope also clears an override left by SetCurrent, should a check fail before
    // that.
    LocaleScope scope(nullptr, nullptr, "en_GB.UTF-8");
    CultureInfo::SetCurrent(*CultureInfo::Find("fi-FI"));
    EXPECT_EQ(CultureInfo::Current().Name(), "fi-FI");
    CultureInfo::UseEnvironment();
    EXPECT_EQ(CultureInfo::Current().Name(), "en-GB");
}

TEST(CultureInfo, KnownCulturesAreFoundByNameWithoutRegardToCase) {
    ASSERT_NE(CultureInfo::Find("en-GB"), nullptr);
    // Compares addresses: both spellings must lead to the same object. The underscore is accepted
    // for the hyphen as well as the other letter case.
    EXPECT_EQ(CultureInfo::Find("EN_gb"), CultureInfo::Find("en-GB"));
    EXPECT_EQ(CultureInfo::Find(""), &CultureInfo::Invariant());
    // An unknown name gives null and no fallback, so callers must check a name they are not sure
    // of.
    EXPECT_EQ(CultureInfo::Find("de-DE"), nullptr);
    const CultureInfo& gb = *CultureInfo::Find("en-GB");
    EXPECT_EQ(gb.DateTimeFormat().timeSeparator, ":");
    EXPECT_EQ(gb.DateTimeFormat().dateSeparator, "/");
    EXPECT_EQ(gb.NumberFormat().decimalSeparator, ".");
    const CultureInfo& fi = *CultureInfo::Find("fi-FI");
    EXPECT_EQ(fi.DateTimeFormat().timeSeparator, ".");
    EXPECT_EQ(fi.NumberFormat().decimalSeparator, ",");
}

}  // namespace
}  // namespace Engine
