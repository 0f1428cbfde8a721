#include "app/language/AppNotification.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Recorder {
    std::vector<std::string> calls;
    AppNotification notification;
    int a = 0, b = 0, c = 0;  // subscribers: only their addresses matter

    void JoinAs(const int& who, const std::string& name) {
        notification.Join(&who, [this, name] { calls.push_back(name); });
    }
};

TEST(AppNotification, SubscribersRunInJoinOrderAndLeaveBySubscriber) {
    Recorder r;
    r.JoinAs(r.b, "b");
    r.JoinAs(r.a, "a");
    r.JoinAs(r.c, "c");
    r.notification.Raise();
    EXPECT_EQ(r.calls, (std::vector<std::string>{"b", "a", "c"}));

    r.calls.clear();
    r.notification.Leave(&r.a);
    r.notification.Leave(&r.a);  // leaving twice is harmless
    r.notification.Raise();
    EXPECT_EQ(r.calls, (std::vector<std::string>{"b", "c"}));
    EXPECT_EQ(r.notification.Count(), 2u);
    EXPECT_FALSE(r.notification.Joined(&r.a));
}

TEST(AppNotification, JoiningAgainReplacesTheHandlerAndKeepsItsPlace) {
    Recorder r;
    r.JoinAs(r.a, "a");
    r.JoinAs(r.b, "b");
    r.JoinAs(r.a, "a2");
    r.notification.Raise();
    EXPECT_EQ(r.calls, (std::vector<std::string>{"a2", "b"}));
    EXPECT_EQ(r.notification.Count(), 2u);
}

TEST(AppNotification, ASubscriberThatLeavesDuringTheRaiseIsNotCalledAgain) {
    Recorder r;
    // a makes c leave (as destroying c's object would), then leaves itself.
    r.notification.Join(&r.a, [&r] {
        r.calls.push_back("a");
        r.notification.Leave(&r.c);
        r.notification.Leave(&r.a);
    });
    r.JoinAs(r.b, "b");
    r.JoinAs(r.c, "c");
    r.notification.Raise();
    EXPECT_EQ(r.calls, (std::vector<std::string>{"a", "b"}));

    r.calls.clear();
    r.notification.Raise();
    EXPECT_EQ(r.calls, (std::vector<std::string>{"b"}));
}

TEST(AppNotification, ASubscriberThatJoinsDuringTheRaiseRunsFromTheNextRaise) {
    Recorder r;
    r.notification.Join(&r.a, [&r] {
        r.calls.push_back("a");
        if (!r.notification.Joined(&r.b)) r.JoinAs(r.b, "b");
    });
    r.notification.Raise();
    EXPECT_EQ(r.calls, (std::vector<std::string>{"a"}));
    r.calls.clear();
    r.notification.Raise();
    EXPECT_EQ(r.calls, (std::vector<std::string>{"a", "b"}));
}

TEST(AppNotification, NestedRaisesRunEverySubscriberOncePerRaise) {
    Recorder r;
    int depth = 0;
    r.notification.Join(&r.a, [&] {
        r.calls.push_back("a");
        if (depth++ == 0) r.notification.Raise();
    });
    r.JoinAs(r.b, "b");
    r.notification.Raise();
    EXPECT_EQ(r.calls, (std::vector<std::string>{"a", "a", "b", "b"}));
}

TEST(AppNotification, AFailingSubscriberIsLoggedAndTheOthersStillRun) {
    Engine::LogCapture log;
    Recorder r;
    r.notification.Join(&r.a, [] { throw std::runtime_error("broken text"); });
    r.JoinAs(r.b, "b");
    r.notification.Raise();
    EXPECT_EQ(r.calls, (std::vector<std::string>{"b"}));
    EXPECT_EQ(log.CountContaining(Engine::LogType::Error, "broken text"), 1);
}

}  // namespace
