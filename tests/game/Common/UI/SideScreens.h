#pragma once

// A canvas of the 1080 x 1920 portrait screen for the side-screen templates,
// on the game's own assets (UiTestScene's boot: sentences, recorded sound).

#include <cmath>
#include <string>

#include "Platform/Headless/Headless.h"
#include "Platform/Headless/HeadlessUI.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/CanvasScaler.h"
#include "Platform/UI/Image.h"
#include "Scripts/Common/UI/MenuManagerBase.h"
#include "Scripts/Common/UI/UIManager.h"
#include "game/Common/UI/UiTestScene.h"

namespace SideScreens {

class Fixture : public UiTestScene::Fixture {
protected:
    // The template under the canvas (made at the first use); created, no frame stepped.
    Platform::SceneObject& Place(const std::string& templateName) {
        if (!MyCanvas) {
            Platform::SceneObject& canvas = Platform::SceneObject::Create("Canvas", nullptr, true);
            canvas.AddComponent<Platform::CanvasScaler>();
            canvas.AddComponent<Platform::Canvas>();
            MyCanvas = Platform::Ref<Platform::SceneObject>(canvas);
        }
        return Platform::Instantiate(templateName, MyCanvas.Get());
    }

    // A fresh engine for the next case of a table.
    void Restart() {
        Boot({});
        MyCanvas.Reset();
    }

    template <class Screen>
    static Screen& ScreenOf(Quorvane::MenuTypes key) {
        return dynamic_cast<Screen&>(*Quorvane::UIManager::Menus().At(key));
    }

    static Platform::SceneObject& At(const std::string& path) { return Platform::Headless::FindByPath(path); }
    static bool Active(const std::string& path) { return At(path).ActiveInHierarchy(); }
    static Platform::Transform& TransformAt(const std::string& path) { return At(path).GetTransform(); }
    static std::string TextAt(const std::string& path) { return UiTestScene::LabelAt(path).GetText(); }
    static std::string SpriteAt(const std::string& path) {
        auto sprite = At(path).GetComponent<Platform::Image>()->GetSprite();
        return sprite ? sprite->Name() : "";
    }
    // The world angle about z in (-180, 180].
    static float ZAngle(const std::string& path) {
        float z = std::fmod(TransformAt(path).EulerAngles().z, 360.0f);
        if (z > 180.0f) z -= 360.0f;
        if (z <= -180.0f) z += 360.0f;
        return z;
    }

private:
    Platform::Ref<Platform::SceneObject> MyCanvas;
};

} // namespace SideScreens
