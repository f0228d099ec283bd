#pragma once

namespace Platform {

class Component;

// Applies the layout groups and content size fitters of the loaded scenes:
// objects deepest in their trees first, so that a group measures children
// whose own content is already sized; on one object the fitter sizes the
// rectangle before the group places the children in it. Canvas's layout
// pass runs it.
class LayoutRebuilder {
public:
    // A group or fitter made (its OnCreate); it is forgotten once removed.
    static void Track(Component& component);
    // Every live one, now.
    static void ApplyAll();
    // Engine shut-down: the scenes are gone.
    static void ForgetAll();
};

} // namespace Platform
