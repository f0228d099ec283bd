/*
 * Opens one font file at the pixel sizes asked for and measures text with the resulting faces. The
 * constructor settles the file, through fontconfig if none is named; LineHeight and LineWidth go
 * through Face, which starts SDL_ttf on first use and keeps each face it opens until the
 * destructor closes them.
 */
#include "Platform/Sdl/TtfTextMeasurer.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <fstream>
#include <memory>

#include "Platform/Core/Errors.h"

namespace Platform::Sdl {

namespace {

// Looked up once: the installed fonts do not change while the program runs.
const std::string& SystemDefaultFont() {
    // If the search throws, the static stays uninitialised and the next call searches again.
    static const std::string file = TtfTextMeasurer::FindSystemFont(TtfTextMeasurer::DefaultFamily);
    return file;
}

template <class T, void (*Free)(T*)>
struct Freer {
    void operator()(T* p) const { Free(p); }
};
using ConfigPtr = std::unique_ptr<FcConfig, Freer<FcConfig, FcConfigDestroy>>;
using PatternPtr = std::unique_ptr<FcPattern, Freer<FcPattern, FcPatternDestroy>>;

} // namespace

TtfTextMeasurer::TtfTextMeasurer(const std::string& fontFile)
    : MyFile(fontFile.empty() ? SystemDefaultFont() : fontFile) {
    // Only tests that the file opens, so a bad path fails here; whether it is a font shows in
    // Face.
    if (!std::ifstream(MyFile, std::ios::binary)) throw IOError("The font file " + MyFile + " cannot be read.");
}

TtfTextMeasurer::~TtfTextMeasurer() {
    // Faces are closed before TTF_Quit, because they need the library still running.
    for (auto& [size, face] : MyFaces) TTF_CloseFont(face);
    if (MyLibraryStarted) TTF_Quit(); // counted: the library stops with its last user
}

TTF_Font* TtfTextMeasurer::Face(int pixelSize) {
    if (pixelSize < 1) throw ArgumentError("A font size must be above 0");
    if (auto it = MyFaces.find(pixelSize); it != MyFaces.end()) return it->second;
    if (!MyLibraryStarted) {
        if (TTF_Init() != 0) throw IOError(std::string("The font library did not start: ") + TTF_GetError());
        MyLibraryStarted = true;
    }
    TTF_Font* face = TTF_OpenFont(MyFile.c_str(), pixelSize);
    if (!face) throw IOError("Cannot open the font " + MyFile + ": " + TTF_GetError());
    MyFaces.emplace(pixelSize, face);
    return face;
}

float TtfTextMeasurer::LineHeight(int pixelSize) { return static_cast<float>(TTF_FontLineSkip(Face(pixelSize))); }

float TtfTextMeasurer::LineWidth(std::string_view utf8Line, int pixelSize) {
    TTF_Font* face = Face(pixelSize);
    // SDL_ttf wants a terminated string, which a string_view does not promise.
    const std::string line(utf8Line);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(face, line.c_str(), &w, &h) != 0)
        throw FormatError(std::string("Cannot measure a text: ") + TTF_GetError());
    return static_cast<float>(w);
}

std::string TtfTextMeasurer::FindSystemFont(const std::string& family) {
    const ConfigPtr config(FcInitLoadConfigAndFonts());
    if (!config) throw IOError("fontconfig cannot read its configuration to find the font \"" + family + "\".");
    const PatternPtr pattern(FcPatternCreate());
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    // FcFontMatch expects a pattern that has been through both substitutions, the configuration's
    // and the defaults.
    FcConfigSubstitute(config.get(), pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    const PatternPtr match(FcFontMatch(config.get(), pattern.get(), &result));
    bool sameFamily = false;
    FcChar8* value = nullptr;
    // A font can carry several family names; one exact match, case included, is enough.
    for (int i = 0; match && FcPatternGetString(match.get(), FC_FAMILY, i, &value) == FcResultMatch; ++i)
        sameFamily = sameFamily || family == reinterpret_cast<const char*>(value);
    if (!sameFamily || FcPatternGetString(match.get(), FC_FILE, 0, &value) != FcResultMatch)
        throw IOError("No font of the family \"" + family + "\" is installed; install it or name a font file.");
    // The characters belong to the matched pattern, so they are copied into the result before it
    // is freed.
    return reinterpret_cast<const char*>(value);
}

} // namespace Platform::Sdl
