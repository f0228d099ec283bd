#pragma once

#include <cstdint>
#include <map>

#include "Platform/Core/Math.h"

union SDL_Event;

namespace Platform::Sdl {

class SdlWindow;

// The window's events into the engine, once a frame before the touches are
// read. The left mouse button is touch 0, captured while pressed so that a
// release outside the window still ends it; real touches take the lowest
// free finger ids, the first finger 0. SDL's mouse events made from touches
// and touches made from the mouse are ignored, so one finger never counts
// twice. A press in the bars beside the picture is dropped; a touch already
// down follows the pointer anywhere. Losing focus (or being minimised)
// cancels every touch and tells the application; regaining focus tells it
// too. Escape and closing the window ask the program to quit.
class SdlEventPump {
public:
    explicit SdlEventPump(SdlWindow& window);

    // Takes every waiting event.
    void Poll();
    void Handle(const SDL_Event& event);

    bool QuitRequested() const { return MyQuit; }
    bool Focused() const { return MyFocused; }

private:
    // Who holds a game finger id.
    struct Holder {
        bool mouse = false;
        std::int64_t touch = 0;
        std::int64_t finger = 0;
    };
    static constexpr int Fingers = 10;

    // Window coordinates, and positions normalised to the window, as output pixels.
    Vector2 FromWindow(int x, int y) const;
    Vector2 FromNormalised(float x, float y) const;
    int HeldBy(const Holder& holder) const; // -1 when none
    int FreeFinger() const; // -1 when all are held
    void Press(const Holder& holder, Vector2 output);
    void Move(const Holder& holder, Vector2 output);
    void Release(const Holder& holder, Vector2 output);
    void MouseButton(int sdlButton, bool down, Vector2 output);
    void LoseFocus();
    void GainFocus();

    SdlWindow& MyWindow;
    std::map<int, Holder> MyHeld;
    bool MyQuit = false;
    bool MyFocused = true;
};

} // namespace Platform::Sdl
