/*
 * Rasterises the switch's two shapes in memory. Track and Knob each describe a shape as a function
 * of a point, and Draw calls it at sample points in every pixel and averages the answers into RGBA
 * bytes. All pairs the results with their paths and leaves writing them to the caller.
 */
#include "SwitchSprites.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

namespace UISprites {

namespace {

// Per axis, so a pixel has 16 samples and a shape with hard edges gets alpha in steps of 1/16.
constexpr int kSamples = 4;

// A picture of the given size whose pixel (x, y from the top) gets the colour that shade
// gives for a point (coordinates in pixels, origin at the top left), averaged over 4 x 4
// sample points; shade returns the grey level (0..1) and the coverage (0..1) of the point.
Engine::Image Draw(int width, int height, const std::function<void(float x, float y, float& grey, float& cover)>& shade) {
    Engine::Image image;
    image.width = width;
    image.height = height;
    image.rgba.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            float greySum = 0.0f;
            float coverSum = 0.0f;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    // Samples sit at the centres of the sub-cells: 0.125, 0.375, 0.625 and 0.875
                    // into the pixel.
                    const float px = static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / kSamples;
                    const float py = static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / kSamples;
                    float grey = 0.0f;
                    float cover = 0.0f;
                    shade(px, py, grey, cover);
                    // Weighting by coverage keeps points outside the shape from darkening its
                    // edge: 8 white samples of 16 give level 1 and alpha 0.5, stored as 255 and
                    // 128.
                    greySum += grey * cover;
                    coverSum += cover;
                }
            }
            const float n = static_cast<float>(kSamples * kSamples);
            const float alpha = coverSum / n;
            // A pixel with no coverage would divide zero by zero; it becomes transparent black.
            const float level = coverSum > 0.0f ? greySum / coverSum : 0.0f;
            uint8_t* p = image.rgba.data() + (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
            const auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
            p[0] = p[1] = p[2] = byte(level);
            p[3] = byte(alpha);
        }
    }
    return image;
}

}  // namespace

Engine::Image Track() {
    constexpr float w = 128.0f;
    constexpr float h = 64.0f;
    constexpr float r = h * 0.5f;
    return Draw(128, 64, [=](float x, float y, float& grey, float& cover) {
        // The nearest x on the centre line from 32 to 96. At x = 10 the distance is taken from 32,
        // which rounds the end; at x = 64 dx is 0 and only the height counts.
        const float cx = std::clamp(x, r, w - r);
        const float dx = x - cx;
        const float dy = y - r;
        cover = dx * dx + dy * dy <= r * r ? 1.0f : 0.0f;
        grey = 1.0f;
    });
}

Engine::Image Knob() {
    constexpr float r = 32.0f;
    constexpr float rim = 4.0f;
    return Draw(64, 64, [=](float x, float y, float& grey, float& cover) {
        const float d = std::hypot(x - r, y - r);
        cover = d <= r ? 1.0f : 0.0f;
        // The rim starts 28 pixels from the centre. Points beyond 32 get this grey too, but their
        // zero coverage cancels it in Draw.
        grey = d >= r - rim ? 0.6f : 1.0f;
    });
}

std::vector<Picture> All() { return {{"sprites/SwitchTrack.png", Track()}, {"sprites/SwitchKnob.png", Knob()}}; }

}  // namespace UISprites
