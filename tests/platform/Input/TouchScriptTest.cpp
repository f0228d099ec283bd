/*
 * Checks a text format for scripted touches, from parsing to delivery. Parsing turns lines of
 * time, finger, phase, x and y into entries, or throws a FormatError that names the file and line.
 * The entries are then queued up to a given time and show in Input after its next Poll, so
 * QueueUntil has to come before Poll. Input is static state shared by the tests, which is why it
 * is reset before a test runs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Core/Errors.h"
#include "Platform/Input/Input.h"
#include "Platform/Input/TouchScript.h"

using Platform::FormatError;
using Platform::Input;
using Platform::TouchPhase;
using Platform::TouchScript;
using Platform::Vector2;

namespace {

class TouchScriptTest : public ::testing::Test {
protected:
    void SetUp() override { Input::ResetForTests(); }
};

TEST_F(TouchScriptTest, ReadsOneTouchALineSkippingBlanksAndComments) {
    const TouchScript script = TouchScript::Parse(
        "# a swipe to the right\n"
        "0.5 0 Began 100 960\n"
        "\n"
        "  0.6\t0 Moved 250.5 960  \r\n"
        "0.6 1 Began 10 20\n"
        "0.7 0 Ended 400 960\n"
        "0.8 1 Canceled 10 20",
        "swipe.txt");
    const std::vector<TouchScript::Entry>& e = script.Entries();
    // Of the seven lines, the comment and the empty one give no entry, which leaves five. ASSERT
    // stops here on a wrong count, since the indexing below could read past the end.
    ASSERT_EQ(e.size(), 5u);
    EXPECT_EQ(e[0].time, 0.5);
    EXPECT_EQ(e[0].phase, TouchPhase::Began);
    EXPECT_EQ(e[1].position, (Vector2{250.5f, 960}));
    EXPECT_EQ(e[1].phase, TouchPhase::Moved);
    EXPECT_EQ(e[2].finger, 1);
    EXPECT_EQ(e[3].phase, TouchPhase::Ended);
    EXPECT_EQ(e[4].phase, TouchPhase::Canceled);
}

TEST_F(TouchScriptTest, ABadLineIsReportedWithTheFileAndLine) {
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"0.5 0 Began 100", "touches.txt:1: a touch is"},
        {"# ok\n0.5 0 Pressed 1 2", "touches.txt:2: the phase is"},
        {"-1 0 Began 1 2", "touches.txt:1: the time"},
        {"x 0 Began 1 2", "touches.txt:1: the time"},
        {"0 10 Began 1 2", "touches.txt:1: the finger"},
        {"0 0.5 Began 1 2", "touches.txt:1: the finger"},
        {"0 0 Began 1 NaN", "touches.txt:1: the position"},
        {"0 0 Began 1,5 2", "touches.txt:1: the position"},
        {"1 0 Began 1 2\n0.5 0 Ended 1 2", "touches.txt:2: the time goes back"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            TouchScript::Parse(c.text, "touches.txt");
            ADD_FAILURE() << "no error";
        } catch (const FormatError& e) {
            // A search backwards from position 0 can match only at the very start, so this tests
            // for a prefix and leaves the rest of the wording free.
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
        }
    }
    EXPECT_THROW(TouchScript::Load("/nonexistent/touches.txt"), Platform::IOError);
}

TEST_F(TouchScriptTest, EntriesReachTheInputWhenTheirTimeComes) {
    TouchScript script =
        TouchScript::Parse("0.10 0 Began 100 200\n0.15 0 Moved 120 200\n0.20 0 Ended 140 200\n", "tap.txt");
    script.QueueUntil(0.10); // before 0.10: nothing
    Input::Poll();
    EXPECT_EQ(Input::TouchCount(), 0);

    // The bound is exclusive: 0.15 lets the touch of 0.10 through and holds back the one at
    // exactly 0.15.
    script.QueueUntil(0.15);
    Input::Poll();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{100, 200}));

    // The move and the end come due together and share one Poll, after which the finger shows the
    // later phase and position.
    script.QueueUntil(1.0);
    EXPECT_TRUE(script.Finished());
    Input::Poll();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{140, 200})) << "the move came first";
}

} // namespace
