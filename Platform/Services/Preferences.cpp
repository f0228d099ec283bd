#include "Platform/Services/Preferences.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <map>
#include <optional>
#include <system_error>

#include <nlohmann/json.hpp>

#include "Platform/Core/Errors.h"
#include "Platform/Core/Utf.h"

namespace Platform {

namespace {

namespace fs = std::filesystem;

struct Store {
    std::map<std::string, std::string> values;
    std::optional<fs::path> file; // none: memory mode
    Preferences::FlushFault fault = Preferences::FlushFault::None;
    std::size_t faultBytes = 0;
};

Store& State() {
    static Store store;
    return store;
}

[[noreturn]] void Fail(const std::string& what, const fs::path& path, int error) {
    throw IOError(what + " '" + path.string() + "': " + std::strerror(error));
}

bool IsUtf8(const std::string& text) {
    try {
        Utf::ToUtf16(text);
        return true;
    } catch (const FormatError&) {
        return false;
    }
}

// The whole file, or IOError when it cannot be read.
std::string ReadAll(const fs::path& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) Fail("Cannot open the preferences file", path, errno);
    std::string text;
    char buffer[8192];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            int error = errno;
            ::close(fd);
            Fail("Cannot read the preferences file", path, error);
        }
        if (n == 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return text;
}

std::optional<std::map<std::string, std::string>> Decode(const std::string& text) {
    nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) return std::nullopt;
    std::map<std::string, std::string> values;
    for (const auto& [key, value] : document.items()) {
        if (!value.is_string()) return std::nullopt;
        values[key] = value.get<std::string>();
    }
    return values;
}

std::string Encode(const std::map<std::string, std::string>& values) {
    nlohmann::json document = nlohmann::json::object();
    for (const auto& [key, value] : values) document[key] = value;
    return document.dump(2) + "\n";
}

// Temporary file beside the target, written and synced in full, then renamed
// over it; on any failure the temporary file goes and the target is untouched.
void WriteAtomically(const fs::path& path, const std::string& text, const Store& store) {
    const fs::path folder = path.parent_path();
    if (!folder.empty()) {
        std::error_code ec;
        fs::create_directories(folder, ec);
        if (ec) Fail("Cannot create the folder of the preferences file", path, ec.value());
    }
    fs::path temporary = path;
    temporary += ".tmp";

    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) Fail("Cannot create the temporary preferences file", temporary, errno);
    auto abandon = [&](const char* what, int error) {
        if (fd >= 0) ::close(fd);
        ::unlink(temporary.c_str());
        Fail(what, path, error);
    };

    std::size_t limit = text.size();
    if (store.fault == Preferences::FlushFault::WriteAfterBytes) limit = std::min(limit, store.faultBytes);
    std::size_t written = 0;
    while (written < limit) {
        ssize_t n = ::write(fd, text.data() + written, limit - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            abandon("Cannot write the preferences file", errno);
        }
        written += static_cast<std::size_t>(n);
    }
    if (written < text.size()) abandon("Cannot write the preferences file", ENOSPC);
    if (::fsync(fd) != 0) abandon("Cannot sync the preferences file", errno);
    int closed = ::close(fd);
    fd = -1;
    if (closed != 0) abandon("Cannot close the preferences file", errno);
    if (store.fault == Preferences::FlushFault::BeforeRename) abandon("Cannot replace the preferences file", EIO);
    if (::rename(temporary.c_str(), path.c_str()) != 0) abandon("Cannot replace the preferences file", errno);

    // Make the rename itself durable.
    int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) Fail("Cannot open the folder of the preferences file", path, errno);
    int synced = ::fsync(dir);
    int error = errno;
    ::close(dir);
    if (synced != 0) Fail("Cannot sync the folder of the preferences file", path, error);
}

} // namespace

std::string Preferences::GetString(const std::string& key, const std::string& defaultValue) {
    const auto& values = State().values;
    auto it = values.find(key);
    return it == values.end() ? defaultValue : it->second;
}

void Preferences::SetString(const std::string& key, const std::string& value) {
    // Checked here, since the file could not hold it later.
    if (!IsUtf8(key)) throw ArgumentError("Preferences key is not valid UTF-8");
    if (!IsUtf8(value)) throw ArgumentError("Preferences value of key \"" + key + "\" is not valid UTF-8");
    State().values[key] = value;
}

void Preferences::Flush() {
    Store& store = State();
    if (!store.file) return;
    WriteAtomically(*store.file, Encode(store.values), store);
}

void Preferences::UseFile(const std::filesystem::path& path) {
    Store& store = State();
    std::error_code ec;
    const auto status = fs::status(path, ec);
    if (ec && status.type() != fs::file_type::not_found) Fail("Cannot inspect the preferences file", path, ec.value());
    std::map<std::string, std::string> values;
    if (fs::exists(status)) {
        auto decoded = Decode(ReadAll(path));
        if (decoded) {
            values = std::move(*decoded);
        } else {
            // Kept for the player rather than overwritten by the next flush.
            fs::path aside = path;
            aside += ".unreadable";
            if (::rename(path.c_str(), aside.c_str()) != 0)
                Fail("Cannot move the unreadable preferences file aside to '" + aside.string() + "'", path, errno);
            // The player's progress restarts here, so say where the old file went.
            std::cerr << "preferences: '" << path.string() << "' is not a preferences file; kept as '"
                      << aside.string() << "', starting without stored values\n";
        }
    }
    store.values = std::move(values);
    store.file = path;
}

void Preferences::UseMemory() { State().file.reset(); }

std::filesystem::path Preferences::DefaultPath() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    fs::path base;
    // A relative XDG_DATA_HOME is invalid and ignored.
    if (dataHome != nullptr && dataHome[0] == '/') {
        base = dataHome;
    } else {
        const char* home = std::getenv("HOME");
        if (home == nullptr || home[0] == '\0')
            throw IOError("Cannot find the preferences folder: neither XDG_DATA_HOME nor HOME is set");
        base = fs::path(home) / ".local" / "share";
    }
    return base / "stickman-swipe" / "preferences";
}

void Preferences::ResetForTests() { State() = Store{}; }

void Preferences::Start(const std::optional<std::filesystem::path>& file) {
    ResetForTests();
    if (file) UseFile(*file);
}

void Preferences::InjectFlushFaultForTests(FlushFault fault, std::size_t bytes) {
    State().fault = fault;
    State().faultBytes = bytes;
}

} // namespace Platform
