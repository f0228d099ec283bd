/*
 * Fits root canvases to the screen and gathers the graphics to draw. Each canvas enters a shared
 * list on creation and leaves it on removal; UpdateAllLayouts goes through that list, fits the
 * enabled roots, and only then lets LayoutRebuilder arrange what lies inside them. The draw order
 * does not use the list: it comes from walking the loaded scenes.
 */
#include "Platform/UI/Canvas.h"

#include <algorithm>

#include "Platform/Scene/Engine.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Services/Screen.h"
#include "Platform/UI/CanvasScaler.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/Graphic.h"
#include "Platform/UI/LayoutRebuilder.h"
#include "Platform/UI/RectTransform.h"

namespace Platform {

PLATFORM_REGISTER_COMPONENT(Canvas) { type.Field("SortingOrder", &Canvas::MySortingOrder); }

bool Canvas::IsRootCanvas() const {
    // The walk starts at the parent, so the canvas does not find itself. A disabled canvas further
    // up still counts.
    for (SceneObject* o = GetSceneObject().Parent(); o; o = o->Parent())
        if (o->GetComponent<Canvas>()) return false;
    return true;
}

// Does not stop at the first canvas found: the last one met on the way up, the outermost, wins.
Canvas& Canvas::RootCanvas() {
    Canvas* root = this;
    for (SceneObject* o = GetSceneObject().Parent(); o; o = o->Parent())
        if (Canvas* c = o->GetComponent<Canvas>()) root = c;
    return *root;
}

// UpdateLayout sets the factor on roots only, so a nested canvas has to read its root's. The cast
// is needed because RootCanvas is not const; nothing is changed through it.
float Canvas::ScaleFactor() const { return const_cast<Canvas*>(this)->RootCanvas().MyScaleFactor; }

Rect Canvas::PixelRect() const {
    return Rect(0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
}

void Canvas::UpdateLayout() {
    if (!IsRootCanvas()) return;
    auto* rt = dynamic_cast<RectTransform*>(&GetTransform());
    float w = static_cast<float>(Screen::Width());
    float h = static_cast<float>(Screen::Height());
    const CanvasScaler* scaler = GetComponent<CanvasScaler>();
    // Stored before the rectangle is checked, so ScaleFactor is right even for a canvas without a
    // RectTransform.
    MyScaleFactor = scaler ? scaler->ScaleFactorFor(w, h) : 1.0f;
    if (!rt) return;
    rt->SetLocalScale(Vector3(MyScaleFactor, MyScaleFactor, MyScaleFactor));
    // Scale and size cancel out to the screen's pixels. With a 1080 x 1920 reference matched by
    // width, a 540 x 960 screen gives a factor of 0.5, a rectangle of 1080 x 1920 and a centre at
    // (270, 480).
    rt->SetLayout(Vector2{0, 0}, Vector2{0, 0}, Vector2{0.5f, 0.5f}, Vector2{w / MyScaleFactor, h / MyScaleFactor});
    rt->SetPosition(Vector3(w * 0.5f, h * 0.5f, 0.0f));
}

namespace {

struct Drawn {
    Graphic* graphic;
    int order;
};

// Visits an object before its children, so children draw over it. An inactive object or a disabled
// canvas cuts off its whole subtree, and graphics with no canvas above them are left out.
void Collect(SceneObject& object, Canvas* canvas, std::vector<Drawn>& out) {
    if (!object.ActiveSelf()) return;
    if (Canvas* own = object.GetComponent<Canvas>()) {
        if (!own->Enabled()) return;
        // Set by the outermost canvas only; a nested canvas's own sorting order has no effect.
        if (!canvas) canvas = own;
    }
    if (canvas) {
        for (Graphic* g : object.GetComponents<Graphic>())
            if (g->Enabled()) out.push_back({g, canvas->SortingOrder()});
    }
    for (SceneObject* child : object.Children()) Collect(*child, canvas, out);
}

} // namespace

std::vector<Graphic*> Canvas::GraphicsInDrawOrder() {
    std::vector<Drawn> drawn;
    for (Scene* scene : SceneManager::LoadedScenes())
        for (SceneObject* root : scene->RootObjects()) Collect(*root, nullptr, drawn);
    // Must be stable, since equal orders have to keep the order of the walk: A, B and C with
    // orders 1, 0 and 1 come out as B, A, C.
    std::stable_sort(drawn.begin(), drawn.end(), [](const Drawn& a, const Drawn& b) { return a.order < b.order; });
    std::vector<Graphic*> out;
    out.reserve(drawn.size());
    for (const Drawn& d : drawn) out.push_back(d.graphic);
    return out;
}

namespace {

// Every live canvas, in creation order.
std::vector<Ref<Canvas>>& Canvases() {
    static std::vector<Ref<Canvas>> canvases;
    return canvases;
}

} // namespace

void Canvas::UpdateAllLayouts() {
    // By index, not over a copy: a layout makes and removes no canvas, and
    // the input phase of every frame comes here.
    const std::vector<Ref<Canvas>>& all = Canvases();
    for (std::size_t i = 0; i < all.size(); ++i)
        if (Canvas* c = all[i].Get(); c && c->Enabled() && c->IsRootCanvas()) c->UpdateLayout();
    LayoutRebuilder::ApplyAll();
}

void Canvas::ForgetAll() { Canvases().clear(); }

void Canvas::OnCreate() {
    Canvases().push_back(Ref<Canvas>(this));
    // Gives the canvas its size at once rather than at the next frame's layout.
    UpdateLayout();
}

void Canvas::OnRemove() {
    auto& all = Canvases();
    // Entries whose canvas is already gone are dropped in the same pass.
    all.erase(std::remove_if(all.begin(), all.end(), [this](const Ref<Canvas>& c) { return c.Get() == this || !c; }),
              all.end());
}

} // namespace Platform
