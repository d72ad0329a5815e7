// The notification centre while observers come and go during a post.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/notification_center.h"
#include "engine/value.h"

namespace engine {
namespace {

class NotificationCenterTest : public ::testing::Test {
protected:
    // One centre is shared by the whole program, so what a test registers would still be there in
    // the next one.
    NotificationCenter& center = NotificationCenter::getInstance();
    std::vector<std::string> calls;
    // Their addresses serve as observer keys. The values are not used.
    int a = 0, b = 0, c = 0;  // observer identities
    void TearDown() override {
        // The callbacks refer to this fixture and to locals of the test, so none may stay
        // registered after it ends.
        for (const void* target : {&a, &b, &c}) center.removeAllObservers(target);
        AutoreleasePool::current().drain();
    }
    // Each callback owns a copy of the label but points back to the fixture, whose calls list it
    // appends to.
    NotificationCenter::Callback record(const std::string& who) {
        return [this, who](Ref*) { calls.push_back(who); };
    }
};

TEST_F(NotificationCenterTest, ObserversRunInOrderAndReceiveTheObject) {
    Ref* received = nullptr;
    center.addObserver(&a, "xx5", record("a"));
    center.addObserver(&b, "xx5", [&](Ref* object) {
        calls.push_back("b");
        received = object;
    });
    center.addObserver(&c, "xx6", record("c"));
    StringValue* payload = StringValue::create("coins");
    center.postNotification("xx5", payload);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(received, payload);
}

// The first post gives a, b and the second gives b alone. That b is still reached in the first
// shows that removing the current observer does not make the walk skip the one after it.
TEST_F(NotificationCenterTest, AnObserverRemovingItselfDuringAPostIsNotCalledAgain) {
    center.addObserver(&a, "xx10", [&](Ref*) {
        calls.push_back("a");
        center.removeObserver(&a, "xx10");
    });
    center.addObserver(&b, "xx10", record("b"));
    center.postNotification("xx10");
    center.postNotification("xx10");
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "b"}));
    EXPECT_EQ(center.observerCount("xx10"), 1);
}

// Here b goes before its turn, in the middle of the walk. It must not be called, and c behind it
// must not be lost.
TEST_F(NotificationCenterTest, AnObserverRemovedByAnEarlierOneDuringAPostIsSkipped) {
    center.addObserver(&a, "xx7", [&](Ref*) {
        calls.push_back("a");
        center.removeAllObservers(&b);
    });
    center.addObserver(&b, "xx7", record("b"));
    center.addObserver(&c, "xx7", record("c"));
    center.postNotification("xx7");
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "c"}));
}

TEST_F(NotificationCenterTest, AnObserverAddedDuringAPostWaitsForTheNextPost) {
    center.addObserver(&a, "xx13", [&](Ref*) {
        calls.push_back("a");
        // The count is 1 in the first post and 2 in the second, so b is added once.
        if (center.observerCount("xx13") == 1) center.addObserver(&b, "xx13", record("b"));
    });
    center.postNotification("xx13");
    EXPECT_EQ(calls, std::vector<std::string>{"a"});
    center.postNotification("xx13");
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "a", "b"}));
}

TEST_F(NotificationCenterTest, RemovingAllObserversOfATargetLeavesOthers) {
    for (const char* name : {"xx14", "xx15", "xx22"}) center.addObserver(&a, name, record("a"));
    center.addObserver(&b, "xx14", record("b"));
    // Returns how many registrations went: one for each of the three names, and none the second
    // time.
    EXPECT_EQ(center.removeAllObservers(&a), 3);
    EXPECT_EQ(center.removeAllObservers(&a), 0);
    for (const char* name : {"xx14", "xx15", "xx22"}) center.postNotification(name);
    EXPECT_EQ(calls, std::vector<std::string>{"b"});
}

// The inner post removes b while the outer post is still on its first observer, so the outer walk
// must notice a change made below it. The inner observer also removes itself, so the second
// "inner" post finds nobody.
TEST_F(NotificationCenterTest, AnObserverRemovingEveryoneFromInsideANestedPost) {
    center.addObserver(&a, "outer", [&](Ref*) {
        calls.push_back("outer-a");
        center.postNotification("inner");
    });
    center.addObserver(&b, "outer", record("outer-b"));
    center.addObserver(&c, "inner", [&](Ref*) {
        calls.push_back("inner-c");
        center.removeAllObservers(&b);
        center.removeAllObservers(&c);
    });
    center.postNotification("outer");
    center.postNotification("inner");
    EXPECT_EQ(calls, (std::vector<std::string>{"outer-a", "inner-c"}));
    // The remaining one is a, which nobody removed.
    EXPECT_EQ(center.observerCount("outer"), 1);
    EXPECT_EQ(center.observerCount("inner"), 0);
}

}  // namespace
}  // namespace engine
