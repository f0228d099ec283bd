/*
 * Reports a ready signal to one handler and keeps a record of level events. Initialise stores the
 * current frame number and makes sure a start-of-frame hook exists; when that hook runs in a later
 * frame, each stored number becomes one ReportReady call. Level events take a separate path
 * through Record, into memory and then into the event file if one is open. The state is file-level
 * and has no lock, so calls must not overlap across threads.
 */
#include "Platform/Services/PublisherSdk.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>

#include <nlohmann/json.hpp>

#include "Platform/Core/Errors.h"
#include "Platform/Core/Time.h"
#include "Platform/Scene/Engine.h"

namespace Platform {

namespace {

// unique_ptr skips its deleter for a null pointer, so fclose gets only a file that was opened.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

std::function<void()> gReadyHandler;
bool gInitialised = false;
int gReadyCount = 0;
PublisherSdk::ReadyMode gMode = PublisherSdk::ReadyMode::NextFrame;
// Frame numbers at which Initialise ran and whose ready is still to come.
std::vector<long long> gPendingReady;
std::vector<PublisherSdk::LevelEvent> gEvents;
std::unique_ptr<std::FILE, FileCloser> gEventFile;
std::string gEventPath;
// Set by the first failed write so that later failures stay silent; SetEventFile clears it for the
// next file.
bool gEventFileFailed = false;
HookHandle gFrameHook;

// With stored frames 4, 4 and 5 in frame 5, two reports are made and 5 stays for the next frame.
void OnFrameStart() {
    if (gPendingReady.empty()) return;
    long long now = Time::FrameCount();
    // Initialise calls of earlier frames are due; those of this frame wait.
    std::vector<long long> later;
    int reports = 0;
    for (long long frame : gPendingReady) {
        if (frame != now)
            ++reports;
        else
            later.push_back(frame);
    }
    // The queue is replaced before a handler runs, so a handler may call Initialise: its entry
    // carries this frame's number and waits for a later one.
    gPendingReady = std::move(later);
    for (int i = 0; i < reports; ++i) PublisherSdk::ReportReady();
}

void EnsureFrameHook() {
    if (gFrameHook.IsSet()) return;
    gFrameHook = Engine::AddPhaseHook(Engine::Phase::Input, Engine::HookOrder::Services, [] { OnFrameStart(); });
}

void Record(PublisherSdk::EventKind kind, int level) {
    gEvents.push_back({kind, level});
    if (!gEventFile) return;
    nlohmann::json line = {{"event", PublisherSdk::EventName(kind)}, {"level", level}};
    std::string text = line.dump() + "\n";
    // The flush puts each line out at once and also brings out write errors that buffering would
    // hide from fputs.
    bool ok = std::fputs(text.c_str(), gEventFile.get()) >= 0 && std::fflush(gEventFile.get()) == 0;
    if (!ok && !gEventFileFailed) {
        gEventFileFailed = true;
        std::cerr << "PublisherSdk: cannot write the event file \"" << gEventPath << "\": " << std::strerror(errno)
                  << "\n";
    }
}

} // namespace

void PublisherSdk::SetReadyHandler(std::function<void()> handler) { gReadyHandler = std::move(handler); }

void PublisherSdk::Initialise() {
    gInitialised = true;
    if (gMode != ReadyMode::NextFrame) return;
    gPendingReady.push_back(Time::FrameCount());
    EnsureFrameHook();
}

bool PublisherSdk::IsInitialised() { return gInitialised; }

int PublisherSdk::ReadyCount() { return gReadyCount; }

void PublisherSdk::LevelStarted(int level) { Record(EventKind::LevelStarted, level); }
void PublisherSdk::LevelCompleted(int level) { Record(EventKind::LevelCompleted, level); }
void PublisherSdk::LevelFailed(int level) { Record(EventKind::LevelFailed, level); }

void PublisherSdk::SetReadyMode(ReadyMode mode) {
    gMode = mode;
    // Drops the signals still waiting, so an earlier Initialise cannot report after the switch.
    if (mode == ReadyMode::OnRequest) gPendingReady.clear();
}

PublisherSdk::ReadyMode PublisherSdk::GetReadyMode() { return gMode; }

void PublisherSdk::ReportReady() {
    // Counted before the handler is looked at, so a report with no handler registered still raises
    // ReadyCount.
    ++gReadyCount;
    if (!gReadyHandler) return;
    // A copy: the handler may register another one.
    auto handler = gReadyHandler;
    Engine::Guard("PublisherSdk ready handler", handler);
}

const std::vector<PublisherSdk::LevelEvent>& PublisherSdk::RecordedEvents() { return gEvents; }

const char* PublisherSdk::EventName(EventKind kind) {
    switch (kind) {
    case EventKind::LevelStarted: return "LevelStarted";
    case EventKind::LevelCompleted: return "LevelCompleted";
    case EventKind::LevelFailed: return "LevelFailed";
    }
    return "Unknown";
}

void PublisherSdk::SetEventFile(const std::string& path) {
    // The old file is closed before the new one is opened, so a failed open leaves no event file
    // in use.
    gEventFile.reset();
    gEventPath.clear();
    gEventFileFailed = false;
    if (path.empty()) return;
    std::FILE* f = std::fopen(path.c_str(), "ae");
    if (!f) throw IOError("cannot open the event file \"" + path + "\": " + std::strerror(errno));
    gEventFile.reset(f);
    gEventPath = path;
}

void PublisherSdk::ResetForTests() {
    gFrameHook.Reset();
    gReadyHandler = nullptr;
    gInitialised = false;
    gReadyCount = 0;
    gMode = ReadyMode::NextFrame;
    gPendingReady.clear();
    gEvents.clear();
    SetEventFile("");
}

} // namespace Platform
