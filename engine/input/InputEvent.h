#pragma once
// A notification with subscriptions identified by (object, operation).
//
// Add(object, &Type::Operation) subscribes; Remove with the same pair removes exactly that
// subscription (the latest one when it was added more than once) and leaves every other.
// Free functions subscribe and unsubscribe the same way. Invoke calls the subscriptions in
// the order they were added; a subscription removed during an invocation is not called
// from then on, one added during it is called from the next invocation on.

#include <algorithm>
#include <memory>
#include <vector>

namespace Engine {

template <class... Args>
class InputEvent {
public:
    InputEvent() = default;
    InputEvent(const InputEvent&) = delete;
    InputEvent& operator=(const InputEvent&) = delete;

    template <class T>
    void Add(T* object, void (T::*operation)(Args...)) {
        if (object != nullptr && operation != nullptr)
            Append(std::make_shared<Member<T, void (T::*)(Args...)>>(object, operation));
    }
    template <class T>
    void Add(T* object, void (T::*operation)(Args...) const) {
        if (object != nullptr && operation != nullptr) {
            Append(std::make_shared<Member<T, void (T::*)(Args...) const>>(object, operation));
        }
    }
    void Add(void (*function)(Args...)) {
        if (function != nullptr) Append(std::make_shared<Free>(function));
    }

    template <class T>
    bool Remove(T* object, void (T::*operation)(Args...)) {
        return RemoveMatching(Member<T, void (T::*)(Args...)>(object, operation));
    }
    template <class T>
    bool Remove(T* object, void (T::*operation)(Args...) const) {
        return RemoveMatching(Member<T, void (T::*)(Args...) const>(object, operation));
    }
    bool Remove(void (*function)(Args...)) { return RemoveMatching(Free(function)); }

    size_t Count() const { return handlers.size(); }
    bool Empty() const { return handlers.empty(); }
    void Clear() {
        for (auto& h : handlers) h->removed = true;
        handlers.clear();
    }

    void Invoke(Args... args) const {
        if (handlers.empty()) return;
        if (handlers.size() == 1) {
            std::shared_ptr<Handler> only = handlers.front();
            only->Call(args...);
            return;
        }
        std::vector<std::shared_ptr<Handler>> snapshot = handlers;
        for (const auto& h : snapshot) {
            if (!h->removed) h->Call(args...);
        }
    }

private:
    struct Handler {
        virtual ~Handler() = default;
        virtual void Call(Args... args) const = 0;
        virtual bool Same(const Handler& other) const = 0;
        bool removed = false;
    };

    template <class T, class Op>
    struct Member final : Handler {
        Member(T* o, Op op) : object(o), operation(op) {}
        void Call(Args... args) const override { (object->*operation)(args...); }
        bool Same(const Handler& other) const override {
            auto* o = dynamic_cast<const Member*>(&other);
            return o != nullptr && o->object == object && o->operation == operation;
        }
        T* object;
        Op operation;
    };

    struct Free final : Handler {
        explicit Free(void (*f)(Args...)) : function(f) {}
        void Call(Args... args) const override { function(args...); }
        bool Same(const Handler& other) const override {
            auto* o = dynamic_cast<const Free*>(&other);
            return o != nullptr && o->function == function;
        }
        void (*function)(Args...);
    };

    void Append(std::shared_ptr<Handler> handler) { handlers.push_back(std::move(handler)); }

    bool RemoveMatching(const Handler& key) {
        for (auto it = handlers.rbegin(); it != handlers.rend(); ++it) {
            if ((*it)->Same(key)) {
                (*it)->removed = true;
                handlers.erase(std::next(it).base());
                return true;
            }
        }
        return false;
    }

    std::vector<std::shared_ptr<Handler>> handlers;
};

}  // namespace Engine
