/*
 * Registers the overlay before the base class applies its starting visibility, then reads the
 * scale in the first frame, so the scene must set Pointer.
 */
#include "Scripts/Common/UI/PointerMenuManager.h"

#include "Platform/Scene/Transform.h"

PLATFORM_REGISTER_COMPONENT(PointerMenuManager) {
    type.Field("Pointer", &PointerMenuManager::Pointer);
    type.Method("ShowMenu", &PointerMenuManager::ShowMenu);
    type.Method("HideMenu", &PointerMenuManager::HideMenu);
}

void PointerMenuManager::OnCreate() {
    RegisterMenu(Quorvane::MenuTypes::Pointer);
    MenuManagerBase::OnCreate();
}

void PointerMenuManager::OnFirstFrame() { MyStartScale = Pointer->GetTransform().LocalScale(); }
