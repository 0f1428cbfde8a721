#include "app/language/AppNotification.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <exception>
#include <string>

void AppNotification::Join(const void* subscriber, Handler handler) {
    for (auto& s : subscriptions) {
        if (s->joined && s->subscriber == subscriber) {
            s->handler = std::move(handler);
            return;
        }
    }
    auto subscription = std::make_shared<Subscription>();
    subscription->subscriber = subscriber;
    subscription->handler = std::move(handler);
    subscriptions.push_back(std::move(subscription));
}

void AppNotification::Leave(const void* subscriber) {
    for (auto& s : subscriptions) {
        if (s->subscriber == subscriber) s->joined = false;
    }
    if (raising == 0) Compact();
}

bool AppNotification::Joined(const void* subscriber) const {
    return std::any_of(subscriptions.begin(), subscriptions.end(),
                       [subscriber](const auto& s) { return s->joined && s->subscriber == subscriber; });
}

size_t AppNotification::Count() const {
    return static_cast<size_t>(
        std::count_if(subscriptions.begin(), subscriptions.end(), [](const auto& s) { return s->joined; }));
}

void AppNotification::Raise() {
    ++raising;
    const size_t count = subscriptions.size();
    for (size_t i = 0; i < count && i < subscriptions.size(); ++i) {
        std::shared_ptr<Subscription> subscription = subscriptions[i];
        if (!subscription->joined) continue;
        // A copy: the handler may replace its own subscription while it runs.
        Handler handler = subscription->handler;
        try {
            if (handler) handler();
        } catch (const std::exception& error) {
            Engine::Log::Error(std::string("A subscriber of a notification failed: ") + error.what());
        } catch (...) {
            Engine::Log::Error("A subscriber of a notification failed");
        }
    }
    --raising;
    if (raising == 0) Compact();
}

void AppNotification::Compact() {
    subscriptions.erase(std::remove_if(subscriptions.begin(), subscriptions.end(),
                                       [](const auto& s) { return !s->joined; }),
                        subscriptions.end());
}
