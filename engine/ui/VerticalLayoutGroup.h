#pragma once
// A vertical layout group: stacks the active children of its element from the top of its
// rectangle down, in sibling order, each below the one before.
//
// For each active child with a rectangle transform: its top edge is placed paddingTop below
// the group's top edge plus the heights of the children above it and `spacing` between
// neighbours; only the child's vertical local position changes (its anchors, size and
// horizontal position stay as they are). Children without a rectangle transform and
// inactive children take no room.
//
// The layout runs after every frame's per-frame steps (so a child added or resized in a
// frame stands in place when the frame is drawn) and whenever Arrange is called.

#include "engine/assets/Reflect.h"
#include "engine/scene/Component.h"

namespace Engine {

class VerticalLayoutGroup : public Component {
public:
    float paddingTop = 0.0f;  // local units of the group's element
    float spacing = 0.0f;

    // Places the children now.
    void Arrange();

    void LateUpdate() override { Arrange(); }

    static void Reflect(TypeBuilder<VerticalLayoutGroup>& type) {
        type.Field("paddingTop", &VerticalLayoutGroup::paddingTop)
            .Field("spacing", &VerticalLayoutGroup::spacing)
            .Operation("Arrange", &VerticalLayoutGroup::Arrange);
    }
};

}  // namespace Engine
