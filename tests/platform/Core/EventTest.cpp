/*
 * Subscribes methods, free functions and lambdas to an Event and reads the order of their calls
 * from a shared log. The handlers write a name and the raised value to `gLog`, so one comparison
 * shows who ran, when and for which raise. The later tests destroy a subscribed object and follow
 * the error to the installed report function or, with none installed, to standard error.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Core/ErrorReport.h"
#include "Platform/Core/Errors.h"
#include "Platform/Core/Event.h"

using Platform::Event;
using Platform::Object;

namespace {

struct Args {
    int value = 0;
};

std::vector<std::string> gLog;

// Two methods with different log entries let a test tell apart two subscriptions of the same
// owner.
struct Listener : Object {
    std::string name;
    explicit Listener(std::string n) : name(std::move(n)) {}
    void OnEvent(Object*, const Args& a) { gLog.push_back(name + ":" + std::to_string(a.value)); }
    void Other(Object*, const Args& a) { gLog.push_back(name + "-other:" + std::to_string(a.value)); }
};

// Adds nothing of its own. It gives an owner whose class differs from the one its handler belongs
// to, and a class name to look for in a report.
struct Derived : Listener {
    using Listener::Listener;
};

void FreeHandler(Object*, const Args& a) { gLog.push_back("free:" + std::to_string(a.value)); }

class EventTest : public ::testing::Test {
protected:
    void SetUp() override { gLog.clear(); }
};

TEST_F(EventTest, HandlersRunInSubscriptionOrderAndRemoveByIdentity) {
    Event<Args> e;
    Listener a("a"), b("b");
    EXPECT_FALSE(e.HasHandlers());
    e.Add(&a, &Listener::OnEvent);
    e.Add(&FreeHandler);
    e.Add(&b, &Listener::OnEvent);
    e.Add(&a, &Listener::Other);
    e.Raise(nullptr, {1});
    EXPECT_EQ(gLog, (std::vector<std::string>{"a:1", "free:1", "b:1", "a-other:1"}));

    gLog.clear();
    // A subscription is identified by owner and method together, so `a` keeps its Other.
    e.Remove(&a, &Listener::OnEvent); // same owner, other method stays
    e.Remove(&FreeHandler);
    e.Remove(&b, &Listener::Other); // never added: no effect
    e.Raise(nullptr, {2});
    EXPECT_EQ(gLog, (std::vector<std::string>{"b:2", "a-other:2"}));
}

TEST_F(EventTest, MemberOfBaseClassSubscribedThroughDerivedOwner) {
    Event<Args> e;
    Derived d("d");
    e.Add(&d, &Listener::OnEvent);
    // The owner is a Derived and the method a Listener's, and Remove must still arrive at the
    // identity that Add stored.
    e.Remove(&d, &Listener::OnEvent);
    EXPECT_FALSE(e.HasHandlers());
}

TEST_F(EventTest, ChangesDuringRaiseTakeEffectNextRaise) {
    Event<Args> e;
    Listener late("late");
    Listener removed("removed");
    // A raise works through the handlers as they stood when it began. So "removed" still gets the
    // 1, and "late" has to wait for the next raise.
    e.AddCallback([&](Object*, const Args&) {
        gLog.push_back("first");
        e.Add(&late, &Listener::OnEvent);
        e.Remove(&removed, &Listener::OnEvent);
    });
    e.Add(&removed, &Listener::OnEvent);
    e.Raise(nullptr, {1});
    EXPECT_EQ(gLog, (std::vector<std::string>{"first", "removed:1"}));
    gLog.clear();
    e.Raise(nullptr, {2});
    // the first handler adds "late" again, so it appears once now
    EXPECT_EQ(gLog, (std::vector<std::string>{"first", "late:2"}));
}

TEST_F(EventTest, NestedRaiseRunsBeforeOuterReachesRemainingHandlers) {
    Event<Args> e;
    Listener tail("tail");
    bool nested = false;
    e.AddCallback([&](Object*, const Args& a) {
        gLog.push_back("head:" + std::to_string(a.value));
        // The flag lets the handler raise once more and no further. Adding 10 marks the inner
        // raise in the log: 11 runs through both handlers before the outer 1 reaches the tail.
        if (!nested) {
            nested = true;
            e.Raise(nullptr, {a.value + 10});
        }
    });
    e.Add(&tail, &Listener::OnEvent);
    e.Raise(nullptr, {1});
    EXPECT_EQ(gLog, (std::vector<std::string>{"head:1", "head:11", "tail:11", "tail:1"}));
}

TEST_F(EventTest, RemovingADoubleSubscriptionTakesOneAtATime) {
    Event<Args> e;
    Listener a("a");
    e.Add(&a, &Listener::OnEvent);
    e.Add(&a, &Listener::OnEvent);
    e.Remove(&a, &Listener::OnEvent);
    e.Raise(nullptr, {3});
    EXPECT_EQ(gLog, (std::vector<std::string>{"a:3"}));
}

struct Reported {
    std::string where, kind, message;
};
// Global because Capture, a plain function, has no other place to leave what it is given.
std::vector<Reported> gReports;

void Capture(const std::string& where, const Platform::Error& error) {
    gReports.push_back({where, error.Kind(), error.what()});
}

TEST_F(EventTest, HandlerOfADestroyedObjectIsReportedWithItsClassAndTheOthersStillRun) {
    gReports.clear();
    Platform::ErrorReport::Install(&Capture);
    Event<Args> e;
    Listener first("first");
    auto gone = std::make_unique<Derived>("gone");
    // Copies just the Listener part, name included, so its entries read "gone-other". Its own
    // lifetime counts, not that of the object it was copied from.
    Listener copy(*gone); // an object of its own, outliving the original
    e.Add(&first, &Listener::OnEvent);
    e.Add(gone.get(), &Listener::OnEvent);
    e.Add(&FreeHandler);
    e.Add(&copy, &Listener::Other);
    e.Raise(nullptr, {3});
    EXPECT_EQ(gLog, (std::vector<std::string>{"first:3", "gone:3", "free:3", "gone-other:3"}));
    EXPECT_TRUE(gReports.empty());

    gLog.clear();
    // The event still holds the subscription, which the next raise has to recognise as dead
    // instead of calling into it.
    gone.reset(); // destroyed without unsubscribing
    e.Raise(nullptr, {4});
    e.Raise(nullptr, {5});
    // The report function is shared by the process, so it is taken out before the checks: a
    // failing ASSERT would leave the test early and keep it installed.
    Platform::ErrorReport::Install(nullptr);

    EXPECT_EQ(gLog,
              (std::vector<std::string>{"first:4", "free:4", "gone-other:4", "first:5", "free:5", "gone-other:5"}))
        << "the handlers after the dead one run too";
    // Two raises, two reports: the dead handler is skipped but stays subscribed.
    ASSERT_EQ(gReports.size(), 2u) << "each raise reports it";
    EXPECT_EQ(gReports[0].kind, "MissingReferenceError");
    EXPECT_NE(gReports[0].message.find("Derived"), std::string::npos)
        << "named by the class it was made as: " << gReports[0].message;
    EXPECT_NE(gReports[0].message.find("without unsubscribing"), std::string::npos) << gReports[0].message;
}

TEST_F(EventTest, WithoutAnEngineAReportGoesToStandardError) {
    Event<Args> e;
    auto gone = std::make_unique<Listener>("gone");
    e.Add(gone.get(), &Listener::OnEvent);
    // Destroyed before the capture starts, so what is captured comes from the raise.
    gone.reset();
    ::testing::internal::CaptureStderr();
    e.Raise(nullptr, {1});
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("MissingReferenceError: "), std::string::npos) << err;
    EXPECT_NE(err.find("Listener"), std::string::npos) << err;
}

} // namespace
