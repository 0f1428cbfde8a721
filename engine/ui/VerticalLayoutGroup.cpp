/*
 * Walks the children with a running top edge that starts at the padded top of the group's
 * rectangle and drops by each height and gap.
 */
#include "engine/ui/VerticalLayoutGroup.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

ENGINE_REGISTER_COMPONENT(VerticalLayoutGroup);

void VerticalLayoutGroup::Arrange() {
    const Transform& own = GetTransform();
    const auto* rect = dynamic_cast<const RectTransform*>(&own);
    float top = (rect != nullptr ? rect->GetRect().Max().y : 0.0f) - paddingTop;
    bool first = true;
    for (size_t i = 0; i < own.ChildCount(); ++i) {
        auto* child = dynamic_cast<RectTransform*>(&own.GetChild(i));
        if (child == nullptr || !child->GetSceneObject().ActiveSelf()) continue;
        if (!first) top -= spacing;
        first = false;
        const float height = child->Size().y;
        Vector3 position = child->LocalPosition();
        // Puts the pivot where the top edge meets top: with top 100, height 20 and pivot 0.5, y is
        // 90 and the child spans 80 to 100.
        position.y = top - (1.0f - child->Pivot().y) * height;
        if (position != child->LocalPosition()) child->SetLocalPosition(position);
        top -= height;
    }
}

}  // namespace Engine
