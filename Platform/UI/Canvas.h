#pragma once

#include <vector>

#include "Platform/Core/Math.h"
#include "Platform/Scene/Component.h"

namespace Platform {

class Graphic;
class RectTransform;

// A screen-space overlay. A root canvas covers the whole screen: its world
// units are screen pixels (origin bottom-left, y up) and its own rectangle is
// the screen divided by the scale factor of its CanvasScaler, so the layout
// of its children is in reference units. Canvases with a higher sorting
// order draw over lower ones; within a canvas later objects draw over earlier.
class Canvas : public Component {
    PLATFORM_COMPONENT(Canvas, Component)
public:
    int SortingOrder() const { return MySortingOrder; }
    void SetSortingOrder(int order) { MySortingOrder = order; }

    bool IsRootCanvas() const;
    Canvas& RootCanvas();
    float ScaleFactor() const;
    // The screen area the canvas covers, in pixels.
    Rect PixelRect() const;

    // Fits a root canvas to the current screen (and scale); the frame's input
    // phase does this for every root canvas before pointers are tested, and
    // the draw phase before anything is drawn.
    void UpdateLayout();
    // Every root canvas fitted, then the layout groups and content size
    // fitters applied (LayoutRebuilder).
    static void UpdateAllLayouts();
    // Lays every canvas out now rather than at the next frame.
    static void ForceUpdateCanvases() { UpdateAllLayouts(); }
    // Engine shut-down: the scenes are gone.
    static void ForgetAll();

    // Every live, drawn graphic of every loaded scene, back to front: by the
    // root canvas's sorting order, then scene and hierarchy order.
    static std::vector<Graphic*> GraphicsInDrawOrder();

    void OnCreate() override;
    void OnRemove() override;

private:
    int MySortingOrder = 0;
    float MyScaleFactor = 1.0f;
};

} // namespace Platform
