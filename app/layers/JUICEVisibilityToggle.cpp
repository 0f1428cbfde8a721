/*
 * Two components pass a switch event on to MissionOrbit with the same tag and panel, one to show
 * the orbit and one to hide it. The direction lies in which component the scene binds, since
 * neither reads the flag.
 */
#include "app/layers/JUICEVisibilityToggle.h"

#include "app/layers/MissionOrbit.h"
#include "app/ui/SwitchList.h"

#include "engine/assets/Reflect.h"
#include "engine/scene/SceneObject.h"

namespace {

constexpr const char* kTag = "Orbit_JUICE";
// Built once while the program loads; the toggles hand it on as a view, so it has to outlive their
// calls.
const std::string kPanel = SwitchList::BodyInstanceName("Jupiter");

}  // namespace

void JUICEVisibilityToggle::Reflect(Engine::TypeBuilder<JUICEVisibilityToggle>& type) { type.Operation("Toggle", &JUICEVisibilityToggle::Toggle); }

void JUICEVisibilityToggleOff::Reflect(Engine::TypeBuilder<JUICEVisibilityToggleOff>& type) {
    type.Operation("Toggle", &JUICEVisibilityToggleOff::Toggle);
}

ENGINE_REGISTER_COMPONENT(JUICEVisibilityToggle);
ENGINE_REGISTER_COMPONENT(JUICEVisibilityToggleOff);

void JUICEVisibilityToggle::Toggle(bool /*tog*/) { MissionOrbit::Show(GetSceneObject().GetWorld(), kTag, kPanel); }

void JUICEVisibilityToggleOff::Toggle(bool /*tog*/) { MissionOrbit::Hide(GetSceneObject().GetWorld(), kTag, kPanel); }

bool JUICEVisibilityToggle::DoesTagExist(std::string aTag) { return SwitchList::DoesTagExist(aTag); }

bool JUICEVisibilityToggleOff::DoesTagExist(std::string aTag) { return SwitchList::DoesTagExist(aTag); }
