#include "Scripts/Game/Stickman.h"

PLATFORM_REGISTER_COMPONENT(Stickman) {
    type.Field("StickmanColor", &Stickman::StickmanColor);
    type.Field("StickmanColorList", &Stickman::StickmanColorList);
    type.Field("MaterialObject", &Stickman::MaterialObject);
    type.Field("PipeEnterEffect", &Stickman::PipeEnterEffect);
}

Stickman::Stickman(const Stickman& other)
    : CharacterBase(other),
      StickmanColor(other.StickmanColor),
      StickmanColorList(other.StickmanColorList),
      MaterialObject(other.MaterialObject),
      PipeEnterEffect(other.PipeEnterEffect) {}

void Stickman::UpdateStickmanColor() {
    const Platform::SceneObject* body = MaterialObject.Get();
    if (!body || StickmanColorList.empty()) return;
    ShowItemColor(*body, StickmanColorList, StickmanColor);
}
