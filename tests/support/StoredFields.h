#pragma once
// A table row for the stored fields of a registered type: its file name, category and the
// stored field names in declaration order (run-time state is not among them).

#include "engine/assets/Reflect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Testing {

struct StoredCase {
    std::string name;
    const char* type;
    Engine::TypeCategory category;
    std::vector<std::string> fields;
};

inline void ExpectStoredFields(const StoredCase& c) {
    const Engine::TypeInfo* info = Engine::TypeRegistry::Instance().Find(c.type);
    ASSERT_NE(info, nullptr) << c.type;
    EXPECT_EQ(info->Category(), c.category);
    std::vector<std::string> names;
    for (const Engine::FieldInfo* f : info->Fields()) names.push_back(f->Name());
    EXPECT_EQ(names, c.fields);
}

}  // namespace Testing
