#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace Platform {

// Stored key-value preferences: one text per key, held in memory and, once a
// file is in use, written to it by Flush. The file is a small JSON object of
// texts; a flush replaces it atomically, so a crash or a failed write leaves
// the previous file whole.
class Preferences {
public:
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    // Raises ArgumentError for a key or value that is not valid UTF-8.
    static void SetString(const std::string& key, const std::string& value);
    // Writes every value to the file in use; does nothing in memory mode.
    // Raises IOError with the path and the reason; the values stay in memory.
    static void Flush();

    // Takes the values from the file (none when it is absent) and flushes to it
    // from now on. A file that is not a JSON object of texts is moved aside to
    // "<name>.unreadable" and the store starts empty; a file that cannot be read
    // at all raises IOError.
    static void UseFile(const std::filesystem::path& path);
    // Keeps the current values in memory only from now on.
    static void UseMemory();
    // $XDG_DATA_HOME/stickman-swipe/preferences, else ~/.local/share/stickman-swipe/preferences.
    static std::filesystem::path DefaultPath();

    // Engine start-up: an empty store, kept in `file` when one is given
    // (UseFile), else in memory.
    static void Start(const std::optional<std::filesystem::path>& file);

    // Memory mode, no values, no injected fault.
    static void ResetForTests();

    // Makes every following flush fail at one point, as a full disk or a crash would.
    enum class FlushFault {
        None,
        WriteAfterBytes, // the temporary file takes only `bytes` bytes
        BeforeRename,    // the temporary file is complete but never replaces the old one
    };
    static void InjectFlushFaultForTests(FlushFault fault, std::size_t bytes = 0);
};

} // namespace Platform
