#pragma once
// The switches of the scene as the handlers that walk them see them: the switch list, the
// body panels, the two compound steps on one switch and the tag test.
//
// Switch list: every Levrin::ToggleButton whose scene object is active (the component's
// own enabled flag does not matter), across the loaded scenes and the objects kept across
// loads, in one fixed order that is the same on every call: the hierarchy in pre-order,
// root objects in creation order (instance id), children in sibling order, and several
// switches on one object in component order. Take a fresh list each time a handler runs.
//
// Walking: the list is a snapshot of weak handles. A click inside a walk runs the clicked
// switch's handlers at once, and they may take and walk lists of their own, click, lock,
// create or destroy switches: the outer walk goes on over the snapshot it took, skips a
// switch destroyed meanwhile (ForEach does), and reads each switch's state when it gets
// there.
//
// Body panel: the switches of the list whose hierarchy root (topmost ancestor) is named
// after the body's instance, "AstroBody (Satellite (" + body + "))", in list order.
//
// Everything runs on the main thread; the lookups use the current world.

#include "app/ui/levrin/ToggleButton.h"

#include "engine/scene/Object.h"

#include <string>
#include <string_view>
#include <vector>

class SwitchList {
public:
    using Entry = Engine::Ref<Levrin::ToggleButton>;

    // The switch list (see above); empty without a current world.
    static std::vector<Entry> All();
    // The body panel of the body instance named bodyInstanceName.
    static std::vector<Entry> BodyPanel(std::string_view bodyInstanceName);
    // "AstroBody (Satellite (" + body + "))".
    static std::string BodyInstanceName(std::string_view body);
    // Whether the switch's hierarchy root is named bodyInstanceName.
    static bool BelongsTo(const Levrin::ToggleButton& toggle, std::string_view bodyInstanceName);

    // Calls visit(ToggleButton&) for each switch of the list that still exists, in order.
    template <class F>
    static void ForEach(const std::vector<Entry>& list, F&& visit) {
        for (const Entry& entry : list) {
            if (Levrin::ToggleButton* toggle = entry.Get()) visit(*toggle);
        }
    }

    // Switch off and lock: Click() when on, then SetInteraction(false).
    static void SwitchOffAndLock(Levrin::ToggleButton& toggle);
    // Unlock and switch off: SetInteraction(true), then Click() when on.
    static void UnlockAndSwitchOff(Levrin::ToggleButton& toggle);

    // Whether the scene defines the tag: true also when no object carries it; a lookup that
    // fails for any reason (an undefined tag, no world) counts as undefined. Writes nothing.
    static bool DoesTagExist(std::string_view aTag);
};
