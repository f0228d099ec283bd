/*
 * Holds the one shared text measurer; Install replaces it, and installing null makes Current throw
 * again.
 */
#include "Platform/UI/TextMeasurer.h"

#include "Platform/Core/Errors.h"

namespace Platform {

namespace {
std::shared_ptr<TextMeasurer>& Slot() {
    static std::shared_ptr<TextMeasurer> measurer;
    return measurer;
}
} // namespace

TextMeasurer& TextMeasurer::Current() {
    if (!Slot()) throw Error("No text measurer is installed: text can be measured once a backend has started.");
    // The reference does not keep the measurer alive past a later Install.
    return *Slot();
}

void TextMeasurer::Install(std::shared_ptr<TextMeasurer> measurer) { Slot() = std::move(measurer); }

} // namespace Platform
