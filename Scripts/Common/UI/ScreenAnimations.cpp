/*
 * Starts the tweens that bring parts of a screen into view. Each function puts its object into the
 * starting state at once and leaves the way to the end state to tweens. FadeIn is the shared
 * piece: TitleEntrance and ShowEmoji run it beside a scale tween of the same 0.5 s.
 */
#include "Scripts/Common/UI/ScreenAnimations.h"

#include "Platform/Core/Random.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Services/Screen.h"
#include "Platform/Tween/Tweens.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/UITweens.h"

using Platform::Ease;
using Platform::Ref;
using Platform::Tween;
using Platform::Vector3;
namespace Tweens = Platform::Tweens;

Tween ScreenAnimations::FadeIn(Platform::Graphic& graphic, float seconds, const Platform::Component& owner) {
    // Alpha goes to 0 before the object is switched on, so it cannot show at its old strength
    // first.
    graphic.SetAlpha(0.0f);
    graphic.GetSceneObject().SetActive(true);
    return Tweens::Fade(graphic, 1.0f, seconds).SetTarget(owner);
}

void ScreenAnimations::FadeInLater(Platform::Graphic& graphic, float delay, float seconds,
                                   const Platform::Component& owner) {
    graphic.SetAlpha(0.0f);
    graphic.GetSceneObject().SetActive(true);
    // The delayed call runs after this function has returned, so it captures a Ref and a handle
    // instead of the reference parameters.
    Ref<Platform::Graphic> target(&graphic);
    const Platform::Handle screen = owner.GetHandle();
    Tweens::DelayedCall(delay, [target, seconds, screen] {
        Tweens::Fade(*target, 1.0f, seconds).SetTarget(screen);
    }).SetTarget(owner);
}

Tween ScreenAnimations::SlideInFromRight(Platform::Transform& transform, const Platform::Component& owner) {
    const Vector3 p = transform.Position();
    // On a screen 1080 wide the start is world x 2160; the tween then works in local x, so it ends
    // level with the parent's origin.
    transform.SetPosition(Vector3(2.0f * static_cast<float>(Platform::Screen::Width()), p.y, p.z));
    return Tweens::LocalMoveX(transform, 0.0f, 0.25f).SetEase(Ease::OutSine).SetTarget(owner);
}

Tween ScreenAnimations::TitleEntrance(Platform::Image& title, const Platform::Component& owner) {
    FadeIn(title, 0.5f, owner);
    Platform::Transform& t = title.GetTransform();
    t.SetLocalScale(Vector3(2.0f, 2.0f, 0.0f));
    return Tweens::Scale(t, 1.0f, 0.5f).SetEase(Ease::InSine).SetTarget(owner);
}

void ScreenAnimations::ShowEmoji(Platform::Image& emoji, const std::vector<std::shared_ptr<Platform::Sprite>>& pictures,
                                 const Platform::Component& owner) {
    if (pictures.empty()) return;
    const int count = static_cast<int>(pictures.size());
    emoji.SetSprite(pictures[static_cast<std::size_t>(Platform::Random::Range(0, count))]);
    FadeIn(emoji, 0.5f, owner);
    Platform::Transform& t = emoji.GetTransform();
    t.SetLocalScale(Vector3(4.0f, 4.0f, 0.0f));
    Ref<Platform::Transform> target(&t);
    const Platform::Handle screen = owner.GetHandle();
    Tweens::Scale(t, 2.0f, 0.5f).SetEase(Ease::InSine).SetTarget(owner).OnComplete([target, screen] {
        Platform::Transform& pulsing = *target;
        // One round lasts 1 + 0.5 + 0.5 = 2 s and ends at scale 2, where the entrance stopped, so
        // rounds join without a jump.
        Tweens::CreateSequence()
            .AppendInterval(1.0f)
            .Append(Tweens::Scale(pulsing, 3.0f, 0.5f).SetEase(Ease::OutSine))
            .Append(Tweens::Scale(pulsing, 2.0f, 0.5f).SetEase(Ease::InSine))
            .SetLoops(-1)
            .SetTarget(screen);
    });
}
