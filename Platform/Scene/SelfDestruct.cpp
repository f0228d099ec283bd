/*
 * Picks the way an object's removal is timed: at once, by a real-time delayed call, or by Invoke
 * on scaled time.
 */
#include "Platform/Scene/SelfDestruct.h"

#include <memory>

#include "Platform/Scene/ComponentRegistration.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Tween/Tweens.h"

namespace Platform {

PLATFORM_REGISTER_COMPONENT(SelfDestruct) {
    type.Field("Seconds", &SelfDestruct::MySeconds);
    type.Field("Clock", &SelfDestruct::MyClock);
    // This name and the string given to Invoke in OnCreate must stay the same.
    type.Method("RemoveObject", &SelfDestruct::RemoveObject);
}

void SelfDestruct::OnCreate() {
    // The negated test also catches NaN, which removes the object at once instead of starting a
    // timer.
    if (!(MySeconds > 0.0f)) {
        RemoveObject();
    } else if (MyClock == Clock::Real) {
        Tweens::DelayedCall(MySeconds, [this] { RemoveObject(); }).SetTarget(*this);
    } else {
        Invoke("RemoveObject", MySeconds);
    }
}

void SelfDestruct::RemoveObject() { Destroy(GetSceneObject()); }

void Destroy(SceneObject& object, float seconds, SelfDestruct::Clock clock) {
    if (!(seconds > 0.0f)) {
        Destroy(object);
        return;
    }
    auto timer = std::make_unique<SelfDestruct>();
    // OnCreate reads both fields to choose its timer, so they are set before the component is
    // added.
    timer->Set(seconds, clock);
    object.AddComponent(std::move(timer));
}

} // namespace Platform
