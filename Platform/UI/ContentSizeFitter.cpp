/*
 * Sets an object's rectangle to the size its layout group prefers, each axis on its own, and keeps
 * live fitters in a shared list from creation to removal.
 */
#include "Platform/UI/ContentSizeFitter.h"

#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/LayoutGroup.h"
#include "Platform/UI/RectTransform.h"

namespace Platform {

PLATFORM_REGISTER_COMPONENT(ContentSizeFitter) {
    type.Field("HorizontalFit", &ContentSizeFitter::MyHorizontalFit);
    type.Field("VerticalFit", &ContentSizeFitter::MyVerticalFit);
}

void ContentSizeFitter::Apply() {
    auto* rt = dynamic_cast<RectTransform*>(&GetTransform());
    const LayoutGroup* group = GetComponent<LayoutGroup>();
    // A disabled group counts as none, so the rectangle keeps the size it has.
    if (!rt || !group || !group->Enabled()) return;
    const Vector2 size = group->PreferredSize();
    // An axis that already has the wanted size is not set again, so a settled layout causes no
    // further changes.
    if (MyHorizontalFit == FitMode::PreferredSize && rt->GetRect().width != size.x)
        rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, size.x);
    if (MyVerticalFit == FitMode::PreferredSize && rt->GetRect().height != size.y)
        rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, size.y);
}

const ComponentList<ContentSizeFitter>& ContentSizeFitter::All() {
    return ComponentList<ContentSizeFitter>::Instance();
}

void ContentSizeFitter::OnCreate() { MyMembership.Join(*this); }

void ContentSizeFitter::OnRemove() { MyMembership.Leave(); }

} // namespace Platform
