#pragma once
// Member names turned into words for editor labels.
//
//   ToUpperFirstLetter("leverColorOn")        "LeverColorOn" (unset or empty gives "")
//   NameOf("toggle.leverColorOn")             "leverColorOn": the member that an expression
//                                             names (the part after the last ".", "->" or "::")
//   NameOfC("toggle.leverColorOn")            "Lever Color On": first letter upper-cased, a
//                                             blank before every capital A-Z, trimmed
// LEVRIN_NAME_OF(expr) and LEVRIN_NAME_OF_C(expr) check that expr compiles and pass its
// text to NameOf and NameOfC.

#include <string>
#include <string_view>

namespace Levrin {

class ExtraMethods {
public:
    static std::string ToUpperFirstLetter(std::string_view text);
    static std::string NameOf(std::string_view expression);
    static std::string NameOfC(std::string_view expression);
};

}  // namespace Levrin

#define LEVRIN_NAME_OF(expr) ((void)sizeof(expr), ::Levrin::ExtraMethods::NameOf(#expr))
#define LEVRIN_NAME_OF_C(expr) ((void)sizeof(expr), ::Levrin::ExtraMethods::NameOfC(#expr))
