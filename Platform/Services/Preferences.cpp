#include "Platform/Services/Preferences.h"

#include <fcntl.h>
#include <sys/stat.h>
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

std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

[[noreturn]] void Fail(const std::string& what, int error) { throw IOError(what + ": " + std::strerror(error)); }

// How messages name the file: its path, and where that leads when it is a link.
std::string Named(const fs::path& path, const fs::path& file) {
    std::string name = Quoted(path);
    if (file != path) name += " (a link to " + Quoted(file) + ")";
    return name;
}

// Where the data of `path` lives: the path itself, or the end of its chain of
// symbolic links. Reading, replacing and keeping copies all happen there, so a
// linked file is updated rather than replaced by a file of its own.
fs::path Resolve(const fs::path& path) {
    fs::path at = path;
    for (int links = 0;; ++links) {
        struct stat st {};
        if (::lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return at;
        if (links == 40) Fail("Too many symbolic links lead on from the preferences file " + Quoted(path), ELOOP);
        std::error_code ec;
        const fs::path target = fs::read_symlink(at, ec);
        if (ec) Fail("Cannot read the link " + Quoted(at) + " of the preferences file", ec.value());
        const fs::path next = target.is_absolute() ? target : at.parent_path() / target;
        // Its folder as it really is, for the messages; the name may be a link again.
        const fs::path folder = fs::weakly_canonical(next.parent_path(), ec);
        at = ec ? next : folder / next.filename();
    }
}

[[noreturn]] void NotRegular(const fs::path& path, const fs::path& file, mode_t mode) {
    const char* kind = S_ISDIR(mode) ? "a folder"
        : S_ISFIFO(mode)             ? "a FIFO"
        : S_ISSOCK(mode)             ? "a socket"
        : S_ISCHR(mode)              ? "a character device"
        : S_ISBLK(mode)              ? "a block device"
                                     : "of an unknown kind";
    throw IOError("The preferences file " + Named(path, file) + " is " + kind + ", not a regular file");
}

bool IsUtf8(const std::string& text) {
    try {
        Utf::ToUtf16(text);
        return true;
    } catch (const FormatError&) {
        return false;
    }
}

struct Contents {
    std::string bytes;
    mode_t mode = 0;
};

// The whole file; none when there is none. IOError when it cannot be read, and
// without opening it when it is not a regular file: a FIFO would wait for a
// writer, a device might never end.
std::optional<Contents> ReadAll(const fs::path& path, const fs::path& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
        Fail("Cannot inspect the preferences file " + Named(path, file), errno);
    }
    if (!S_ISREG(st.st_mode)) NotRegular(path, file, st.st_mode);
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) Fail("Cannot open the preferences file " + Named(path, file), errno);
    // It may have been swapped since the look above.
    if (::fstat(fd, &st) != 0) {
        const int error = errno;
        ::close(fd);
        Fail("Cannot inspect the preferences file " + Named(path, file), error);
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        NotRegular(path, file, st.st_mode);
    }
    Contents contents;
    contents.mode = st.st_mode & 0777;
    char buffer[8192];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int error = errno;
            ::close(fd);
            Fail("Cannot read the preferences file " + Named(path, file), error);
        }
        if (n == 0) break;
        contents.bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return contents;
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

