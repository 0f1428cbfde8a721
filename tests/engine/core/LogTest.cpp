/*
 * Checks that a LogCapture records the type and exact text of lines logged while it is alive, and
 * that captures can nest.
 */
#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(Log, CaptureRecordsTypesAndExactTexts) {
    LogCapture capture;
    Log::Info("one");
    Log::Warning("Global UI is not set");
    Log::Error("three");
    ASSERT_EQ(capture.Entries().size(), 3u);
    EXPECT_EQ(capture.Count(LogType::Warning, "Global UI is not set"), 1);
    EXPECT_EQ(capture.Count(LogType::Info, "Global UI is not set"), 0);
    EXPECT_EQ(capture.CountType(LogType::Error), 1);
}

TEST(Log, NestedCapturesBothSeeLinesAndDetachCleanly) {
    LogCapture outer;
    {
        LogCapture inner;
        Log::Info("inside");
        EXPECT_EQ(inner.Entries().size(), 1u);
    }
    // Logged after inner is gone, so outer ends with two lines.
    Log::Info("after");
    EXPECT_EQ(outer.Entries().size(), 2u);
}

}  // namespace
}  // namespace Engine
