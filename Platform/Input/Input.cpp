/*
 * Collects raw pointer events in a queue and turns them, once a frame, into the touches and mouse
 * buttons that game code reads. The queueing functions only append; Poll ages last frame's state
 * and then hands events to Apply in order until one has to wait. Finger 0 drives both a touch and
 * mouse button 0, so Apply updates the two together. All of it lives in one static State, which
 * Start and Stop clear around registering and dropping the frame hook that calls Poll.
 */
#include "Platform/Input/Input.h"

#include <algorithm>
#include <array>
#include <deque>
#include <string>

#include "Platform/Core/Errors.h"
#include "Platform/Scene/Engine.h"

namespace Platform {

namespace {

constexpr int MouseButtons = 3;

enum class EventKind { Down, Move, Up, Cancel, Hover, Button };

struct RawEvent {
    EventKind kind;
    int finger = 0; // or mouse button
    Vector2 position;
    bool down = false;
};

// `held` lasts from frame to frame, while `wentDown` and `wentUp` are edges that Poll clears
// before it applies new events.
struct State {
    std::vector<Touch> touches;
    std::deque<RawEvent> queue;
    Vector2 mouse;
    std::array<bool, MouseButtons> held{};
    std::array<bool, MouseButtons> wentDown{};
    std::array<bool, MouseButtons> wentUp{};
};

State& S() {
    static State s;
    return s;
}

// Finds the live touch of a finger. Ended and canceled ones stay listed until the next Poll but
// are passed over, so a late move cannot revive them.
Touch* FindTouch(int finger) {
    for (Touch& t : S().touches)
        if (t.fingerId == finger && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) return &t;
    return nullptr;
}

// True when the finger changed state in this poll already (began or ended).
bool ChangedThisFrame(int finger) {
    for (const Touch& t : S().touches)
        if (t.fingerId == finger &&
            (t.phase == TouchPhase::Began || t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled))
            return true;
    return false;
}

bool ValidButton(int button) { return button >= 0 && button < MouseButtons; }

// Applies one event; false when it has to wait for the next frame.
bool Apply(const RawEvent& e) {
    State& s = S();
    switch (e.kind) {
    case EventKind::Down: {
        if (Touch* t = FindTouch(e.finger)) { // already down: a move
            // Began is kept even when the finger moves in the same frame, or readers would miss
            // the start of the touch; the movement still shows in deltaPosition.
            if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
            t->deltaPosition += e.position - t->position;
            t->position = e.position;
        } else {
            // No live touch was found, so a change here means the finger ended in this poll.
            // Waiting keeps two touches with the same finger id out of one frame.
            if (ChangedThisFrame(e.finger)) return false;
            s.touches.push_back(Touch{e.finger, e.position, Vector2{}, TouchPhase::Began});
        }
        if (e.finger == 0) {
            s.mouse = e.position;
            if (!s.held[0]) s.wentDown[0] = true;
            s.held[0] = true;
        }
        return true;
    }
    case EventKind::Move: {
        if (Touch* t = FindTouch(e.finger)) {
            if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
            t->deltaPosition += e.position - t->position;
            t->position = e.position;
        }
        // Outside the touch check on purpose: finger 0 moves the mouse even when it is not down.
        if (e.finger == 0) s.mouse = e.position;
        return true;
    }
    case EventKind::Up:
    case EventKind::Cancel: {
        Touch* t = FindTouch(e.finger);
        if (!t) return true; // nothing down: nothing to end
        // The touch began in this poll, so its end waits and readers get one frame with Began.
        if (t->phase == TouchPhase::Began) return false;
        if (e.kind == EventKind::Up) {
            t->deltaPosition += e.position - t->position;
            t->position = e.position;
            t->phase = TouchPhase::Ended;
        } else {
            t->phase = TouchPhase::Canceled;
        }
        if (e.finger == 0) {
            // Read from the touch and not the event, because a queued cancel carries no real
            // position.
            s.mouse = t->position;
            if (s.held[0]) s.wentUp[0] = true;
            s.held[0] = false;
        }
        return true;
    }
    case EventKind::Hover: s.mouse = e.position; return true;
    case EventKind::Button:
        // `finger` holds the button index here. A repeated state makes no edge, but unlike touches
        // a press and release in one poll both apply: wentDown and wentUp are then both true and
        // held is false.
        if (s.held[e.finger] != e.down) {
            (e.down ? s.wentDown : s.wentUp)[e.finger] = true;
            s.held[e.finger] = e.down;
        }
        return true;
    }
    return true;
}

} // namespace

int Input::TouchCount() { return static_cast<int>(S().touches.size()); }

Touch Input::GetTouch(int index) {
    const auto& touches = S().touches;
    if (index < 0 || index >= static_cast<int>(touches.size()))
        throw OutOfRangeError("Touch index " + std::to_string(index) + " is out of range (touch count " +
                              std::to_string(touches.size()) + ")");
    return touches[static_cast<std::size_t>(index)];
}

// This is the live list, which the next Poll edits in place; copy a touch to keep it beyond the
// frame.
const std::vector<Touch>& Input::Touches() { return S().touches; }

// An unknown button reads as not pressed instead of throwing, and the check comes first because it
// guards the array index.
bool Input::GetMouseButton(int button) { return ValidButton(button) && S().held[button]; }
bool Input::GetMouseButtonDown(int button) { return ValidButton(button) && S().wentDown[button]; }
bool Input::GetMouseButtonUp(int button) { return ValidButton(button) && S().wentUp[button]; }
Vector3 Input::MousePosition() { return Vector3(S().mouse.x, S().mouse.y, 0.0f); }

void Input::QueuePointerDown(int fingerId, Vector2 position) {
    S().queue.push_back({EventKind::Down, fingerId, position});
}
void Input::QueuePointerMove(int fingerId, Vector2 position) {
    S().queue.push_back({EventKind::Move, fingerId, position});
}
void Input::QueuePointerUp(int fingerId, Vector2 position) { S().queue.push_back({EventKind::Up, fingerId, position}); }
void Input::QueuePointerCancel(int fingerId) { S().queue.push_back({EventKind::Cancel, fingerId, {}}); }
void Input::QueueMouseMove(Vector2 position) { S().queue.push_back({EventKind::Hover, 0, position}); }

void Input::QueueMouseButton(int button, bool down) {
    // Button 0 is refused because its state follows finger 0; setting it alone would let the touch
    // and the mouse disagree.
    if (button < 1 || button >= MouseButtons)
        throw ArgumentError("Mouse button " + std::to_string(button) +
                            " cannot be queued on its own (0 is the pointer; 1 and 2 are)");
    RawEvent e{EventKind::Button, button, {}};
    e.down = down;
    S().queue.push_back(e);
}

bool Input::HasQueuedEvents() { return !S().queue.empty(); }

void Input::Poll() {
    State& s = S();
    // Finished touches must go before the loop below, which would otherwise turn them stationary
    // and keep them as live fingers.
    s.touches.erase(
        std::remove_if(s.touches.begin(), s.touches.end(),
                       [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; }),
        s.touches.end());
    for (Touch& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vector2{};
    }
    s.wentDown.fill(false);
    s.wentUp.fill(false);
    while (!s.queue.empty()) {
        // A waiting event stays at the front and holds back everything behind it, other fingers
        // included, so order is kept. With down 0, up 0, down 1 queued together, the first frame
        // shows finger 0 began, and the next shows it ended and finger 1 began.
        if (!Apply(s.queue.front())) break;
        s.queue.pop_front();
    }
}

void Input::ResetForTests() { S() = State{}; }

namespace {
HookHandle& PollHook() {
    static HookHandle hook;
    return hook;
}
} // namespace

void Input::Start() {
    // Also drops events queued before the start, so the first frame polls an empty queue unless
    // more arrive.
    ResetForTests();
    PollHook() = Engine::AddPhaseHook(Engine::Phase::Input, Engine::HookOrder::InputPoll, [] { Poll(); });
}

void Input::Stop() {
    // The hook goes first, so no frame polls once the state is cleared.
    PollHook().Reset();
    ResetForTests();
}

} // namespace Platform
