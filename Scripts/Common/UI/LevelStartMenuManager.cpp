/*
 * Runs the screen before play: looping tweens move a tutorial hand, and a test in each frame turns
 * a touch in the area into the start of the level. ShowMenu puts the hand back, builds the loop
 * for the chosen gesture and then shows the screen; HideMenu kills the stored sequences so that
 * the next showing can build new ones. The second-tap hint is a chain instead of a loop: the
 * completion of one step starts the next, until HideMenu kills the step under way or a new cycle
 * finds the screen not visible.
 */
#include "Scripts/Common/UI/LevelStartMenuManager.h"

#include "Platform/Core/Errors.h"
#include "Platform/Input/Input.h"
#include "Platform/Render/Camera.h"
#include "Platform/Tween/Tweens.h"
#include "Platform/UI/EventSystem.h"
#include "Scripts/Common/Game.h"
#include "Scripts/Common/Mobile/AdManager.h"
#include "Scripts/Common/UI/UIManager.h"

using Platform::Ease;
using Platform::Ref;
using Platform::SceneObject;
using Platform::Transform;
using Platform::Vector3;
using Quorvane::MenuTypes;
namespace Tweens = Platform::Tweens;

PLATFORM_REGISTER_COMPONENT(LevelStartMenuManager) {
    type.Field("HandAnimation", &LevelStartMenuManager::HandAnimation);
    type.Field("HandSlideDirection", &LevelStartMenuManager::HandSlideDirection);
    type.Field("TapAnimationDelay", &LevelStartMenuManager::TapAnimationDelay);
    type.Field("ShowSecondTapAnimation", &LevelStartMenuManager::ShowSecondTapAnimation);
    type.Field("HoldAndMoveArea", &LevelStartMenuManager::HoldAndMoveArea);
    type.Field("Hand", &LevelStartMenuManager::Hand);
    type.Field("PointItem", &LevelStartMenuManager::PointItem);
    // ShowItemPointingOutline has this method called through Invoke by its text name, so the name
    // here and the one there must stay the same.
    type.Method("HideItemPointingOutline", &LevelStartMenuManager::HideItemPointingOutline);
}

// The sequences, the tap counter, the hand's start position and the flags keep their defaults, so
// a copy measures its own hand at its first showing. A new editor field has to be added to this
// list as well, or copies lose its value.
LevelStartMenuManager::LevelStartMenuManager(const LevelStartMenuManager& other)
    : LevelStartMenuManagerBase(other),
      HandAnimation(other.HandAnimation),
      HandSlideDirection(other.HandSlideDirection),
      TapAnimationDelay(other.TapAnimationDelay),
      ShowSecondTapAnimation(other.ShowSecondTapAnimation),
      HoldAndMoveArea(other.HoldAndMoveArea),
      Hand(other.Hand),
      PointItem(other.PointItem) {}

void LevelStartMenuManager::OnCreate() {
    RegisterMenu(MenuTypes::LevelStart);
    LevelStartMenuManagerBase::OnCreate();
}

void LevelStartMenuManager::OnFirstFrame() {
    InitStart();
    TakeHandStartPosition();
}

// Undoes the subscriptions of InitStart. If the first frame never came there are none, and
// ProcessDestroy returns at once.
void LevelStartMenuManager::OnRemove() { ProcessDestroy(); }

// Screens take their first frame before the level's (FirstFrameOrder); a
// showing even earlier still starts the hand where the scene put it.
void LevelStartMenuManager::TakeHandStartPosition() {
    // Only the first call measures. Later the hand may stand wherever a killed loop left it, and
    // that must not become the new start.
    if (MyHandStartTaken) return;
    MyHandStartPosition = Hand->LocalPosition();
    MyHandStartTaken = true;
}

void LevelStartMenuManager::OnFrame() {
    // The order of the tests matters: TouchStartsPlay reads touch 0, which is there only when the
    // touch count is above zero.
    if (Quorvane::UIManager::CurrentMenu() == MenuTypes::LevelStart && Platform::Input::TouchCount() > 0 &&
        TouchStartsPlay()) {
        Game::SetGameState(GameStates::InGame);
        HideThroughMenu(MenuTypes::LevelStart);
    }
    if (IsMenuVisible && MyShouldUpdateUIForRewardedVideo && Quorvane::AdManager::Instance().HasRewardedVideo()) {
        // Cleared before the refresh, because the refresh sets the flag again if a frame still has
        // nothing to offer. Clearing it afterwards would lose that request.
        MyShouldUpdateUIForRewardedVideo = false;
        UpdatePowerUpFrameStateAndLayout();
    }
}

