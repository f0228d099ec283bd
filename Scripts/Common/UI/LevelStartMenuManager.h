#pragma once

#include <cstdint>

#include "Platform/Core/Event.h"
#include "Platform/Core/Math.h"
#include "Platform/Render/Outline.h"
#include "Platform/Scene/Ref.h"
#include "Platform/Tween/Sequence.h"
#include "Platform/Tween/Tween.h"
#include "Platform/UI/RectTransform.h"
#include "Scripts/Common/UI/Directions.h"
#include "Scripts/Common/UI/HandAnimations.h"
#include "Scripts/Common/UI/LevelStartMenuManagerBase.h"

// The screen before play: a tutorial hand shows the level's gesture, with an
// optional alternating second-tap hint, until a touch lands in the
// hold-and-move area while this screen is on top. That touch sets the game
// state to InGame and hides the screen; the level reads it as its first swipe.
class LevelStartMenuManager : public LevelStartMenuManagerBase {
    PLATFORM_COMPONENT(LevelStartMenuManager, LevelStartMenuManagerBase)
public:
    LevelStartMenuManager() = default;
    // The editor fields only: a copy starts with none of the original's hints.
    LevelStartMenuManager(const LevelStartMenuManager& other);

    // Raised, with the screen as sender, at each flash of the second-tap hint.
    Platform::Event<Platform::EventArgs> SecondTapAnimated;

    HandAnimations HandAnimation = HandAnimations::Horizontal;
    // The level sets it before it shows the screen.
    Directions HandSlideDirection = Directions::Up;
    // The wait before each press of the Tap and Slide hints is this less 0.5 s.
    float TapAnimationDelay = 2.0f;
    bool ShowSecondTapAnimation = false;
    // A touch inside it starts play; the minimum edges belong to it, the maximum ones do not.
    Platform::Ref<Platform::RectTransform> HoldAndMoveArea;
    Platform::Ref<Platform::Transform> Hand;
    // The scene item the PointItem hint points at and outlines.
    Platform::Ref<Platform::Outline> PointItem;

    void OnCreate() override;
    void OnFirstFrame() override;
    // The start test, then the wait for a rewarded video.
    void OnFrame() override;
    void OnRemove() override;
    void ShowMenu() override;
    void HideMenu() override;

    void AnimateHand();
    void AnimateSecondTap();
    void AnimateItemPointing();
    // The hand shown at `position` + (-110, 50), dipped 50 px and back, then
    // hidden; the pointing hint passes the item's screen point + (100, 150).
    void AnimateItemPointingHand(Platform::Vector3 position);
    // Outlines the item for half a second.
    void ShowItemPointingOutline();
    // Reached by its published name.
    void HideItemPointingOutline();

private:
    // The endless sweep of the hand's local x between x0 - amplitude and x0 + amplitude.
    void SweepHand(float amplitude);
    // The Tap and Slide hints: a press every loop; the slide also moves the hand and the marker.
    void PressHand(bool slide);
    // Where the hand stands when a hint begins: as the scene placed it.
    void TakeHandStartPosition();
    // The Slide hint's move: 160 px along a straight direction, none for a diagonal.
    Platform::Vector3 SlideVector() const;
    // The start test of one frame.
    bool TouchStartsPlay() const;
    // The second-tap cycle's steps: the finger down with the flash and the
    // event, then the side gone and the wait for the next cycle.
    void SecondTapPressed(Platform::SceneObject& side, Platform::SceneObject& flash, Platform::Transform& finger);
    void SecondTapReleased(Platform::SceneObject& side);
    // A real-time call bound to the screen that hides `object` after 0.1 s.
    void HideSoon(Platform::SceneObject& object);

    Platform::Sequence MyHandSequence;
    Platform::Sequence MyHandSequence2;
    Platform::Sequence MyPointItemSequence;
    std::int32_t MySecondHandTapCounter = 0;
    Platform::Vector3 MyHandStartPosition;
    bool MyHandStartTaken = false;
    // The step of the second-tap cycle that is under way: a scale tween or the wait before the next cycle.
    Platform::Tween MySecondTapStep;
    bool MyTapMarkerHalved = false;
};
