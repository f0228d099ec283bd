#pragma once

#include "Platform/Scene/Component.h"
#include "Platform/Scene/ComponentList.h"
#include "Platform/Scene/FieldKinds.h"

namespace Platform {

// Sizes its object's rectangle to what the layout group on the same object
// needs (LayoutGroup::PreferredSize), along each axis set to PreferredSize,
// keeping the anchors and the pivot: content with its pivot at the top grows
// downwards. Without a group it leaves the size alone. Applied with the
// layout groups by LayoutRebuilder.
class ContentSizeFitter : public Component {
    PLATFORM_COMPONENT(ContentSizeFitter, Component)
public:
    enum class FitMode { Unconstrained, PreferredSize };

    FitMode HorizontalFit() const { return MyHorizontalFit; }
    void SetHorizontalFit(FitMode mode) { MyHorizontalFit = mode; }
    FitMode VerticalFit() const { return MyVerticalFit; }
    void SetVerticalFit(FitMode mode) { MyVerticalFit = mode; }

    // Sizes the rectangle now.
    void Apply();

    // Every live fitter.
    static const ComponentList<ContentSizeFitter>& All();

    void OnCreate() override;
    void OnRemove() override;

private:
    ListMembership<ContentSizeFitter> MyMembership;
    FitMode MyHorizontalFit = FitMode::Unconstrained;
    FitMode MyVerticalFit = FitMode::Unconstrained;
};

PLATFORM_ENUM_NAMES(ContentSizeFitter::FitMode,
                    {{"Unconstrained", ContentSizeFitter::FitMode::Unconstrained},
                     {"PreferredSize", ContentSizeFitter::FitMode::PreferredSize}})

} // namespace Platform