bool LevelStartMenuManager::TouchStartsPlay() const {
    // Any phase: a finger already down when the screen comes on top starts play too.
    const Platform::Touch touch = Platform::Input::GetTouch(0);
    const Platform::RectTransform& area = *HoldAndMoveArea;
    // The touch is taken as a point with z 0 and brought into the area's own space, because
    // GetRect is measured there.
    const Vector3 p = area.InverseTransformPoint(Vector3(touch.position.x, touch.position.y, 0.0f));
    if (!area.GetRect().Contains({p.x, p.y})) return false;
    // Without power-up frames a touch inside the area is enough. With frames and
    // CheckPointerOverObject set, a finger over a UI element does not start play, so a tap on a
    // frame's button only buys.
    return PowerUpFrames().Count() == 0 || !CheckPointerOverObject ||
        !Platform::EventSystem::IsPointerOverUI(touch.fingerId);
}

void LevelStartMenuManager::ShowMenu() {
    TakeHandStartPosition();
    AnimateHand();
    MenuManagerBase::ShowMenu();
    // This follows the base call because AnimateSecondTap gives up at once while IsMenuVisible is
    // false.
    if (ShowSecondTapAnimation)
        AnimateSecondTap();
    else
        ChildAt("SecondTap").SetActive(false);
}

void LevelStartMenuManager::HideMenu() {
    MyHandSequence.Kill();
    MyHandSequence = {};
    MyHandSequence2.Kill();
    MyHandSequence2 = {};
    if (MyPointItemSequence.IsActive()) {
        // The hide may fall into the half second in which the outline is on, so it is switched off
        // here instead of waiting for the Invoke.
        if (Platform::Outline* outline = PointItem.Get()) outline->SetEnabled(false);
        MyPointItemSequence.Kill();
    }
    MyPointItemSequence = {};
    // A cycle left waiting would run beside the next showing's own.
    MySecondTapStep.Kill();
    MySecondTapStep = {};
    MenuManagerBase::HideMenu();
}

void LevelStartMenuManager::AnimateHand() {
    // Slide and PointItem begin with all three children off; for Slide, PressHand later switches
    // on the Tap marker.
    ChildAt("HoldAndMove/LeftRight").SetActive(HandAnimation == HandAnimations::Horizontal);
    ChildAt("HoldAndMove/Loop").SetActive(HandAnimation == HandAnimations::Loop);
    ChildAt("HoldAndMove/Tap").SetActive(HandAnimation == HandAnimations::Tap);
    Transform& hand = *Hand;
    // A killed loop leaves the hand in mid-move, and the new loop takes its centre from where the
    // hand stands, so it goes back first.
    hand.SetLocalPosition(MyHandStartPosition);
    if (HandAnimation != HandAnimations::Tap) {
        Vector3 p = hand.LocalPosition();
        // This x is the centre of the sweep: Loop runs from 20 - 195 = -175 to 215, Horizontal
        // from 10 - 260 = -250 to 270. Tap keeps the x of the scene.
        p.x = HandAnimation == HandAnimations::Loop ? 20.0f : 10.0f;
        hand.SetLocalPosition(p);
    }
    switch (HandAnimation) {
    case HandAnimations::Horizontal: SweepHand(260.0f); break;
    case HandAnimations::Loop: {
        const float y0 = hand.LocalPosition().y;
        // One vertical cycle takes 4 * 0.5 = 2 s and one sweep 4 * 1 = 4 s, so the hand goes up
        // and down twice per sweep and draws a figure of eight lying on its side. The two need
        // separate sequences because their lengths differ.
        MyHandSequence2 = Tweens::CreateSequence()
                              .Append(Tweens::LocalMoveY(hand, y0 + 80.0f, 0.5f).SetEase(Ease::OutSine))
                              .Append(Tweens::LocalMoveY(hand, y0, 0.5f).SetEase(Ease::InSine))
                              .Append(Tweens::LocalMoveY(hand, y0 - 80.0f, 0.5f).SetEase(Ease::OutSine))
                              .Append(Tweens::LocalMoveY(hand, y0, 0.5f).SetEase(Ease::InSine))
                              .SetLoops(-1)
                              .SetTarget(*this);
        SweepHand(195.0f);
        break;
    }
    case HandAnimations::Tap: PressHand(false); break;
    case HandAnimations::Slide: PressHand(true); break;
    case HandAnimations::PointItem:
        if (PointItem.Get())
            AnimateItemPointing();
        else
            hand.GetSceneObject().SetActive(false);
        break;
    }
}

