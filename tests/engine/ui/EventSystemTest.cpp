/*
 * Drives an EventSystem directly with scene objects, with no input devices or screen positions
 * involved. The fixture builds small hierarchies in which an object may carry an event recorder, a
 * hit area, both or neither. Clicks and pointer moves then go through the event system to the
 * recorders, which append lines to one journal shared by the whole fixture. The tests compare that
 * journal with an exact list, so the order of events and the absence of extra ones are checked
 * together.
 */
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace Engine {
namespace {

using Journal = std::vector<std::string>;

// The journal is borrowed from the fixture and must be set before the first event arrives, since
// the handlers use it without a null check.
class PointerRecorder : public Component,
                        public IPointerClickHandler,
                        public IPointerEnterHandler,
                        public IPointerExitHandler {
public:
    Journal* journal = nullptr;
    bool throwOnClick = false;

    void OnPointerClick(const PointerEventData& data) override {
        // The entry is written before the throw, so a failing handler still leaves its line in the
        // journal. The name in brackets is the object that was clicked, which can be a descendant
        // of the one handling it.
        journal->push_back(Name() + ".click(" + (data.target != nullptr ? data.target->Name() : "-") + ")");
        if (throwOnClick) throw std::runtime_error("click failed");
    }
    void OnPointerEnter(const PointerEventData&) override { journal->push_back(Name() + ".enter"); }
    void OnPointerExit(const PointerEventData&) override { journal->push_back(Name() + ".exit"); }
};

// A graphic that fills nothing: an invisible hit area.
class HitArea : public Graphic {
protected:
    void OnPopulateMesh(VertexHelper& helper) override { helper.Clear(); }
};

class Pointer : public ::testing::Test {
protected:
    // A recorder without a hit area can handle events but cannot be hit itself; a hit area without
    // a recorder is the reverse. The tests combine the two to separate being hit from handling.
    SceneObject& Make(const char* name, SceneObject* parent, bool handler, bool hitArea) {
        SceneObject& o = world.CreateObject(name);
        if (parent != nullptr) o.GetTransform().SetParent(&parent->GetTransform());
        if (handler) o.AddComponent<PointerRecorder>().journal = &journal;
        if (hitArea) o.AddComponent<HitArea>();
        return o;
    }

    // Declared before the world, so it is destroyed after it: the recorders in the world hold a
    // pointer to it.
    Journal journal;
    World world;
    Scene& scene = world.CreateScene("UI");
    EventSystem events;
};

TEST_F(Pointer, ClickGoesToTheNearestAncestorWithAHandler) {
    SceneObject& button = Make("Button", nullptr, true, false);
    SceneObject& icon = Make("Icon", &button, false, true);
    // Icon can be hit but has no click handler, so the search climbs to Button. The journal shows
    // Button handling the click with Icon still reported as the target.
    EXPECT_TRUE(events.Click(icon));
    EXPECT_EQ(journal, (Journal{"Button.click(Icon)"}));
}

TEST_F(Pointer, OnlyHittableObjectsReceiveClicks) {
    SceneObject& panel = Make("Panel", nullptr, false, false);
    SceneObject& noGraphic = Make("NoGraphic", &panel, true, false);
    SceneObject& target = Make("Target", &panel, true, true);
    EXPECT_FALSE(events.Click(noGraphic));

    // Each condition is broken alone and then restored before the next, so a refused click has
    // just one possible cause.
    target.GetComponent<HitArea>()->raycastTarget = false;
    EXPECT_FALSE(events.Click(target));
    target.GetComponent<HitArea>()->raycastTarget = true;

    auto& group = panel.AddComponent<CanvasGroup>();
    group.blocksRaycasts = false;
    EXPECT_FALSE(events.Click(target));
    group.blocksRaycasts = true;

    // With its recorder disabled, neither Target nor Panel has an active click handler, so the
    // climb finds nobody and Click returns false.
    target.GetComponent<PointerRecorder>()->SetEnabled(false);
    EXPECT_FALSE(events.Click(target));
    target.GetComponent<PointerRecorder>()->SetEnabled(true);

    EXPECT_TRUE(events.Click(target));
    // A single entry also proves that the four refused clicks before it reached no handler.
    EXPECT_EQ(journal, (Journal{"Target.click(Target)"}));
    EXPECT_TRUE(EventSystem::IsHittable(target));
    panel.SetActive(false);
    EXPECT_FALSE(EventSystem::IsHittable(target));
}

TEST_F(Pointer, EnterAndExitWalkToTheSharedAncestor) {
    SceneObject& panel = Make("Panel", nullptr, true, false);
    SceneObject& a = Make("A", &panel, true, true);
    SceneObject& aIcon = Make("AIcon", &a, true, true);
    SceneObject& b = Make("B", &panel, true, true);

    // The icon is nested in A, which is nested in Panel, so entering it from nowhere enters the
    // whole chain, innermost first.
    events.MovePointer(&aIcon);
    EXPECT_EQ(journal, (Journal{"AIcon.enter", "A.enter", "Panel.enter"}));
    journal.clear();
    events.MovePointer(&a);  // still inside A: only the icon is left
    EXPECT_EQ(journal, (Journal{"AIcon.exit"}));
    journal.clear();
    // A and B share Panel, so the walk stops below it: Panel gets neither an exit nor a second
    // enter.
    events.MovePointer(&b);
    EXPECT_EQ(journal, (Journal{"A.exit", "B.enter"}));
    journal.clear();
    events.MovePointer(&b);  // no move, no events
    EXPECT_TRUE(journal.empty());
    // With no new target there is no shared ancestor, and the exits run all the way to the root.
    events.MovePointer(nullptr);
    EXPECT_EQ(journal, (Journal{"B.exit", "Panel.exit"}));
    EXPECT_EQ(events.Hovered(), nullptr);
}

TEST_F(Pointer, PointerOverAnUnhittableObjectIsOverNothing) {
    SceneObject& a = Make("A", nullptr, true, true);
    SceneObject& hidden = Make("Hidden", nullptr, true, true);
    hidden.AddComponent<CanvasGroup>().blocksRaycasts = false;
    events.MovePointer(&a);
    // Hidden has a recorder and a hit area, yet its group does not block raycasts. The move counts
    // as a move to nothing: A is left and Hidden is never entered.
    events.MovePointer(&hidden);
    EXPECT_EQ(journal, (Journal{"A.enter", "A.exit"}));
    EXPECT_EQ(events.Hovered(), nullptr);
}

TEST_F(Pointer, AFailingHandlerIsLoggedAndTheOthersStillRun) {
    LogCapture log;
    SceneObject& o = Make("Target", nullptr, true, true);
    o.GetComponent<PointerRecorder>()->throwOnClick = true;
    // A second recorder on the same object, this one not throwing. Its journal line shows that the
    // exception from the first one did not stop the delivery.
    o.AddComponent<PointerRecorder>().journal = &journal;
    EXPECT_TRUE(events.Click(o));
    EXPECT_EQ(journal, (Journal{"Target.click(Target)", "Target.click(Target)"}));
    EXPECT_EQ(log.CountContaining(LogType::Error, "click failed"), 1);
}

}  // namespace
}  // namespace Engine
