/*
 * Keeps the metrics of the one display in a single process-wide record that the getters read
 * directly. Setters that take a size or a dpi check it before they write, so a rejected value
 * throws and leaves the record as it was.
 */
#include "Platform/Services/Screen.h"

#include <cmath>
#include <string>

#include "Platform/Core/Errors.h"

namespace Platform {

namespace {

// Built on first use, so code that runs during static initialization can already call it.
ScreenMetrics& Current() {
    static ScreenMetrics metrics;
    return metrics;
}

void CheckSize(int width, int height) {
    if (width < 0 || height < 0)
        throw ArgumentError("Screen size must not be negative: " + std::to_string(width) + " x " +
                            std::to_string(height));
}

void CheckDpi(float dpi) {
    // The test is negated so that NaN, which fails the comparison, is refused along with negative
    // values; 0 passes.
    if (!(dpi >= 0.0f) || std::isinf(dpi)) throw ArgumentError("Screen dpi must be a number of 0 or more");
}

} // namespace

int Screen::Width() { return Current().width; }
int Screen::Height() { return Current().height; }
float Screen::Dpi() { return Current().dpi; }
ScreenOrientation Screen::Orientation() { return Current().orientation; }
Rect Screen::SafeArea() { return Current().safeArea; }
bool Screen::IsMobilePlatform() { return Current().isMobile; }
const ScreenMetrics& Screen::Metrics() { return Current(); }

void Screen::SetMetrics(const ScreenMetrics& metrics) {
    // Both checks run before the assignment, so a bad dpi cannot leave a new size behind.
    CheckSize(metrics.width, metrics.height);
    CheckDpi(metrics.dpi);
    Current() = metrics;
}

void Screen::SetResolution(int width, int height) {
    CheckSize(width, height);
    ScreenMetrics& m = Current();
    m.width = width;
    m.height = height;
    m.safeArea = Rect(0, 0, static_cast<float>(width), static_cast<float>(height));
}

void Screen::SetDpi(float dpi) {
    CheckDpi(dpi);
    Current().dpi = dpi;
}

void Screen::SetOrientation(ScreenOrientation orientation) { Current().orientation = orientation; }
void Screen::SetSafeArea(Rect safeArea) { Current().safeArea = safeArea; }
void Screen::SetMobilePlatform(bool isMobile) { Current().isMobile = isMobile; }

void Screen::ResetForTests() { Current() = ScreenMetrics{}; }

} // namespace Platform