// The hand must be in place before the call, since x0 is read from it. The sine eases join without
// a jerk: the hand is fastest at x0 and slowest at the turning points.
void LevelStartMenuManager::SweepHand(float amplitude) {
    Transform& hand = *Hand;
    const float x0 = hand.LocalPosition().x;
    MyHandSequence = Tweens::CreateSequence()
                         .Append(Tweens::LocalMoveX(hand, x0 - amplitude, 1.0f).SetEase(Ease::OutSine))
                         .Append(Tweens::LocalMoveX(hand, x0, 1.0f).SetEase(Ease::InSine))
                         .Append(Tweens::LocalMoveX(hand, x0 + amplitude, 1.0f).SetEase(Ease::OutSine))
                         .Append(Tweens::LocalMoveX(hand, x0, 1.0f).SetEase(Ease::InSine))
                         .SetLoops(-1)
                         .SetTarget(*this);
}

Vector3 LevelStartMenuManager::SlideVector() const {
    switch (HandSlideDirection) {
    case Directions::Up: return {0.0f, 160.0f, 0.0f};
    case Directions::Right: return {160.0f, 0.0f, 0.0f};
    case Directions::Down: return {0.0f, -160.0f, 0.0f};
    case Directions::Left: return {-160.0f, 0.0f, 0.0f};
    default: return Vector3::zero(); // a diagonal gives the press without a move
    }
}

void LevelStartMenuManager::PressHand(bool slide) {
    SceneObject& marker = ChildAt("HoldAndMove/Tap");
    Transform& hand = *Hand;
    Vector3 v = Vector3::zero();
    if (slide) {
        v = SlideVector();
        // The slide's marker is half the tap's, once: not smaller at every showing.
        if (!MyTapMarkerHalved) {
            marker.GetTransform().SetLocalScale(marker.GetTransform().LocalScale() * 0.5f);
            MyTapMarkerHalved = true;
        }
    }
    marker.SetActive(false);
    // A lifted hand has scale 1.5 and a pressed one 1. Both hints end their loop at 1.5 again, so
    // the restart shows no jump.
    hand.SetLocalScale(Vector3(1.5f, 1.5f, 1.5f));
    // With a TapAnimationDelay of 2.0 the loop waits 1.5 s and presses for 0.25 s. The delay has
    // to be at least 0.5, or the interval would be negative.
    Platform::Sequence press =
        Tweens::CreateSequence().AppendInterval(TapAnimationDelay - 0.5f).Append(Tweens::Scale(hand, 1.0f, 0.25f));
    const Ref<SceneObject> shownMarker(&marker);
    const Ref<Transform> movedHand(&hand);
    if (!slide) {
        press
            .AppendCallback([this, shownMarker] {
                shownMarker->SetActive(true);
                HideSoon(*shownMarker);
            })
            .Append(Tweens::Scale(hand, 1.5f, 0.25f))
            .AppendInterval(0.25f);
    } else {
        // Read once, while the sequence is built, so each loop slides to the same world point. The
        // callback after the slide takes v off again and brings the hand back here.
        const Vector3 from = hand.Position();
        press
            .AppendCallback([this, shownMarker, movedHand, v] {
                Transform& t = shownMarker->GetTransform();
                const Vector3 at = movedHand->Position() + Vector3(-18.0f, 75.0f, 0.0f);
                t.SetPosition(at);
                shownMarker->SetActive(true);
                // Same distance, time and ease as the hand's own move, which begins right after
                // this callback, so the marker keeps its offset to the hand.
                Tweens::Move(t, at + v, 0.5f).SetEase(Ease::OutSine).SetTarget(*this);
            })
            .Append(Tweens::Move(hand, from + v, 0.5f).SetEase(Ease::OutSine))
            .AppendCallback([this, shownMarker, movedHand, v] {
                shownMarker->SetActive(false);
                // The lift and the way back run as tweens of their own beside the sequence. The
                // interval of 0.75 s that follows must outlast their 0.5 s, or the next loop would
                // begin with the hand still moving.
                Tweens::Scale(*movedHand, 1.5f, 0.5f).SetTarget(*this);
                Tweens::Move(*movedHand, movedHand->Position() - v, 0.5f).SetTarget(*this);
            })
            .AppendInterval(0.75f);
    }
    // The half second before the first press is the sequence's own delay, so
    // that it starts this showing's sequence and no other.
    MyHandSequence = press.SetLoops(-1).SetDelay(0.5f).SetTarget(*this);
}

void LevelStartMenuManager::HideSoon(SceneObject& object) {
    Tweens::DelayedCall(0.1f, [hidden = Ref<SceneObject>(&object)] { hidden->SetActive(false); }).SetTarget(*this);
}

