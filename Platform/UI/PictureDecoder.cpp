/*
 * Holds the one installed picture decoder for the whole program; installing another replaces it,
 * and installing null makes Current throw again.
 */
#include "Platform/UI/PictureDecoder.h"

#include "Platform/Core/Errors.h"

namespace Platform {

namespace {
std::shared_ptr<PictureDecoder>& Slot() {
    // Built at the first call, so it is ready however early Install runs.
    static std::shared_ptr<PictureDecoder> decoder;
    return decoder;
}
} // namespace

PictureDecoder& PictureDecoder::Current() {
    if (!Slot()) throw Error("No picture decoder is installed: pictures can be read once a backend has started.");
    return *Slot();
}

void PictureDecoder::Install(std::shared_ptr<PictureDecoder> decoder) { Slot() = std::move(decoder); }

} // namespace Platform
