/*
 * Registers the pipe's two fields and recolours it in the editor, skipping an empty colour table.
 */
#include "Scripts/Game/WarpPipe.h"

PLATFORM_REGISTER_COMPONENT(WarpPipe) {
    type.Field("PipeColor", &WarpPipe::PipeColor);
    type.Field("PipeColorList", &WarpPipe::PipeColorList);
}

void WarpPipe::OnEditorChange() {
    if (!PipeColorList.empty()) ShowItemColor(GetSceneObject(), PipeColorList, PipeColor);
}