void LevelStartMenuManager::AnimateItemPointing() {
    Transform& hand = *Hand;
    hand.GetSceneObject().SetActive(false);
    hand.SetRotation(Platform::Quaternion::Euler(Vector3(0.0f, 0.0f, 180.0f)));
    // One loop takes 1 + 2 = 3 s. The callback starts the dip, which runs for 0.5 s within the
    // second interval; the hand is hidden for the rest.
    MyPointItemSequence = Tweens::CreateSequence()
                              .AppendInterval(1.0f)
                              .AppendCallback([this] {
                                  ShowItemPointingOutline();
                                  const Platform::Camera* camera = Platform::Camera::Main();
                                  if (!camera)
                                      throw Platform::MissingReferenceError(
                                          DebugPath() + ": no main camera to find the pointed item on the screen");
                                  // Looked up again in each loop, so the hand follows an item or a
                                  // camera that has moved since the last one.
                                  const Vector3 s = camera->WorldToScreenPoint(PointItem->GetTransform().Position());
                                  // With the offset added in AnimateItemPointingHand the hand
                                  // appears at s + (-10, 200) and dips to s + (-10, 150).
                                  AnimateItemPointingHand(s + Vector3(100.0f, 150.0f, 0.0f));
                              })
                              .AppendInterval(2.0f)
                              .SetLoops(-1)
                              .SetTarget(*this);
}

void LevelStartMenuManager::AnimateItemPointingHand(Vector3 position) {
    Transform& hand = *Hand;
    hand.GetSceneObject().SetActive(true);
    const Vector3 at(position.x - 110.0f, position.y + 50.0f, position.z);
    hand.SetPosition(at);
    const Ref<Transform> pointing(&hand);
    Tweens::CreateSequence()
        .Append(Tweens::Move(hand, at - Vector3(0.0f, 50.0f, 0.0f), 0.25f).SetEase(Ease::OutSine))
        .Append(Tweens::Move(hand, at, 0.25f).SetEase(Ease::InSine))
        .AppendCallback([pointing] { pointing->GetSceneObject().SetActive(false); })
        .SetTarget(*this);
}

void LevelStartMenuManager::ShowItemPointingOutline() {
    PointItem->SetEnabled(true);
    Invoke("HideItemPointingOutline", 0.5f);
}

void LevelStartMenuManager::HideItemPointingOutline() { PointItem->SetEnabled(false); }

void LevelStartMenuManager::AnimateSecondTap() {
    // Ends the chain when a cycle comes due while the screen is not visible.
    if (!IsMenuVisible) return;
    // Counts 0, 1, 2 give left, right, left. The counter goes up only at the release, so a cycle
    // cut short by a hide is repeated on the same side.
    const bool left = MySecondHandTapCounter % 2 == 0;
    SceneObject& side = ChildAt(left ? "SecondTap/Left" : "SecondTap/Right");
    ChildAt(left ? "SecondTap/Right" : "SecondTap/Left").SetActive(false);
    SceneObject& flash = side.FindChildOrThrow("Tap");
    Transform& finger = side.FindChildOrThrow("Finger").GetTransform();
    side.SetActive(true);
    flash.SetActive(false);
    finger.SetLocalScale(Vector3(1.5f, 1.5f, 0.0f));
    const Ref<SceneObject> shownSide(&side);
    const Ref<SceneObject> shownFlash(&flash);
    const Ref<Transform> pressing(&finger);
    // A cycle is 0.25 s down, 0.5 s up and 2 s of waiting, so the sides change every 2.75 s.
    MySecondTapStep = Tweens::Scale(finger, 1.0f, 0.25f)
                          .SetEase(Ease::Linear)
                          .SetTarget(*this)
                          .OnComplete([this, shownSide, shownFlash, pressing] {
                              SecondTapPressed(*shownSide, *shownFlash, *pressing);
                          });
}

void LevelStartMenuManager::SecondTapPressed(SceneObject& side, SceneObject& flash, Transform& finger) {
    flash.SetActive(true);
    // The flash goes out after 0.1 s, while the finger still needs 0.5 s to rise.
    HideSoon(flash);
    if (SecondTapAnimated.HasHandlers()) SecondTapAnimated.Raise(this, Platform::EventArgs{});
    const Ref<SceneObject> shownSide(&side);
    MySecondTapStep =
        Tweens::Scale(finger, 1.5f, 0.5f).SetEase(Ease::Linear).SetTarget(*this).OnComplete([this, shownSide] {
            SecondTapReleased(*shownSide);
        });
}

void LevelStartMenuManager::SecondTapReleased(SceneObject& side) {
    side.SetActive(false);
    // The cycle is over: a showing after a hide goes on with the other side.
    ++MySecondHandTapCounter;
    // Started after the count has gone up, so the next cycle picks the other side.
    MySecondTapStep = Tweens::DelayedCall(2.0f, [this] { AnimateSecondTap(); }).SetTarget(*this);
}
