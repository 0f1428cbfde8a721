/*
 * Feeds argument lists to ParseCommandLine and checks the options it fills in or the error it
 * reports. A small helper supplies the program name, so the tests list just the arguments that
 * matter. Accepted lines are checked field by field, while a table of refused ones checks that the
 * error names the culprit and that the options stay as they were.
 */
#include "engine/runtime/RunnerOptions.h"

#include "tests/support/CaseName.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Engine {
namespace {

// Takes the list by value, so inserting the program name at the front, where argv[0] belongs,
// leaves the caller's table row alone.
bool Parse(std::vector<const char*> args, RunnerOptions& out, std::string& error) {
    args.insert(args.begin(), "solarsystem");
    return ParseCommandLine(static_cast<int>(args.size()), args.data(), out, error);
}

TEST(RunnerOptions, DefaultsAndEveryOption) {
    RunnerOptions o;
    std::string error;
    ASSERT_TRUE(Parse({}, o, error));
    EXPECT_FALSE(o.headless);
    // A value that can't be typed in: the table below refuses "--frames -1".
    EXPECT_EQ(o.frames, -1);
    EXPECT_EQ(o.width, 1280);
    EXPECT_EQ(o.height, 720);
    EXPECT_EQ(o.device, "headset");
    EXPECT_TRUE(o.screenshot.empty());

    ASSERT_TRUE(Parse({"--headless", "--frames", "12", "--screenshot", "out.png", "--size", "640x360", "--device",
                       "phone", "--scene", "SolarSystemScene"},
                      o, error))
        << error;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 12);
    EXPECT_EQ(o.screenshot, "out.png");
    EXPECT_EQ(o.width, 640);
    EXPECT_EQ(o.height, 360);
    EXPECT_EQ(o.device, "phone");
    EXPECT_EQ(o.scene, "SolarSystemScene");
    EXPECT_TRUE(o.inputScript.empty());
    ASSERT_TRUE(Parse({"--headless", "--input", "click.txt"}, o, error)) << error;
    EXPECT_EQ(o.inputScript, "click.txt");
}

struct BadArguments {
    std::string name;
    std::vector<const char*> args;
    // Text that must occur somewhere in the error, so the rest of the wording may change freely.
    const char* fragment;
};

class RunnerOptionsRefused : public ::testing::TestWithParam<BadArguments> {};

TEST_P(RunnerOptionsRefused, WithAnErrorNamingTheArgumentAndNoChange) {
    RunnerOptions o;
    // Differs from the default of -1, so both a partial write and a reset to the defaults would be
    // noticed.
    o.frames = 7;
    std::string error;
    EXPECT_FALSE(Parse(GetParam().args, o, error));
    EXPECT_NE(error.find(GetParam().fragment), std::string::npos) << error;
    EXPECT_EQ(o.frames, 7) << "a refused command line leaves the options alone";
}

// Includes near misses: "10x" starts with a valid number and must still be refused whole.
INSTANTIATE_TEST_SUITE_P(
    Table, RunnerOptionsRefused,
    ::testing::Values(BadArguments{"Unknown", {"--fast"}, "--fast"},
                      BadArguments{"FramesMissing", {"--frames"}, "--frames needs a value"},
                      BadArguments{"FramesNegative", {"--frames", "-1"}, "\"-1\""},
                      BadArguments{"FramesNotANumber", {"--frames", "10x"}, "\"10x\""},
                      BadArguments{"FramesTooMany", {"--frames", "100000001"}, "100000001"},
                      BadArguments{"SizeWithoutX", {"--size", "1280"}, "WIDTHxHEIGHT"},
                      BadArguments{"SizeTooSmall", {"--size", "8x8"}, "\"8x8\""},
                      BadArguments{"SizeHuge", {"--size", "99999x10"}, "\"99999x10\""},
                      BadArguments{"DeviceUnknown", {"--device", "tablet"}, "\"tablet\""},
                      BadArguments{"ScreenshotEmpty", {"--screenshot", ""}, "file name"},
                      BadArguments{"InputMissing", {"--input"}, "--input needs a value"},
                      BadArguments{"InputEmpty", {"--input", ""}, "--input needs a file name"}),
    Testing::CaseName());

}  // namespace
}  // namespace Engine
