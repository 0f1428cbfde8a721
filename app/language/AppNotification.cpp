#include "app/language/AppNotification.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <exception>
#include <string>

void AppNotification::Join(const void* subscriber, Handler handler) {
    if (auto it = joined.find(subscriber); it != joined.end()) {
        it->second->handler = std::move(handler);
        return;
    }
    auto subscription = std::make_unique<Subscription>();
    subscription->subscriber = subscriber;
    subscription->handler = std::move(handler);
    joined.emplace(subscriber, subscription.get());
    subscriptions.push_back(std::move(subscription));
}

void AppNotification::Leave(const void* subscriber) {
    auto it = joined.find(subscriber);
    if (it == joined.end()) return;
    it->second->joined = false;
    joined.erase(it);
    ++leftPlaces;
    // Compacting once half the places are left ones keeps a leave at constant time on average.
    if (raising == 0 && leftPlaces * 2 > subscriptions.size()) Compact();
}

bool AppNotification::Joined(const void* subscriber) const { return joined.find(subscriber) != joined.end(); }

size_t AppNotification::Count() const { return joined.size(); }

void AppNotification::Raise() {
    ++raising;
    // Places are neither removed nor moved while raising: a subscription stays where it is.
    const size_t count = subscriptions.size();
    for (size_t i = 0; i < count; ++i) {
        Subscription& subscription = *subscriptions[i];
        if (!subscription.joined) continue;
        // A copy: the handler may replace its own subscription while it runs.
        Handler handler = subscription.handler;
        try {
            if (handler) handler();
        } catch (const std::exception& error) {
            Engine::Log::Error(std::string("A subscriber of a notification failed: ") + error.what());
        } catch (...) {
            Engine::Log::Error("A subscriber of a notification failed");
        }
    }
    --raising;
    if (raising == 0 && leftPlaces > 0) Compact();
}

void AppNotification::Compact() {
    subscriptions.erase(std::remove_if(subscriptions.begin(), subscriptions.end(),
                                       [](const auto& s) { return !s->joined; }),
                        subscriptions.end());
    leftPlaces = 0;
}
