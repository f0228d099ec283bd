#pragma once

#include "Platform/Core/Math.h"
#include "Platform/Scene/Ref.h"
#include "Platform/Scene/SceneObject.h"
#include "Scripts/Common/UI/MenuManagerBase.h"

// The shell of a pointer overlay under the key Pointer: it remembers the
// start scale of its pointer and does nothing else.
class PointerMenuManager : public MenuManagerBase {
    PLATFORM_COMPONENT(PointerMenuManager, MenuManagerBase)
public:
    // The pointer picture.
    Platform::Ref<Platform::SceneObject> Pointer;

    void OnCreate() override;
    void OnFirstFrame() override;

    // The pointer's local scale at the first frame.
    Platform::Vector3 StartScale() const { return MyStartScale; }

private:
    Platform::Vector3 MyStartScale;
};