// 0, or the error of the write that stopped.
int WriteAll(int fd, const char* data, std::size_t size) {
    std::size_t written = 0;
    while (written < size) {
        const ssize_t n = ::write(fd, data + written, size - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        written += static_cast<std::size_t>(n);
    }
    return 0;
}

// 0, or why the folder holding `file` could not be synced.
int SyncFolderOf(const fs::path& file) {
    const fs::path folder = file.parent_path();
    const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return errno;
    const int error = ::fsync(dir) == 0 ? 0 : errno;
    ::close(dir);
    return error;
}

// Puts something at the first free one of "<file>.unreadable",
// "<file>.unreadable-2", ...: `make(name)` gives 0 when it did, EEXIST to try
// the next name, else the error that stops. `failure` starts the message.
template <class Make>
fs::path AtFreeName(const fs::path& file, const std::string& failure, Make make) {
    constexpr int Limit = 1000;
    for (int n = 1;; ++n) {
        fs::path aside = file;
        aside += n == 1 ? std::string(".unreadable") : ".unreadable-" + std::to_string(n);
        const int error = make(aside);
        if (error == 0) return aside;
        if (error != EEXIST || n == Limit) Fail(failure + Quoted(aside), error);
    }
}

int MoveWithoutReplacing(const fs::path& from, const fs::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // A file system without that flag: look first.
    struct stat st {};
    if (::lstat(to.c_str(), &st) == 0) return EEXIST;
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

int CopyInto(const fs::path& to, const Contents& contents) {
    const int fd = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, contents.mode);
    if (fd < 0) return errno;
    int error = WriteAll(fd, contents.bytes.data(), contents.bytes.size());
    if (error == 0 && ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error != 0) ::unlink(to.c_str());
    return error;
}

// Temporary file beside the target, written and synced in full, then renamed
// over it; on any failure the temporary file goes and the target is untouched.
// `file` is where `path` leads (Resolve).
void WriteAtomically(const fs::path& path, const fs::path& file, const std::string& text, const Store& store) {
    const std::string name = Named(path, file);
    const fs::path folder = file.parent_path();
    if (!folder.empty()) {
        std::error_code ec;
        fs::create_directories(folder, ec);
        if (ec) Fail("Cannot create the folder of the preferences file " + name, ec.value());
    }
    struct stat st {};
    if (::stat(file.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) NotRegular(path, file, st.st_mode);
    fs::path temporary = file;
    temporary += ".tmp";

    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) Fail("Cannot create the temporary preferences file " + Quoted(temporary), errno);
    auto abandon = [&](const char* what, int error) {
        if (fd >= 0) ::close(fd);
        ::unlink(temporary.c_str());
        Fail(what + name, error);
    };

    std::size_t limit = text.size();
    if (store.fault == Preferences::FlushFault::WriteAfterBytes) limit = std::min(limit, store.faultBytes);
    if (const int error = WriteAll(fd, text.data(), limit)) abandon("Cannot write the preferences file ", error);
    if (limit < text.size()) abandon("Cannot write the preferences file ", ENOSPC);
    if (::fsync(fd) != 0) abandon("Cannot sync the preferences file ", errno);
    const int closed = ::close(fd);
    fd = -1;
    if (closed != 0) abandon("Cannot close the preferences file ", errno);
    if (store.fault == Preferences::FlushFault::BeforeRename) abandon("Cannot replace the preferences file ", EIO);
    if (::rename(temporary.c_str(), file.c_str()) != 0) abandon("Cannot replace the preferences file ", errno);

    // Make the rename itself durable.
    if (const int error = SyncFolderOf(file)) Fail("Cannot sync the folder of the preferences file " + name, error);
}

} // namespace

std::string Preferences::GetString(const std::string& key, const std::string& defaultValue) {
    const auto& values = State().values;
    auto it = values.find(key);
    return it == values.end() ? defaultValue : it->second;
}

bool Preferences::HasKey(const std::string& key) { return State().values.count(key) != 0; }

void Preferences::SetString(const std::string& key, const std::string& value) {
    // Checked here, since the file could not hold it later.
    if (!IsUtf8(key)) throw ArgumentError("Preferences key is not valid UTF-8");
    if (!IsUtf8(value)) throw ArgumentError("Preferences value of key \"" + key + "\" is not valid UTF-8");
    State().values[key] = value;
}

void Preferences::Flush() {
    Store& store = State();
    if (!store.file) return;
    WriteAtomically(*store.file, Resolve(*store.file), Encode(store.values), store);
}

void Preferences::UseFile(const std::filesystem::path& path) {
    Store& store = State();
    const fs::path file = Resolve(path);
    std::map<std::string, std::string> values;
    if (const auto contents = ReadAll(path, file)) {
        if (auto decoded = Decode(contents->bytes)) {
            values = std::move(*decoded);
        } else {
            // Kept for the player rather than overwritten by the next flush.
            const fs::path aside = AtFreeName(file,
                                              "The preferences file " + Named(path, file) +
                                                  " is not a preferences file and cannot be moved aside to ",
                                              [&](const fs::path& to) { return MoveWithoutReplacing(file, to); });
            SyncFolderOf(file); // the move is done; a failed sync only makes it less durable
            // The player's progress restarts here, so say where the old file went.
            std::cerr << "preferences: " << Named(path, file) << " is not a preferences file; kept as " << Quoted(aside)
                      << ", starting without stored values\n";
        }
    }
    store.values = std::move(values);
    store.file = path;
}

void Preferences::UseMemory() { State().file.reset(); }

std::optional<std::filesystem::path> Preferences::KeepCopy() {
    const Store& store = State();
    if (!store.file) return std::nullopt;
    const fs::path& path = *store.file;
    const fs::path file = Resolve(path);
    const auto contents = ReadAll(path, file);
    if (!contents) return std::nullopt;
    fs::path copy = AtFreeName(file, "Cannot keep a copy of the preferences file " + Named(path, file) + " as ",
                               [&](const fs::path& to) { return CopyInto(to, *contents); });
    SyncFolderOf(copy); // the copy itself is synced; this only makes its name more durable
    return copy;
}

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
    if (!file) return;
    try {
        UseFile(*file);
    } catch (const IOError& e) {
        // The game still starts; what the file holds is not touched.
        std::cerr << "preferences: " << e.what()
                  << ". It is left as it is; this run keeps its settings in memory and saves nothing.\n";
    }
}

void Preferences::InjectFlushFaultForTests(FlushFault fault, std::size_t bytes) {
    State().fault = fault;
    State().faultBytes = bytes;
}

} // namespace Platform
