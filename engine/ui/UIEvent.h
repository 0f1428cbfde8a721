#pragma once
// Events of user-interface elements: the handlers bound in the scene, run in binding order,
// then the listeners added at run time, in the order they were added.
//
// A bound handler belongs to a target object and is skipped once that object is destroyed.
// An exception that escapes a handler is written as an error line and the next handler
// runs. Handlers added or removed while the event runs take effect from its next run.

#include "engine/core/Log.h"
#include "engine/scene/Object.h"

#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

template <class... Args>
class UIEvent {
public:
    using Handler = std::function<void(Args...)>;

    // A handler bound in the scene to an operation of the target.
    void AddBinding(Ref<Object> target, Handler handler) { bindings.push_back({target, std::move(handler)}); }
    size_t BindingCount() const { return bindings.size(); }

    // A run-time listener; returns its id for RemoveListener.
    int AddListener(Handler handler) {
        listeners.push_back({++lastId, std::move(handler)});
        return lastId;
    }
    void RemoveListener(int id) {
        for (auto it = listeners.begin(); it != listeners.end(); ++it) {
            if (it->id == id) {
                listeners.erase(it);
                return;
            }
        }
    }
    void RemoveAllListeners() { listeners.clear(); }
    size_t ListenerCount() const { return listeners.size(); }

    void Invoke(Args... args) const {
        std::vector<Binding> boundNow = bindings;
        std::vector<Listener> listenersNow = listeners;
        for (const Binding& b : boundNow) {
            if (b.target.WasSet() && !b.target.IsAlive()) continue;
            Run(b.handler, args...);
        }
        for (const Listener& l : listenersNow) Run(l.handler, args...);
    }

private:
    struct Binding {
        Ref<Object> target;
        Handler handler;
    };
    struct Listener {
        int id;
        Handler handler;
    };

    static void Run(const Handler& handler, Args... args) {
        try {
            handler(args...);
        } catch (const std::exception& e) {
            Log::Error(std::string("Exception in an event handler: ") + e.what());
        } catch (...) {
            Log::Error("Exception in an event handler");
        }
    }

    std::vector<Binding> bindings;
    std::vector<Listener> listeners;
    int lastId = 0;
};

using UIEvent0 = UIEvent<>;
using FloatEvent = UIEvent<float>;
using BoolEvent = UIEvent<bool>;

}  // namespace Engine
