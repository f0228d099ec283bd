#pragma once

namespace Platform {

// Applies the layout groups and content size fitters of the loaded scenes:
// objects deepest in their trees first, so that a group measures children
// whose own content is already sized; on one object the fitter sizes the
// rectangle before the group places the children in it. Canvas's layout
// pass runs it.
class LayoutRebuilder {
public:
    static void ApplyAll();
};

} // namespace Platform
