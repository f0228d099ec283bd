/*
 * Checks and opens web addresses, reads the region from the locale environment and passes focus
 * and quit events to their subscribers. OpenURL collects finished browser children, validates the
 * address and records it; only in Spawn mode does it go on to the installed opener or, without
 * one, to a child process running xdg-open. The mode, the opener, the record and the child list
 * are globals without a lock, so calls from several threads must not overlap.
 */
#include "Platform/Services/Application.h"
#include "Platform/Services/Screen.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string_view>

#include "Platform/Scene/Engine.h"

extern char** environ;

namespace Platform {

namespace {

Application::UrlOpening gUrlOpening = Application::UrlOpening::Record;
Application::UrlOpener gUrlOpener;
std::vector<std::string> gOpenedUrls;
std::vector<pid_t> gChildren;

// Children of finished browser launches must not linger as zombies.
void ReapChildren() {
    // With WNOHANG, waitpid gives 0 for a child that still runs, and that one stays listed. Its
    // pid means it was collected and -1 that it cannot be waited for; both leave the list. erase
    // already yields the next element, so only the other branch advances.
    for (auto it = gChildren.begin(); it != gChildren.end();) {
        int status = 0;
        if (waitpid(*it, &status, WNOHANG) != 0)
            it = gChildren.erase(it);
        else
            ++it;
    }
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    // Only the text is lowered, so the prefix must be passed in lower case.
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

// The territory of a locale name such as "de_DE.UTF-8@euro".
std::string TerritoryOf(std::string_view locale) {
    std::size_t underscore = locale.find('_');
    if (underscore == std::string_view::npos) return "";
    std::string_view rest = locale.substr(underscore + 1);
    // "de_DE.UTF-8@euro" leaves "DE.UTF-8@euro" after the underscore and "DE" after this cut. "C"
    // has no underscore and "es_419" leaves three characters, so both give "".
    std::size_t end = rest.find_first_of(".@");
    if (end != std::string_view::npos) rest = rest.substr(0, end);
    if (rest.size() != 2) return "";
    std::string code;
    for (char c : rest) {
        if (!std::isalpha(static_cast<unsigned char>(c))) return "";
        code += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return code;
}

// Addresses are shown in reports with control characters masked, so that a
// hostile address cannot drive the terminal.
std::string Printable(std::string_view text) {
    std::string out;
    for (char c : text) {
        unsigned char u = static_cast<unsigned char>(c);
        // Bytes from 0x80 up pass unchanged, which keeps UTF-8 text readable.
        out += (u < 0x20 || u == 0x7f) ? '?' : c;
    }
    return out;
}

bool Spawn(const std::string& url) {
    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0) return false;
    // The child reads end of file instead of sharing the program's standard input.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    std::string program = "xdg-open";
    // argv needs writable char pointers, hence the local copies. The address is one array element
    // and no command line is built, so an & in a query needs no quoting.
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, "xdg-open", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp returns the error number instead of setting errno. Zero means that the child
    // was started, not that a page was shown.
    if (rc != 0) {
        std::cerr << "OpenURL: cannot start xdg-open for \"" << Printable(url) << "\": " << std::strerror(rc) << "\n";
        return false;
    }
    gChildren.push_back(pid);
    return true;
}

} // namespace

void Application::NotifyFocusChanged(bool focus) { FocusChanged.Raise(nullptr, FocusChangedEventArgs(focus)); }

void Application::NotifyQuitting() { Quitting.Raise(nullptr, EventArgs{}); }

bool Application::IsMobile() { return Screen::IsMobilePlatform(); }

std::string Application::RegionCode() {
    // The first of these that is set decides, as it does for the C library.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // An empty variable counts as unset, but a set one ends the search even without a
        // territory: LC_ALL=C with LANG=de_DE.UTF-8 gives "".
        if (value && *value) return TerritoryOf(value);
    }
    return "";
}

void Application::SetUrlOpening(UrlOpening mode) { gUrlOpening = mode; }

void Application::SetUrlOpener(UrlOpener opener) { gUrlOpener = std::move(opener); }

bool Application::IsOpenableUrl(const std::string& url) {
    std::string_view rest;
    if (StartsWithNoCase(url, "https://"))
        rest = std::string_view(url).substr(8);
    else if (StartsWithNoCase(url, "http://"))
        rest = std::string_view(url).substr(7);
    else
        return false;
    if (rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#') return false;
    for (char c : url) {
        unsigned char u = static_cast<unsigned char>(c);
        // Spaces and control characters are refused anywhere in the address; bytes above 0x7f are
        // accepted.
        if (u <= 0x20 || u == 0x7f) return false;
    }
    return true;
}

bool Application::OpenURL(const std::string& url) {
    ReapChildren();
    if (!IsOpenableUrl(url)) {
        std::cerr << "OpenURL: refused \"" << Printable(url) << "\": only http and https addresses are opened\n";
        return false;
    }
    // Recorded before the launch, so an address stays listed even when its browser could not be
    // started.
    gOpenedUrls.push_back(url);
    if (gUrlOpening == UrlOpening::Spawn) return gUrlOpener ? gUrlOpener(url) : Spawn(url);
    return true;
}

const std::vector<std::string>& Application::OpenedUrls() { return gOpenedUrls; }

void Application::ResetForTests() {
    FocusChanged.Clear();
    Quitting.Clear();
    gUrlOpening = UrlOpening::Record;
    gUrlOpener = nullptr;
    gOpenedUrls.clear();
    // Children that still run stay listed, so a later call can collect them.
    ReapChildren();
}

} // namespace Platform
