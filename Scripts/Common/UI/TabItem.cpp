/*
 * Keeps a tab's id beside references to its scene objects; clearing empties those references but
 * leaves the id readable.
 */
#include "Scripts/Common/UI/TabItem.h"

TabItem::TabItem(std::string id, Platform::Ref<Platform::SceneObject> caption,
                 Platform::Ref<Platform::SceneObject> container, Platform::Ref<Platform::SceneObject> itemParent)
    : PId(std::move(id)), PCaption(caption), PContainer(container), PItemParent(itemParent) {}

void TabItem::Clear() {
    PCaption.Reset();
    PContainer.Reset();
    PItemParent.Reset();
}
