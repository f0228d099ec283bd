/*
 * Drives Invoke, CancelInvoke and CallMethod on probe components and reads what ran from the
 * shared ProbeLog. A call made with Invoke is queued under a method name and runs in a later pass
 * of the frame, once its delay in scaled time is over. The tests step the engine by hand, so the
 * order of calls, cancelling, failures and the removal of the owner can be checked frame by frame.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Platform/Core/Time.h"
#include "Platform/Headless/Headless.h"
#include "Platform/Scene/Engine.h"
#include "platform/Scene/Probe.h"
#include "platform/TestScene.h"

using namespace Platform;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

// The probe's create and first-frame lines are produced and thrown away here, so the tests start
// with an empty log and a probe that is already running.
class DelayedCall : public TestScene::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        probe = &MakeProbe("p");
        Headless::Step(); // past its first frame
        ProbeLog::Lines().clear();
    }
    // Takes the lines logged since the last call, without the per-frame noise, and empties the
    // log. Two checks in a row therefore never see the same line.
    std::vector<std::string> Calls() {
        std::vector<std::string> calls;
        for (const auto& line : ProbeLog::Lines())
            if (line.find(".frame") == std::string::npos) calls.push_back(line);
        ProbeLog::Lines().clear();
        return calls;
    }
    Probe* probe = nullptr;
};

TEST_F(DelayedCall, NoDelayRunsInTheNextPassNeverInsideTheCaller) {
    probe->onFrame = [](Probe& self) {
        self.Invoke("Ping", 0.0f);
        ProbeLog::Add("after invoke");
        self.onFrame = nullptr;
    };
    Headless::Step();
    EXPECT_THAT(Calls(), ElementsAre("after invoke", "p.ping"));
}

TEST_F(DelayedCall, ACallMadeByADelayedCallWaitsForTheNextPass) {
    // Even with no delay the new call is not added to the pass that is running. A method that
    // invokes itself could otherwise keep one frame going for ever.
    probe->onPing = [](Probe& self) { self.Invoke("Pong", 0.0f); };
    probe->Invoke("Ping", 0.0f);
    Headless::Step();
    EXPECT_THAT(Calls(), ElementsAre("p.ping"));
    Headless::Step();
    EXPECT_THAT(Calls(), ElementsAre("p.pong"));
}

TEST_F(DelayedCall, AFailingCallIsReportedAndTheNextOneRuns) {
    probe->Invoke("Fail", 0.0f);
    probe->Invoke("Ping", 0.0f);
    ::testing::internal::CaptureStderr();
    Headless::Step();
    EXPECT_THAT(::testing::internal::GetCapturedStderr(), HasSubstr("OutOfRangeError: ping failed (p (Probe))"));
    EXPECT_EQ(Engine::ErrorCount(), 1u);
    EXPECT_THAT(Calls(), ElementsAre("p.ping"));
}

TEST_F(DelayedCall, RunsAfterItsDelayInScaledTime) {
    probe->Invoke("Ping", 0.5f);
    // The first number moves the real clock, the second the scaled one. A full real second passes
    // but only 0.25 scaled, so the call waits; the next step brings the scaled time to 0.5.
    Headless::StepClocks(1.0f, 0.25f);
    EXPECT_THAT(Calls(), IsEmpty());
    EXPECT_TRUE(probe->IsInvoking("Ping"));
    Headless::StepClocks(0.0f, 0.25f);
    EXPECT_THAT(Calls(), ElementsAre("p.ping"));
    EXPECT_FALSE(probe->IsInvoking("Ping"));
}

TEST_F(DelayedCall, DueCallsRunInTheOrderTheyFallDue) {
    // The later call is queued first, so the result shows that due time decides and not the order
    // of Invoke.
    probe->Invoke("Pong", 0.2f);
    probe->Invoke("Ping", 0.1f);
    Headless::StepSeconds(0.5f);
    EXPECT_THAT(Calls(), ElementsAre("p.ping", "p.pong"));
}

TEST_F(DelayedCall, CancelStopsEveryCallOfThatNameOnlyOnThatComponent) {
    Probe& other = MakeProbe("q");
    probe->Invoke("Ping", 0.1f);
    probe->Invoke("Ping", 0.0f);
    probe->Invoke("Pong", 0.1f);
    other.Invoke("Ping", 0.1f);
    // Both Ping calls go, whatever their delay, while Pong here and Ping on the other probe stay.
    probe->CancelInvoke("Ping");
    EXPECT_FALSE(probe->IsInvoking("Ping"));
    EXPECT_TRUE(probe->IsInvoking("Pong"));
    Headless::StepSeconds(0.2f);
    // The create and first-frame lines of q appear because it was made after the set-up had
    // emptied the log.
    EXPECT_THAT(Calls(), ElementsAre("q.create", "q.first", "p.pong", "q.ping"));

    probe->Invoke("Ping", 0.1f);
    probe->Invoke("Pong", 0.1f);
    // Without a name, the pending calls of this component go whatever method they name.
    probe->CancelInvoke();
    Headless::StepSeconds(0.2f);
    EXPECT_THAT(Calls(), IsEmpty());
}

TEST_F(DelayedCall, ACallCancelledByAnEarlierCallOfTheSamePassDoesNotRun) {
    Probe& other = MakeProbe("q");
    ProbeLog::Lines().clear();
    probe->Invoke("Ping", 0.0f);
    other.Invoke("Ping", 0.0f);
    // The first call cancels the second before its turn.
    probe->onPing = [&other](Probe&) { other.CancelInvoke("Ping"); };
    Headless::Step();
    // First frames run before the delayed calls of the same frame, so q.first is logged although
    // its Ping was cancelled.
    EXPECT_THAT(Calls(), ElementsAre("q.first", "p.ping"));
}

TEST_F(DelayedCall, PendingCallsDieWithTheirComponent) {
    probe->Invoke("Ping", 0.0f);
    probe->Invoke("Pong", 1.0f);
    Destroy(probe->GetSceneObject()); // removal at the end of this frame; the call of this frame still runs
    Headless::Step();
    EXPECT_THAT(Calls(), ElementsAre("p.ping", "p.remove"));
    // Two seconds pass the time at which Pong was due, so an empty log means it went with its
    // component.
    Headless::StepSeconds(2.0f);
    EXPECT_THAT(Calls(), IsEmpty());
}

TEST_F(DelayedCall, AnUnknownNameNamesTheClassAndTheMethod) {
    try {
        // The name is looked up when Invoke is called, not a second later when the call falls due,
        // so the error reaches the caller.
        probe->Invoke("Pung", 1.0f);
        FAIL() << "no error";
    } catch (const ArgumentError& e) {
        EXPECT_THAT(e.what(), HasSubstr("Probe"));
        EXPECT_THAT(e.what(), HasSubstr("'Pung'"));
    }
    EXPECT_THROW(probe->CallMethod("Pung"), ArgumentError);
    probe->CallMethod("Ping"); // at once
    EXPECT_THAT(Calls(), ElementsAre("p.ping"));
}

// EarlyProbe derives from Probe, and a name published by the base class works on it too.
TEST_F(DelayedCall, PublishedNamesAreInherited) {
    EarlyProbe& early = MakeProbe<EarlyProbe>("e");
    early.Invoke("Pong", 0.0f);
    Headless::Step();
    EXPECT_THAT(Calls(), ElementsAre("e.create", "e.first", "e.pong"));
}

} // namespace
