#pragma once
// An app-wide notification without arguments (LanguageManager::OnLanguageChanged): components
// join it when they are created and leave it when they are destroyed.
//
// - Subscribers run in the order in which they joined. A subscriber is joined at most once:
//   joining again replaces its handler and keeps its place; one that left and joins again
//   takes the last place.
// - Raise walks the subscribers as they stood when it began: one that joins during the walk
//   runs from the next raise on; one that leaves during the walk (it may be destroyed right
//   after) is not called again, not even later in the same walk. Raises may nest.
// - An exception that escapes a handler is written as an error line and the remaining
//   subscribers still run.
// - Join, Leave, Joined and Count take constant time on average, whatever the number of
//   subscribers (a scene joins one per localised text).
//
// Main thread only.

#include <cstddef>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

class AppNotification {
public:
    using Handler = std::function<void()>;

    // subscriber identifies the joiner (usually the component itself).
    void Join(const void* subscriber, Handler handler);
    void Leave(const void* subscriber);
    bool Joined(const void* subscriber) const;
    // The number of joined subscribers.
    size_t Count() const;
    void Raise();

private:
    struct Subscription {
        const void* subscriber = nullptr;
        Handler handler;
        bool joined = true;
    };

    // Drops the places of subscribers that left; never while a raise walks the list.
    void Compact();

    // Join order; places of subscribers that left stay (not joined) until the next compaction.
    std::vector<std::unique_ptr<Subscription>> subscriptions;
    std::unordered_map<const void*, Subscription*> joined;
    size_t leftPlaces = 0;
    int raising = 0;
};
