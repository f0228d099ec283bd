/*
 * Registers ThumbnailCreator as a platform component, publishing no fields or methods.
 */
#include "Scripts/Common/ThumbnailCreator.h"

PLATFORM_REGISTER_COMPONENT(ThumbnailCreator) {}
