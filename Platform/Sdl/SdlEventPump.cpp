/*
 * Turns SDL events into engine pointer, mouse button, focus and quit signals. Poll drains the
 * queue into Handle, which converts positions to output pixels and passes them to Press, Move or
 * Release. These map them through the window's current ScreenFit and queue them under a finger id.
 * MyHeld links those ids to the mouse or finger that took them, from an accepted press until its
 * release or a loss of focus.
 */
#include "Platform/Sdl/SdlEventPump.h"

#include <SDL.h>

#include "Platform/Input/Input.h"
#include "Platform/Scene/Engine.h"
#include "Platform/Sdl/SdlWindow.h"
#include "Platform/Services/Application.h"

namespace Platform::Sdl {

SdlEventPump::SdlEventPump(SdlWindow& window) : MyWindow(window) {}

void SdlEventPump::Poll() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) Handle(event);
}

// Window coordinates and drawing pixels differ on high-DPI displays: with a 540-wide window and a
// 1080-wide output, x = 10 becomes 10.5 * 1080 / 540 = 21.
Vector2 SdlEventPump::FromWindow(int x, int y) const {
    const Vector2Int window = MyWindow.WindowSize();
    const Vector2Int output = MyWindow.OutputSize();
    if (window.x <= 0 || window.y <= 0) return Vector2{};
    // The middle of the window pixel under the pointer.
    return Vector2{(static_cast<float>(x) + 0.5f) * static_cast<float>(output.x) / static_cast<float>(window.x),
                   (static_cast<float>(y) + 0.5f) * static_cast<float>(output.y) / static_cast<float>(window.y)};
}

Vector2 SdlEventPump::FromNormalised(float x, float y) const {
    const Vector2Int output = MyWindow.OutputSize();
    return Vector2{x * static_cast<float>(output.x), y * static_cast<float>(output.y)};
}

// The mouse counts as one holder, so mouse holders match without comparing ids; a finger needs
// both its touch device and its finger id to match.
int SdlEventPump::HeldBy(const Holder& holder) const {
    for (const auto& [id, h] : MyHeld)
        if (h.mouse == holder.mouse && (holder.mouse || (h.touch == holder.touch && h.finger == holder.finger)))
            return id;
    return -1;
}

int SdlEventPump::FreeFinger() const {
    for (int id = 0; id < Fingers; ++id)
        if (!MyHeld.contains(id)) return id;
    return -1;
}

// Refuses a holder that is already down, a press in the bars, and one with no id to take. The
// entry in MyHeld is what lets later moves and the release through.
void SdlEventPump::Press(const Holder& holder, Vector2 output) {
    if (HeldBy(holder) >= 0) return;
    const ScreenFit fit = MyWindow.Fit();
    if (!fit.InPicture(output)) return; // in the bars
    // The mouse is finger 0 or nothing: a second pointer 0 would merge with a touch's.
    const int id = holder.mouse ? (MyHeld.contains(0) ? -1 : 0) : FreeFinger();
    if (id < 0) return;
    MyHeld[id] = holder;
    Input::QueuePointerDown(id, fit.ToScreen(output));
    if (holder.mouse) SDL_CaptureMouse(SDL_TRUE);
}

// A held pointer moves even outside the picture. A mouse that holds no id reports hovering, but
// not over the bars nor while a touch has id 0; an unheld finger's motion is dropped.
void SdlEventPump::Move(const Holder& holder, Vector2 output) {
    const int id = HeldBy(holder);
    const ScreenFit fit = MyWindow.Fit();
    if (id >= 0)
        Input::QueuePointerMove(id, fit.ToScreen(output));
    else if (holder.mouse && !MyHeld.contains(0) && fit.InPicture(output))
        Input::QueueMouseMove(fit.ToScreen(output));
}

void SdlEventPump::Release(const Holder& holder, Vector2 output) {
    const int id = HeldBy(holder);
    // A press that was dropped, or cancelled by losing focus, has no id, so its release is not
    // passed on.
    if (id < 0) return;
    MyHeld.erase(id);
    Input::QueuePointerUp(id, MyWindow.Fit().ToScreen(output));
    if (holder.mouse) SDL_CaptureMouse(SDL_FALSE);
}

void SdlEventPump::MouseButton(int sdlButton, bool down, Vector2 output) {
    if (sdlButton == SDL_BUTTON_LEFT) {
        if (down)
            Press(Holder{true}, output);
        else
            Release(Holder{true}, output);
    } else if (sdlButton == SDL_BUTTON_RIGHT || sdlButton == SDL_BUTTON_MIDDLE) {
        // Button 0 is not queued here because the left button travels as a pointer.
        Input::QueueMouseButton(sdlButton == SDL_BUTTON_RIGHT ? 1 : 2, down);
    }
}

void SdlEventPump::LoseFocus() {
    for (const auto& [id, holder] : MyHeld) Input::QueuePointerCancel(id);
    MyHeld.clear();
    SDL_CaptureMouse(SDL_FALSE);
    // Losing focus, minimising and hiding can follow one another; held touches are cancelled each
    // time, but the application is told once.
    if (!MyFocused) return;
    MyFocused = false;
    Engine::Guard("Application focus lost", [] { Application::NotifyFocusChanged(false); });
}

void SdlEventPump::GainFocus() {
    if (MyFocused) return;
    MyFocused = true;
    Engine::Guard("Application focus gained", [] { Application::NotifyFocusChanged(true); });
}

void SdlEventPump::Handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT: MyQuit = true; break;
    case SDL_KEYDOWN:
        if (event.key.keysym.sym == SDLK_ESCAPE && event.key.repeat == 0) MyQuit = true;
        break;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE: MyQuit = true; break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN: LoseFocus(); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: GainFocus(); break;
        default: break;
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.which == SDL_TOUCH_MOUSEID) break; // made from a touch
        MouseButton(event.button.button, event.type == SDL_MOUSEBUTTONDOWN, FromWindow(event.button.x, event.button.y));
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID) break;
        Move(Holder{true}, FromWindow(event.motion.x, event.motion.y));
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) break; // made from the mouse
        const Holder holder{false, event.tfinger.touchId, event.tfinger.fingerId};
        const Vector2 output = FromNormalised(event.tfinger.x, event.tfinger.y);
        if (event.type == SDL_FINGERDOWN)
            Press(holder, output);
        else if (event.type == SDL_FINGERMOTION)
            Move(holder, output);
        else
            Release(holder, output);
        break;
    }
    default: break;
    }
}

} // namespace Platform::Sdl
