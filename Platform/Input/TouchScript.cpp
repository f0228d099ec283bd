/*
 * Reads a text of timed touches into a sorted list and replays it into the Input queue. Parse
 * checks every line before keeping it and throws at the first bad one, so a script is either
 * complete or not made at all. QueueUntil then walks the list with a cursor that only moves
 * forward, so each entry is queued once however often it is called.
 */
#include "Platform/Input/TouchScript.h"

#include <cmath>

#include "Platform/Core/Errors.h"
#include "Platform/Core/NumberText.h"
#include "Platform/Core/WholeFile.h"

namespace Platform {

namespace {

// Splits on runs of blanks, so no word is ever empty. "\r" counts as a blank, which lets files
// with Windows line ends parse. The words are views into `line` and live no longer than its text.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < line.size()) {
        const std::size_t start = line.find_first_not_of(" \t\r", at);
        if (start == std::string_view::npos) break;
        std::size_t end = line.find_first_of(" \t\r", start);
        if (end == std::string_view::npos) end = line.size();
        words.push_back(line.substr(start, end - start));
        at = end;
    }
    return words;
}

bool PhaseNamed(std::string_view name, TouchPhase& phase) {
    if (name == "Began")
        phase = TouchPhase::Began;
    else if (name == "Moved")
        phase = TouchPhase::Moved;
    else if (name == "Ended")
        phase = TouchPhase::Ended;
    else if (name == "Canceled")
        phase = TouchPhase::Canceled;
    else
        return false;
    return true;
}

bool FiniteNumber(std::string_view text, double& out) {
    NumberText::ParseOptions plain;
    plain.allowWhiteSpace = false;
    plain.allowSpecialWords = false;
    // The finite check also turns away a number too large for a double, should the parser give
    // infinity for it.
    return NumberText::TryParseDouble(text, out, plain) && std::isfinite(out);
}

} // namespace

TouchScript TouchScript::Load(const std::string& file) {
    const std::optional<std::string> text = WholeFile::Read(file);
    if (!text) throw IOError("The touch script " + file + " cannot be read.");
    return Parse(*text, file);
}

TouchScript TouchScript::Parse(std::string_view text, const std::string& source) {
    TouchScript script;
    int lineNumber = 0;
    std::size_t at = 0;
    // `<=` allows a last pass at the very end of the text, which sees an empty line and skips it.
    // `at` then becomes size + 1 and the loop stops.
    while (at <= text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(at, end - at);
        at = end + 1;
        // Counted before blank and comment lines are skipped, so errors give the line's true place
        // in the file.
        ++lineNumber;
        const std::vector<std::string_view> words = Words(line);
        if (words.empty() || words[0].front() == '#') continue;
        auto fail = [&](const std::string& why) {
            throw FormatError(source + ":" + std::to_string(lineNumber) + ": " + why);
        };
        // `fail` always throws, so the code below can index words 0 to 4.
        if (words.size() != 5) fail("a touch is \"TIME FINGER PHASE X Y\"");
        Entry e;
        double finger = 0, x = 0, y = 0;
        if (!FiniteNumber(words[0], e.time) || e.time < 0) fail("the time is seconds of 0 or more");
        // Parsed as a double so that 1.5 or 10 is refused with a message instead of being cut or
        // converted out of range by the cast below.
        if (!FiniteNumber(words[1], finger) || finger != std::floor(finger) || finger < 0 || finger > MaxFinger)
            fail("the finger is a whole number from 0 to " + std::to_string(MaxFinger));
        if (!PhaseNamed(words[2], e.phase)) fail("the phase is Began, Moved, Ended or Canceled");
        if (!FiniteNumber(words[3], x) || !FiniteNumber(words[4], y)) fail("the position is two numbers of pixels");
        // QueueUntil stops at the first entry that is too late, which is right only for sorted
        // times. Equal times are allowed and keep their file order.
        if (!script.MyEntries.empty() && e.time < script.MyEntries.back().time) fail("the time goes back");
        e.finger = static_cast<int>(finger);
        e.position = Vector2{static_cast<float>(x), static_cast<float>(y)};
        script.MyEntries.push_back(e);
    }
    return script;
}

void TouchScript::QueueUntil(double until) {
    // An entry exactly at `until` waits for the next call. With times 0, 0.5 and 1, a call with
    // 0.5 queues the first and a later call with 1.1 the other two; a smaller `until` queues
    // nothing.
    for (; MyNext < MyEntries.size() && MyEntries[MyNext].time < until; ++MyNext) {
        const Entry& e = MyEntries[MyNext];
        switch (e.phase) {
        case TouchPhase::Began: Input::QueuePointerDown(e.finger, e.position); break;
        case TouchPhase::Moved:
        // Parse never produces Stationary; the case completes the switch.
        case TouchPhase::Stationary: Input::QueuePointerMove(e.finger, e.position); break;
        case TouchPhase::Ended: Input::QueuePointerUp(e.finger, e.position); break;
        case TouchPhase::Canceled: Input::QueuePointerCancel(e.finger); break;
        }
    }
}

} // namespace Platform
