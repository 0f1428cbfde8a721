// The committed pictures of the interface's controls are what ui-sprites draws, pixel for
// pixel, so the shapes and the files cannot drift apart; and the shapes are what they say.

#include "tools/ui-sprites/SwitchSprites.h"

#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The alpha of a pixel, x from the left and y from the top.
int Alpha(const Engine::Image& image, int x, int y) { return image.At(x, y)[3]; }

TEST(UISprites, AreWhatTheToolMakes) {
    for (const UISprites::Picture& picture : UISprites::All()) {
        Engine::Texture2D texture;
        std::string error;
        ASSERT_TRUE(texture.Decode(ReadFile(std::string(SOLAR_ASSET_ROOT) + "/" + picture.path), error))
            << picture.path << ": " << error << " (run build/main/tools/ui-sprites/ui-sprites and commit the result)";
        ASSERT_EQ(texture.Width(), picture.image.width) << picture.path;
        ASSERT_EQ(texture.Height(), picture.image.height) << picture.path;
        // Texture rows run from the bottom up, the image's from the top down.
        bool same = true;
        for (int y = 0; y < texture.Height() && same; ++y) {
            for (int x = 0; x < texture.Width() && same; ++x) {
                const uint8_t* a = picture.image.At(x, texture.Height() - 1 - y);
                const uint8_t* b = texture.Pixels().data() + (static_cast<size_t>(y) * static_cast<size_t>(texture.Width()) + static_cast<size_t>(x)) * 4;
                same = a[0] == b[0] && a[1] == b[1] && a[2] == b[2] && a[3] == b[3];
            }
        }
        EXPECT_TRUE(same) << picture.path << " is not what ui-sprites draws; run it and commit the result";
    }
}

TEST(UISprites, TheTrackIsAPillAndTheKnobADiscWithADarkerRim) {
    const Engine::Image track = UISprites::Track();
    EXPECT_EQ(Alpha(track, 64, 32), 255);  // the middle
    EXPECT_EQ(Alpha(track, 0, 0), 0);      // a corner lies outside the round end
    EXPECT_EQ(Alpha(track, 64, 0), 255);   // the straight edge reaches the top
    EXPECT_EQ(Alpha(track, 1, 32), 255);   // the round end reaches the side at mid height
    const Engine::Image knob = UISprites::Knob();
    EXPECT_EQ(Alpha(knob, 32, 32), 255);
    EXPECT_EQ(Alpha(knob, 0, 0), 0);
    EXPECT_EQ(knob.At(32, 32)[0], 255);  // white inside
    EXPECT_EQ(knob.At(32, 2)[0], 153);   // the rim is 0.6 grey
    EXPECT_GT(Alpha(knob, 32, 0), 0);    // an edge pixel is partly covered
    EXPECT_LT(Alpha(knob, 9, 9), 255);
}

}  // namespace
