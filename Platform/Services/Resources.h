#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Services/ResourceKinds.h"

namespace Platform {

// What the game loads by path from the resource root, Assets/Resources/.
// Paths use "/" and name no extension: "Languages", "Shop/Shop", "Sounds".
// A path that would leave the root is an ArgumentError; a missing resource
// reads as none.
class Resources {
public:
    static std::filesystem::path Root();

    // ArgumentError for an absolute path, a ".." part, a backslash or a drive.
    static void CheckPath(std::string_view path);

    // The file of a resource: the one of `extensions` that exists, or with
    // none given, the path itself or the one file of that stem. IOError naming
    // every file when more than one answers.
    static std::optional<std::filesystem::path> FindFile(const std::string& path,
                                                         std::initializer_list<std::string_view> extensions = {});

    // A text resource (.txt, .json, .xml, .csv, .bytes); a UTF-8 byte-order mark is dropped.
    // IOError naming the file when it is there but its read fails.
    static std::optional<std::string> LoadText(const std::string& path);
    // The same, with the file it came from, for messages about its contents.
    struct TextFile {
        std::filesystem::path file;
        std::string text;
    };
    static std::optional<TextFile> LoadTextFile(const std::string& path);
    static std::optional<std::vector<std::uint8_t>> LoadBytes(const std::string& path);

    // The files directly in a folder, as paths from the root with their
    // extensions ("Sounds/Click.wav"), sorted by name; empty when missing.
    static std::vector<std::string> ListFiles(const std::string& folder);

    // A resource of a registered kind (see ResourceKinds).
    template <class T>
    static std::shared_ptr<T> Load(const std::string& path) {
        return ResourceKinds::Load<T>(path);
    }

    // Every resource of kind T in a folder, in ListFiles order; files the
    // kind's loader does not take are skipped.
    template <class T>
    static std::vector<std::shared_ptr<T>> LoadAll(const std::string& folder) {
        std::vector<std::shared_ptr<T>> all;
        std::string previous;
        for (const std::string& file : ListFiles(folder)) {
            std::string stem = WithoutExtension(file);
            if (stem == previous) continue;
            previous = stem;
            if (auto loaded = Load<T>(stem)) all.push_back(std::move(loaded));
        }
        return all;
    }

    // A folder holding Scenes/, as every Assets folder does.
    static bool IsAssetsFolder(const std::filesystem::path& folder);
    // The Assets folder of a program: the option when given (it must be one),
    // else the first of the candidates that is one. ArgumentError naming the
    // places looked in when there is none.
    static std::filesystem::path LocateAssets(const std::optional<std::filesystem::path>& option,
                                              const std::vector<std::filesystem::path>& candidates);

    static std::string WithoutExtension(const std::string& path);
};

} // namespace Platform
