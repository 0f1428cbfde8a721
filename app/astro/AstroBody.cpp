/*
 * Lists a body's stored fields and turns its radius in metres into a uniform scale, dividing in
 * double before narrowing to float.
 */
#include "app/astro/AstroBody.h"

#include "app/astro/AstroUtils.h"

#include "engine/assets/Reflect.h"

namespace Astro {

void AstroBody::Reflect(Engine::TypeBuilder<AstroBody>& type) {
    type.Field("mass", &AstroBody::mass).Field("eccentricity", &AstroBody::eccentricity).Field("radius", &AstroBody::radius);
}

ENGINE_REGISTER_TYPE(AstroBody);

Engine::Vector3 AstroBody::BodyScale() const {
    const float s = static_cast<float>(radius / AstroUtils::MetersInAU);
    return {s, s, s};
}

}  // namespace Astro
