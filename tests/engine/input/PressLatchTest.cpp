/*
 * Plays short strings of presses, releases and reads against a press latch and compares what the
 * reads give. The rule under test is that a press shows in at least one read, even if it was
 * released before that read.
 */
#include "engine/input/PressLatch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Events between reads: 'p' a press, 'r' a release, '|' a read. The reads give '1' (held)
// or '0'.
std::string Reads(const std::string& events) {
    Engine::PressLatch<2> latch;
    std::string reads;
    for (char e : events) {
        if (e == 'p') latch.Press(0);
        if (e == 'r') latch.Release(0);
        if (e == '|') reads += latch.Read().test(0) ? '1' : '0';
    }
    return reads;
}

struct LatchCase {
    const char* name;
    const char* events;
    const char* reads;
};

class PressLatchTable : public testing::TestWithParam<LatchCase> {};

TEST_P(PressLatchTable, ReadsEveryPressForAtLeastOneFrame) {
    EXPECT_EQ(Reads(GetParam().events), GetParam().reads) << GetParam().events;
}

// In "|pr||" the release waits until the press has been read once: 0, 1, 0. In "|prp|r|" the
// second press is already read when the last release comes, so that release shows at the very next
// read.
INSTANTIATE_TEST_SUITE_P(
    Table, PressLatchTable,
    testing::Values(LatchCase{"NothingPressed", "|||", "000"},
                    LatchCase{"HeldOverFrames", "p|||r|", "1110"},
                    LatchCase{"PressAndReleaseBetweenTwoReads", "|pr||", "010"},
                    LatchCase{"TwoTapsInOneFrameReadAsOne", "|prpr||", "010"},
                    LatchCase{"ReleaseAndPressAgainInOneFrameStaysHeld", "p|rp|r|", "110"},
                    LatchCase{"PressedAtTheEndOfAFrameStaysHeld", "|prp|r|", "010"},
                    LatchCase{"ReleaseWithoutPress", "r|r|", "00"}),
    [](const testing::TestParamInfo<LatchCase>& row) { return std::string(row.param.name); });

TEST(PressLatch, KeepsEachIndexApartAndIgnoresIndicesPastTheEnd) {
    Engine::PressLatch<2> latch;
    latch.Press(1);
    latch.Release(1);
    latch.Press(5);
    latch.Release(7);
    // A bitset prints its highest index first, so "10" means that index 1 is held and index 0 is
    // not.
    EXPECT_EQ(latch.Read().to_string(), "10");
    EXPECT_EQ(latch.Read().to_string(), "00");
}

}  // namespace
