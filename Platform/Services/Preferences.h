#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace Platform {

// Stored key-value preferences: one text per key, held in memory and, once a
// file is in use, written to it by Flush. The file is a small JSON object of
// texts; a flush replaces it atomically, so a crash or a failed write leaves
// the previous file whole. A file that is a symbolic link is read and replaced
// at the link's target, so the link stays.
class Preferences {
public:
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static bool HasKey(const std::string& key);
    // Raises ArgumentError for a key or value that is not valid UTF-8.
    static void SetString(const std::string& key, const std::string& value);
    // Writes every value to the file in use; does nothing in memory mode.
    // Raises IOError with the path and the reason; the values stay in memory.
    static void Flush();

    // Takes the values from the file (none when it is absent) and flushes to it
    // from now on. A file that is not a JSON object of texts is moved aside to
    // a new "<name>.unreadable" (see KeepCopy) and the store starts empty.
    // IOError, with the file left as it is and the store unchanged, when the
    // file cannot be read, is not a regular file (a FIFO, a folder, a device:
    // refused without opening, so nothing waits) or cannot be moved aside.
    static void UseFile(const std::filesystem::path& path);
    // Keeps the current values in memory only from now on.
    static void UseMemory();
    // $XDG_DATA_HOME/stickman-swipe/preferences, else ~/.local/share/stickman-swipe/preferences.
    static std::filesystem::path DefaultPath();

    // Copies the file in use, as it is now, beside it, for values it holds that
    // the game cannot use: to "<name>.unreadable", or "<name>.unreadable-2" and
    // on when that exists, never over an earlier copy. Returns the copy; none in
    // memory mode or when there is no file yet. IOError naming the file and the
    // copy when it cannot be made.
    static std::optional<std::filesystem::path> KeepCopy();

    // Engine start-up: an empty store, kept in `file` when one is given
    // (UseFile), else in memory. A file that cannot be used is left as it is:
    // the store keeps to memory and says so on standard error, once.
    static void Start(const std::optional<std::filesystem::path>& file);

    // Memory mode, no values, no injected fault.
    static void ResetForTests();

    // Makes every following flush fail at one point, as a full disk or a crash would.
    enum class FlushFault {
        None,
        WriteAfterBytes, // the temporary file takes only `bytes` bytes
        BeforeRename, // the temporary file is complete but never replaces the old one
    };
    static void InjectFlushFaultForTests(FlushFault fault, std::size_t bytes = 0);
};

} // namespace Platform
