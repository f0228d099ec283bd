#pragma once

#include <memory>
#include <vector>

#include "Platform/Tween/Tween.h"

namespace Platform {
class Component;
class Graphic;
class Image;
class Sprite;
class Transform;
} // namespace Platform

// The entrances that several screens share. Every tween and delayed call
// made here is bound to `owner`, the screen, so that none outlives it.
class ScreenAnimations {
public:
    // Alpha 0 (red, green and blue kept), the object on, then alpha to 1
    // over `seconds` with the default ease.
    static Platform::Tween FadeIn(Platform::Graphic& graphic, float seconds, const Platform::Component& owner);
    // Alpha 0 and the object on now; the fade to 1 over `seconds` starts
    // after `delay` seconds of real time.
    static void FadeInLater(Platform::Graphic& graphic, float delay, float seconds, const Platform::Component& owner);
    // World x at twice the screen width (y and z kept), then local x to 0
    // over 0.25 s, ease OutSine.
    static Platform::Tween SlideInFromRight(Platform::Transform& transform, const Platform::Component& owner);
    // A level-end title: on and faded in over 0.5 s while its scale goes
    // from (2, 2, 0) to 1 with ease InSine. Returns the scale tween, whose
    // completion is the screen's next step.
    static Platform::Tween TitleEntrance(Platform::Image& title, const Platform::Component& owner);
    // A level-end emoji: a picture drawn with equal odds from all of
    // `pictures`, faded in over 0.5 s while its scale goes from (4, 4, 0) to
    // 2 (InSine); then an endless pulse [wait 1 s; to 3 in 0.5 s, OutSine;
    // to 2 in 0.5 s, InSine]. With no pictures the emoji stays as it is.
    static void ShowEmoji(Platform::Image& emoji, const std::vector<std::shared_ptr<Platform::Sprite>>& pictures,
                          const Platform::Component& owner);
};
