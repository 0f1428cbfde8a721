#pragma once
// A scene-bound event raised once, in the component's before-the-first-frame step: what a
// scene wants done as it starts (fade its music in, for example) without code of its own.
//
//   {"type": "Engine.StartEvent", "fields": {"onStart": [{"target": 40, "operation": "FadeIn"}]}}

#include "engine/assets/Reflect.h"
#include "engine/assets/SceneEvent.h"
#include "engine/scene/Component.h"

namespace Engine {

class StartEvent : public Component {
public:
    SceneEvent onStart;

    void Start() override { onStart.Invoke(); }

    static void Reflect(TypeBuilder<StartEvent>& type) { type.Field("onStart", &StartEvent::onStart); }
};

}  // namespace Engine
