#include "app/astro/AstroBody.h"

#include "app/astro/AstroUtils.h"

namespace Astro {

Engine::Vector3 AstroBody::BodyScale() const {
    const float s = static_cast<float>(radius / AstroUtils::MetersInAU);
    return {s, s, s};
}

}  // namespace Astro
