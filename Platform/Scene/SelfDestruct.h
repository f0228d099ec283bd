#pragma once

#include "Platform/Scene/Component.h"
#include "Platform/Scene/FieldKinds.h"

namespace Platform {

class SceneObject;

// Removes its object a number of seconds after it is made, on the game's
// scaled clock or on real time: what an effect (a burst, a splash) carries so
// that it goes by itself. The wait runs whether the object is active or not,
// and it is bound to the component, so it ends if the object goes first.
class SelfDestruct : public Component {
    PLATFORM_COMPONENT(SelfDestruct, Component)
public:
    enum class Clock { Scaled, Real };

    float Seconds() const { return MySeconds; }
    Clock GetClock() const { return MyClock; }
    // For a component made in code, before it is added to its object.
    void Set(float seconds, Clock clock) {
        MySeconds = seconds;
        MyClock = clock;
    }

    void OnCreate() override;

private:
    void RemoveObject();

    float MySeconds = 1.0f;
    Clock MyClock = Clock::Scaled;
};

PLATFORM_ENUM_NAMES(SelfDestruct::Clock, {{"Scaled", SelfDestruct::Clock::Scaled}, {"Real", SelfDestruct::Clock::Real}})

// Removes the object once `seconds` have passed on the clock (the game's
// scaled time unless asked otherwise); 0 or less removes it at the end of
// this frame, as Destroy(object) does.
void Destroy(SceneObject& object, float seconds, SelfDestruct::Clock clock = SelfDestruct::Clock::Scaled);

} // namespace Platform
