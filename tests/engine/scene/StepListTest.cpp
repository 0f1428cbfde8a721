// The per-frame list against a plain ordered map of the same joins and leaves: whatever
// the order of arrival, walks in between and leaves of components that wait, after a
// settle the list holds exactly the joined components, by order.

#include "engine/scene/Component.h"
#include "engine/scene/StepList.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <vector>

namespace {

using Engine::Component;
using Engine::StepList;

// Settles the list, then reads it by index as a frame would. Settle comes before BeginWalk so that
// waiting joins are in the array, and null slots are skipped, so the result holds only the
// components still in the list.
std::vector<Component*> Walk(StepList& list) {
    list.Settle();
    std::vector<Component*> seen;
    list.BeginWalk();
    for (size_t i = 0; i < list.Size(); ++i)
        if (Component* c = list.At(i)) seen.push_back(c);
    list.EndWalk();
    return seen;
}

// The map iterates by ascending key, which is the order the list has to give.
std::vector<Component*> Expected(const std::map<uint64_t, Component*>& model) {
    std::vector<Component*> out;
    for (const auto& [order, c] : model) out.push_back(c);
    return out;
}

// Owns the components, with the index used as the order. Each is allocated on its own, so its
// address stays the same while the vector grows. The tests declare the pool before the list, so it
// outlives the pointers held there.
struct Pool {
    std::vector<std::unique_ptr<Component>> components;
    explicit Pool(size_t n) {
        for (size_t i = 0; i < n; ++i) components.push_back(std::make_unique<Component>());
    }
    Component& operator[](uint64_t order) { return *components[order]; }
};

TEST(StepList, ManyJoinedLastFirstComeOutByOrder) {
    Pool pool(2000);
    StepList list;
    std::map<uint64_t, Component*> model;
    list.BeginWalk();  // joins during a walk wait beside the array
    // The comparison sees the value before the decrement, so the body runs for 1999 down to 1000.
    // The second loop runs for 999 down to 0 in the same way, without an unsigned counter below
    // zero in the body.
    for (uint64_t order = 2000; order-- > 1000;) {
        list.Join(pool[order], order);
        model[order] = &pool[order];
    }
    list.EndWalk();
    for (uint64_t order = 1000; order-- > 0;) {  // and out of order between walks
        list.Join(pool[order], order);
        model[order] = &pool[order];
    }
    // Asked before Walk settles the list, so the count has to include joins that still wait.
    EXPECT_EQ(list.Count(), model.size());
    EXPECT_EQ(Walk(list), Expected(model));
}

TEST(StepList, AComponentThatJoinsAndLeavesWhileWaitingEndsAsItsLastStep) {
    Pool pool(4);
    StepList list;
    list.Join(pool[3], 3);
    list.BeginWalk();
    // While 3 is in the array, 1 joins, leaves and joins again, and 2 joins and leaves. Only the
    // last step of each counts, so 1 and 3 remain, and 1 comes first although it arrived later.
    list.Join(pool[1], 1);
    list.Join(pool[2], 2);
    list.Leave(1);
    list.Join(pool[1], 1);
    list.Leave(2);
    list.Leave(0);  // never joined
    list.EndWalk();
    EXPECT_EQ(list.Count(), 2u);
    EXPECT_EQ(Walk(list), (std::vector<Component*>{&pool[1], &pool[3]}));
}

// Random joins, leaves, drops during walks and settles, checked against the model after
// every settle; the same seeds every run.
TEST(StepList, RandomStepsAgreeWithAnOrderedMap) {
    constexpr uint64_t kOrders = 300;
    Pool pool(kOrders);
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        StepList list;
        std::map<uint64_t, Component*> model;
        std::uniform_int_distribution<uint64_t> pick(0, kOrders - 1);
        std::uniform_int_distribution<int> step(0, 9);
        bool walking = false;
        for (int i = 0; i < 3000; ++i) {
            const uint64_t order = pick(random);
            // Of ten equally likely values, one opens or closes a walk, three leave, one drops by
            // index and five join, so the list tends to fill up while entries keep going.
            switch (step(random)) {
                case 0:
                    if (!walking) {
                        list.Settle();
                        list.BeginWalk();
                        walking = true;
                    } else {
                        list.EndWalk();
                        walking = false;
                        ASSERT_EQ(Walk(list), Expected(model)) << "step " << i;
                    }
                    break;
                case 1:
                case 2:
                case 3:
                    // The order may not be in the list; then both this and the erase must change
                    // nothing.
                    list.Leave(order);
                    model.erase(order);
                    break;
                case 4:
                    if (walking && list.Size() > 0) {
                        const size_t index = static_cast<size_t>(order % list.Size());
                        // The model is searched before the drop, while the slot still gives its
                        // component. An empty slot matches no entry, since the model holds no
                        // null, and the drop must then leave the count as it was. The break leaves
                        // only this loop, so Drop is still reached.
                        for (auto it = model.begin(); it != model.end(); ++it)
                            if (it->second == list.At(index)) {
                                model.erase(it);
                                break;
                            }
                        list.Drop(index);
                    }
                    break;
                default:
                    // An order joins only when it is absent, so no order is ever in the list
                    // twice.
                    if (!model.count(order)) {
                        list.Join(pool[order], order);
                        model[order] = &pool[order];
                    }
            }
            ASSERT_EQ(list.Count(), model.size()) << "step " << i;
        }
        // A run may end inside a walk, which must be closed before Walk settles the list and opens
        // its own.
        if (walking) list.EndWalk();
        EXPECT_EQ(Walk(list), Expected(model));
    }
}

}  // namespace
