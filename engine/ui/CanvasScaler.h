#pragma once
// The scale of a screen canvas beside it: how many screen pixels one canvas unit covers.
//
//   ConstantPixelSize    scaleFactor, whatever the screen's size
//   ScaleWithScreenSize  the canvas is laid out for referenceResolution and scaled with the
//                        screen: 2 ^ lerp(log2(width / reference width),
//                        log2(height / reference height), matchWidthOrHeight), so 0 follows
//                        the width, 1 the height and values between mix them
// A factor that is not above 0 counts as 1.

#include "engine/assets/Reflect.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace Engine {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
inline EnumNames<ScaleMode> ReflectEnum(ScaleMode) {
    return {{ScaleMode::ConstantPixelSize, "ConstantPixelSize"}, {ScaleMode::ScaleWithScreenSize, "ScaleWithScreenSize"}};
}

class CanvasScaler : public Component {
public:
    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1.0f;
    Vector2 referenceResolution{1280.0f, 720.0f};
    float matchWidthOrHeight = 0.0f;

    // The factor for a screen of that size in pixels.
    float ScaleFor(const Vector2& screenSize) const;

    static void Reflect(TypeBuilder<CanvasScaler>& type) {
        type.Field("uiScaleMode", &CanvasScaler::uiScaleMode)
            .Field("scaleFactor", &CanvasScaler::scaleFactor)
            .Field("referenceResolution", &CanvasScaler::referenceResolution)
            .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
    }
};

}  // namespace Engine
