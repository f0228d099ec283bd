#include "Scripts/Other/LoadSceneManager.h"

#include "Platform/Scene/Ref.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/Services/PublisherSdk.h"

void LoadSceneManager::OnCreate() {
    // The SDK keeps the handler after the boot scene is gone; a later ready
    // report then still loads the scene this object named.
    Platform::Ref<LoadSceneManager> self(this);
    std::string sceneName = LoadSceneName;
    Platform::PublisherSdk::SetReadyHandler([self, sceneName] {
        if (LoadSceneManager* alive = self.Get())
            alive->OnParlomindReady();
        else
            Platform::SceneManager::LoadScene(sceneName, Platform::LoadSceneMode::Single);
    });
    Platform::PublisherSdk::Initialise();
}

void LoadSceneManager::OnParlomindReady() {
    Platform::SceneManager::LoadScene(LoadSceneName, Platform::LoadSceneMode::Single);
}

PLATFORM_REGISTER_COMPONENT(LoadSceneManager) { type.Field("LoadSceneName", &LoadSceneManager::LoadSceneName); }
