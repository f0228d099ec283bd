/*
 * Describes the game to the engine as a module: the component classes it brings and the hooks that
 * run at engine start and stop. Module() only hands over function pointers; the engine calls
 * RegisterComponents and ResetState through them. The classes listed for registration and those
 * listed for reset overlap but are kept separately, so a class with both needs a line in each.
 */
#include "Scripts/Common/GameModule.h"

#include "Platform/Scene/ComponentType.h"
#include "Scripts/Base/BonusManagerBase.h"
#include "Scripts/Base/CharacterBase.h"
#include "Scripts/Base/EntryManager.h"
#include "Scripts/Base/LevelManagerBase.h"
#include "Scripts/Base/TileLevelManagerBase.h"
#include "Scripts/Common/AudioManager.h"
#include "Scripts/Common/Game.h"
#include "Scripts/Common/General.h"
#include "Scripts/Common/Mobile/AdManager.h"
#include "Scripts/Common/Mobile/MessageBox.h"
#include "Scripts/Common/Mobile/NotificationManager.h"
#include "Scripts/Common/Mobile/SafeAreaManager.h"
#include "Scripts/Common/Settings.h"
#include "Scripts/Common/ThumbnailCreator.h"
#include "Scripts/Common/UI/CompletedMenuManager.h"
#include "Scripts/Common/UI/FadeManager.h"
#include "Scripts/Common/UI/FailedMenuManager.h"
#include "Scripts/Common/UI/HUDManager.h"
#include "Scripts/Common/UI/LevelStartMenuManager.h"
#include "Scripts/Common/UI/LevelStartMenuManagerBase.h"
#include "Scripts/Common/UI/LocalAdMenuManager.h"
#include "Scripts/Common/UI/MenuManagerBase.h"
#include "Scripts/Common/UI/MenuOpener.h"
#include "Scripts/Common/UI/OpportunityMenuManager.h"
#include "Scripts/Common/UI/PointerMenuManager.h"
#include "Scripts/Common/UI/PowerMeterMenuManager.h"
#include "Scripts/Common/UI/ProcessingManager.h"
#include "Scripts/Common/UI/SettingsMenuManager.h"
#include "Scripts/Common/UI/ShopItemInfo.h"
#include "Scripts/Common/UI/ShopMenuManager.h"
#include "Scripts/Common/UI/TabManager.h"
#include "Scripts/Common/UI/UIManager.h"
#include "Scripts/Common/UI/UnlockablePowerUpButton.h"
#include "Scripts/Common/UI/UnlockedMenuManager.h"
#include "Scripts/Game/Ground.h"
#include "Scripts/Game/Hole.h"
#include "Scripts/Game/LevelData.h"
#include "Scripts/Game/LevelManager.h"
#include "Scripts/Game/Stickman.h"
#include "Scripts/Game/WarpPipe.h"
#include "Scripts/Other/LoadSceneManager.h"
#include "Scripts/Other/PointerAnimation.h"

Platform::EngineModule GameModule::Module() {
    Platform::EngineModule module;
    module.name = "game";
    module.registerComponents = &RegisterComponents;
    // The same reset serves both ends: static members live as long as the process, so what one
    // engine run leaves in them would otherwise be seen by the next. A stop followed by a start
    // runs it twice in a row, so each reset must also work on state that is already clear.
    module.start = &ResetState;
    module.stop = &ResetState;
    return module;
}

// Each component class is named by its type, so a new one needs its header included above and its
// own line here to be registered by this module.
void GameModule::RegisterComponents(Platform::ComponentRegistry& registry) {
    registry.Add<AudioManager>();
    registry.Add<ThumbnailCreator>();
    registry.Add<MenuManagerBase>();
    registry.Add<HUDManager>();
    registry.Add<FadeManager>();
    registry.Add<MessageBox>();
    registry.Add<UnlockablePowerUpButton>();
    registry.Add<UnlockedMenuManager>();
    registry.Add<CompletedMenuManager>();
    registry.Add<FailedMenuManager>();
    registry.Add<SettingsMenuManager>();
    registry.Add<LevelStartMenuManagerBase>();
    registry.Add<LevelStartMenuManager>();
    registry.Add<ProcessingManager>();
    registry.Add<SafeAreaManager>();
    registry.Add<EntryManager>();
    registry.Add<LevelManagerBase>();
    registry.Add<CharacterBase>();
    registry.Add<LoadSceneManager>();
    registry.Add<PowerMeterMenuManager>();
    registry.Add<OpportunityMenuManager>();
    registry.Add<PointerMenuManager>();
    registry.Add<LocalAdMenuManager>();
    registry.Add<BonusManagerBase>();
    registry.Add<PointerAnimation>();
    registry.Add<MenuOpener>();
    registry.Add<TabManager>();
    registry.Add<ShopItemInfo>();
    registry.Add<ShopMenuManager>();
    registry.Add<TileLevelManagerBase>();
    registry.Add<LevelManager>();
    registry.Add<Ground>();
    registry.Add<WarpPipe>();
    registry.Add<Hole>();
    registry.Add<LevelData>();
    registry.Add<Stickman>();
}

// Classes such as Game, Settings and UIManager appear here without being registered, since they
// hold process-wide state but are not in the component list. A class that gains static state which
// must not pass from one run to the next needs a call here.
void GameModule::ResetState() {
    Quorvane::General::ResetForTests();
    // Writes the state directly and drops the handlers, so nobody is told of this change. Handlers
    // of GameStateChanged have to be added after the start hook has run, or they are lost.
    Game::ResetForTests();
    Quorvane::Settings::ResetForTests();
    Quorvane::UIManager::ResetForTests();
    MessageBox::ResetForTests();
    UnlockablePowerUpButton::ResetForTests();
    SafeAreaManager::ResetForTests();
    Quorvane::AdManager::ResetForTests();
    Quorvane::NotificationManager::ResetForTests();
    LevelManagerBase::ResetForTests();
    LocalAdMenuManager::ResetForTests();
    BonusManagerBase::ResetForTests();
    ShopMenuManager::ResetForTests();
    LevelManager::ResetForTests();
}
