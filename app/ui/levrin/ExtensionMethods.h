#pragma once
// Colour helpers of the switch control.

#include "engine/core/Math.h"

namespace Levrin::Extensions {

// The colour with the alpha of another colour.
inline Engine::Color WithOpacityOf(const Engine::Color& color, const Engine::Color& opacityOf) {
    return {color.r, color.g, color.b, opacityOf.a};
}

// The colour with the given alpha.
inline Engine::Color WithOpacityOf(const Engine::Color& color, float alpha) {
    return {color.r, color.g, color.b, alpha};
}

}  // namespace Levrin::Extensions
