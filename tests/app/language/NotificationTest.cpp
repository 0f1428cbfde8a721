#include "app/language/AppNotification.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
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

TEST(AppNotification, ASubscriberThatLeftAndJoinsAgainTakesTheLastPlace) {
    Recorder r;
    r.JoinAs(r.a, "a");
    r.JoinAs(r.b, "b");
    r.JoinAs(r.c, "c");
    r.notification.Leave(&r.a);
    r.JoinAs(r.a, "a");
    r.notification.Raise();
    EXPECT_EQ(r.calls, (std::vector<std::string>{"b", "c", "a"}));
}

TEST(AppNotification, LeavingAndJoiningAgainDuringTheRaiseSkipsTheRestOfThatWalk) {
    Recorder r;
    // a makes c leave and join again: c is not called in this walk (its old place is gone,
    // its new place is past the walk's end) and runs last from the next raise on.
    r.notification.Join(&r.a, [&r] {
        r.calls.push_back("a");
        if (r.notification.Joined(&r.c)) {
            r.notification.Leave(&r.c);
            r.JoinAs(r.c, "c");
        }
    });
    r.JoinAs(r.c, "c");
    r.JoinAs(r.b, "b");
    r.notification.Raise();
    EXPECT_EQ(r.calls, (std::vector<std::string>{"a", "b"}));
    r.calls.clear();
    r.notification.Leave(&r.a);
    r.notification.Raise();
    EXPECT_EQ(r.calls, (std::vector<std::string>{"b", "c"}));
}

// Many subscribers joining, leaving and joining again in a fixed random order (with some
// of the changes made by subscribers during raises), against a plain list kept beside it:
// every raise calls exactly the joined subscribers, in the order the list has them.
TEST(AppNotification, EveryRaiseCallsTheJoinedSubscribersInJoinOrderThroughManyChanges) {
    constexpr int kSubscribers = 300;
    std::vector<int> ids(kSubscribers);
    AppNotification notification;
    std::vector<int> model;  // joined subscribers in join order
    std::vector<int> calls;
    std::mt19937 random(7);
    std::uniform_int_distribution<int> pick(0, kSubscribers - 1);

    auto joinedInModel = [&model](int who) { return std::find(model.begin(), model.end(), who) != model.end(); };
    auto leave = [&](int who) {
        notification.Leave(&ids[static_cast<size_t>(who)]);
        model.erase(std::remove(model.begin(), model.end(), who), model.end());
    };
    std::function<void(int)> join = [&](int who) {
        const bool changesOthers = who % 10 == 0;
        notification.Join(&ids[static_cast<size_t>(who)], [&, who, changesOthers] {
            calls.push_back(who);
            if (!changesOthers) return;
            // Makes one later subscriber leave during the walk (it is not called after this).
            const int victim = (who + 37) % kSubscribers;
            if (joinedInModel(victim)) leave(victim);
        });
        if (!joinedInModel(who)) model.push_back(who);
    };

    for (int round = 0; round < 40; ++round) {
        for (int op = 0; op < 50; ++op) {
            const int who = pick(random);
            if (joinedInModel(who) && random() % 2 == 0) {
                leave(who);
            } else {
                join(who);
            }
        }
        // The walk's expected calls: each joined subscriber in order, unless a subscriber
        // before it made it leave.
        std::vector<int> expected;
        std::vector<int> standing = model;
        std::vector<int> gone;
        for (int who : standing) {
            if (std::find(gone.begin(), gone.end(), who) != gone.end()) continue;
            expected.push_back(who);
            const int victim = (who + 37) % kSubscribers;
            if (who % 10 == 0 && std::find(standing.begin(), standing.end(), victim) != standing.end()) {
                gone.push_back(victim);
            }
        }
        calls.clear();
        notification.Raise();
        ASSERT_EQ(calls, expected) << "round " << round;
        ASSERT_EQ(notification.Count(), model.size()) << "round " << round;
    }
}

}  // namespace
