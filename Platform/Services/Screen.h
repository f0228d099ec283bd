#pragma once

#include "Platform/Core/Math.h"

namespace Platform {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

// What the device reports about its display. Sizes are in pixels; the safe
// area is in pixels too, with its origin at the bottom-left corner.
struct ScreenMetrics {
    int width = 1080;
    int height = 1920;
    float dpi = 420.0f; // 0 when the device does not know
    ScreenOrientation orientation = ScreenOrientation::Portrait;
    Rect safeArea{0, 0, 1080, 1920};
    bool isMobile = true;
};

// The one display of the process. Backends and tests set it; the game reads it.
class Screen {
public:
    static int Width();
    static int Height();
    static float Dpi();
    static ScreenOrientation Orientation();
    static Rect SafeArea();
    static bool IsMobilePlatform();
    static const ScreenMetrics& Metrics();

    // All at once. A negative size or dpi is an ArgumentError and changes nothing.
    static void SetMetrics(const ScreenMetrics& metrics);
    // A new size; the safe area becomes the whole new screen (set an inset one after).
    static void SetResolution(int width, int height);
    static void SetDpi(float dpi);
    static void SetOrientation(ScreenOrientation orientation);
    static void SetSafeArea(Rect safeArea);
    static void SetMobilePlatform(bool isMobile);

    // Back to a 1080 x 1920 portrait phone at 420 dpi.
    static void ResetForTests();
};

} // namespace Platform
