#include "engine/assets/EditCommand.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

bool Nothing(EditContext&) { return true; }

TEST(EditCommands, TheLongestRegisteredNameOfTheLeadingWordsMatches) {
    EXPECT_TRUE(EditCommands::Register("bake", "test", Nothing));
    EXPECT_TRUE(EditCommands::Register("bake orbit lines", "test", Nothing));
    EXPECT_FALSE(EditCommands::Register("bake", "again", Nothing));
    size_t used = 0;
    const EditCommand* command = EditCommands::Match({"bake", "orbit", "lines", "Earth"}, used);
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->name, "bake orbit lines");
    EXPECT_EQ(used, 3u);
    command = EditCommands::Match({"bake-orbit-lines"}, used);
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->name, "bake orbit lines");
    EXPECT_EQ(used, 1u);
    command = EditCommands::Match({"bake", "orbits"}, used);
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->name, "bake");
    EXPECT_EQ(used, 1u);
    EXPECT_EQ(EditCommands::Match({"polish"}, used), nullptr);
    EXPECT_NE(EditCommands::Find("round trip"), nullptr);
    EXPECT_NE(EditCommands::Find("check"), nullptr);
}

}  // namespace
}  // namespace Engine
