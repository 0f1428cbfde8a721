#pragma once
// One hand's controller visuals for the device, on creation:
//   headset: the controller unchanged, its interactor line enabled
//   phone:   the controller's model template cleared (no model is made), the line disabled
// A reference that is not set is a warning and skipped. The four components behave alike;
// they differ by the hand the scene gives them and the scene they are named for.

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace Engine {
class XRController;
class XRInteractorLineVisual;
template <class T>
class TypeBuilder;
}  // namespace Engine

class HideControllerVisuals : public Engine::Component {
public:
    Engine::Ref<Engine::XRController> XRController;
    Engine::Ref<Engine::XRInteractorLineVisual> interactorLine;

    void Awake() override;

protected:
    template <class T>
    static void ReflectFields(Engine::TypeBuilder<T>& type);
};

class HideLeftControllerMenu : public HideControllerVisuals {
public:
    static void Reflect(Engine::TypeBuilder<HideLeftControllerMenu>& type);
};

class HideLeftControllerSolarSystemScene : public HideControllerVisuals {
public:
    static void Reflect(Engine::TypeBuilder<HideLeftControllerSolarSystemScene>& type);
};

class HideRightControllerMenu : public HideControllerVisuals {
public:
    static void Reflect(Engine::TypeBuilder<HideRightControllerMenu>& type);
};

class HideRightControllerSolarSystemScene : public HideControllerVisuals {
public:
    static void Reflect(Engine::TypeBuilder<HideRightControllerSolarSystemScene>& type);
};
