/*
 * Turns resource paths into files under the Resources folder and reads them as text or bytes.
 * CheckPath first refuses paths written to leave that folder, then FindFile looks for the one file
 * that answers the name, and the load methods read it whole. A missing file gives none, while a
 * bad path or an ambiguous name throws. LocateAssets picks the Assets folder itself and does not
 * depend on the rest.
 */
#include "Platform/Services/Resources.h"

#include <algorithm>
#include <system_error>

#include "Platform/Core/Errors.h"
#include "Platform/Core/WholeFile.h"
#include "Platform/Scene/SceneManager.h"

namespace fs = std::filesystem;

namespace Platform {

fs::path Resources::Root() { return fs::path(SceneManager::AssetsRoot()) / "Resources"; }

void Resources::CheckPath(std::string_view path) {
    auto refuse = [&](const char* why) {
        throw ArgumentError("The resource path '" + std::string(path) + "' " + why + ".");
    };
    if (!path.empty() && path.front() == '/') refuse("is absolute");
    if (path.find('\\') != std::string_view::npos) refuse("holds a backslash");
    if (path.find(':') != std::string_view::npos) refuse("names a drive or a scheme");
    if (path.find('\0') != std::string_view::npos) refuse("holds a null character");
    std::size_t start = 0;
    // Checks each part between slashes: "a/../b" gives "a" and then "..", which is refused, while
    // "a..b" is one part and passes. The min turns a failed find into the end of the path, after
    // which start lies past the size and the loop ends.
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        if (path.substr(start, end - start) == "..") refuse("leaves the resource folder");
        start = end + 1;
    }
}

namespace {

// The error_code overload makes a missing or inaccessible path answer false instead of throwing.
bool IsFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

// A name that two files answer is a mistake in the data, not a choice to make quietly.
void CheckOneFile(const std::string& path, const std::vector<fs::path>& files) {
    if (files.size() < 2) return;
    std::string names;
    for (std::size_t i = 0; i < files.size(); ++i) {
        // Three files read as 'a', 'b' and 'c'.
        if (i > 0) names += i + 1 == files.size() ? " and " : ", ";
        names += "'" + files[i].string() + "'";
    }
    throw IOError("The resource \"" + path + "\" is answered by more than one file: " + names + "; keep one.");
}

} // namespace

std::optional<fs::path> Resources::FindFile(const std::string& path,
                                            std::initializer_list<std::string_view> extensions) {
    CheckPath(path);
    // An empty path passes CheckPath but would name the root folder itself, not a file.
    if (path.empty()) return std::nullopt;
    const fs::path base = Root() / path;
    std::vector<fs::path> matches;
    if (extensions.size() > 0) {
        // Goes on after a match, so that Coin.txt beside Coin.json is reported as ambiguous
        // instead of the first extension winning.
        for (std::string_view ext : extensions) {
            fs::path candidate = base;
            // Appends to the name instead of replacing an extension, so "v1.2" with ".txt" becomes
            // "v1.2.txt".
            candidate += std::string(ext);
            if (IsFile(candidate)) matches.push_back(candidate);
        }
    } else {
        // An exact file name wins outright; only without one is the folder searched for a file
        // whose name minus its last extension matches. A folder that cannot be opened yields no
        // matches.
        if (IsFile(base)) return base;
        const std::string stem = base.filename().string();
        std::error_code ec;
        for (fs::directory_iterator it(base.parent_path(), ec), end; !ec && it != end; it.increment(ec))
            if (it->is_regular_file(ec) && it->path().stem().string() == stem) matches.push_back(it->path());
        // Directory order is unspecified; sorting keeps the names in the error message in a stable
        // order.
        std::sort(matches.begin(), matches.end());
    }
    CheckOneFile(path, matches);
    if (matches.empty()) return std::nullopt;
    return matches.front();
}

std::optional<Resources::TextFile> Resources::LoadTextFile(const std::string& path) {
    const auto file = FindFile(path, {".txt", ".json", ".xml", ".csv", ".bytes"});
    if (!file) return std::nullopt;
    std::optional<std::string> text = WholeFile::Read(*file);
    if (!text) return std::nullopt;
    // Removes a UTF-8 byte order mark so callers see the text alone. A text shorter than three
    // bytes compares unequal and is left as it is.
    if (text->compare(0, 3, "\xEF\xBB\xBF") == 0) text->erase(0, 3);
    return TextFile{*file, std::move(*text)};
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
    auto loaded = LoadTextFile(path);
    if (!loaded) return std::nullopt;
    return std::move(loaded->text);
}

std::optional<std::vector<std::uint8_t>> Resources::LoadBytes(const std::string& path) {
    // With no extension list, any extension is accepted, and the bytes are returned unaltered, a
    // leading byte order mark included.
    const auto file = FindFile(path);
    if (!file) return std::nullopt;
    std::optional<std::string> data = WholeFile::Read(*file);
    if (!data) return std::nullopt;
    return std::vector<std::uint8_t>(data->begin(), data->end());
}

// Lists one folder without descending into subfolders, leaving out dot files and .meta files. The
// names keep their extension, so each can go straight to LoadBytes as an exact match. A folder
// that cannot be opened gives an empty list.
std::vector<std::string> Resources::ListFiles(const std::string& folder) {
    CheckPath(folder);
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(Root() / folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!it->is_regular_file(ec) || name.empty() || name.front() == '.' || it->path().extension() == ".meta")
            continue;
        names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    std::string prefix = folder;
    while (!prefix.empty() && prefix.back() == '/') prefix.pop_back();
    // Both "Shop" and "Shop/" give "Shop/Coin.png"; an empty folder name gives plain "Coin.png".
    if (!prefix.empty()) prefix += '/';
    for (std::string& name : names) name = prefix + name;
    return names;
}

bool Resources::IsAssetsFolder(const fs::path& folder) {
    std::error_code ec;
    return fs::is_directory(folder / "Scenes", ec);
}

fs::path Resources::LocateAssets(const std::optional<fs::path>& option, const std::vector<fs::path>& candidates) {
    // An explicit option is final: if it does not fit, the candidates are not tried. Without one,
    // the first fitting candidate wins, so their order matters.
    if (option) {
        if (IsAssetsFolder(*option)) return *option;
        throw ArgumentError("The Assets folder \"" + option->string() + "\" has no Scenes folder.");
    }
    for (const fs::path& candidate : candidates)
        if (IsAssetsFolder(candidate)) return candidate;
    std::string searched;
    for (const fs::path& candidate : candidates) {
        if (!searched.empty()) searched.append(", ");
        searched.append("\"").append(candidate.string()).append("\"");
    }
    if (searched.empty()) searched = "no place";
    throw ArgumentError("No Assets folder with a Scenes folder was found (looked in " + searched + ").");
}

std::string Resources::WithoutExtension(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::size_t dot = path.rfind('.');
    // "Shop/Coin.png" becomes "Shop/Coin", while "v1.2/Coin" and "Shop/.hidden" stay whole.
    // Without a slash, npos + 1 wraps to 0, so the last test also keeps a bare ".hidden".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash) || dot == slash + 1) return path;
    return path.substr(0, dot);
}

} // namespace Platform
