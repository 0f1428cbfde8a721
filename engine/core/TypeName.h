#pragma once
// Readable names of C++ types, for log lines and the text form of components.

#include <string>
#include <typeinfo>

namespace Engine {

// The demangled name of a type, with its namespaces ("Language::LanguageTextUpdater").
std::string DemangledName(const std::type_info& type);

template <class T>
std::string TypeNameOf() {
    return DemangledName(typeid(T));
}

}  // namespace Engine
