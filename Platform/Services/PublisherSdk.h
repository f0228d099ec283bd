#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Platform {

// The publisher's SDK: initialised once the game starts, it reports ready
// through the registered handler and then receives the level events.
// This build has no SDK service behind it: the level events are recorded
// (and appended to the event file when one is set).
class PublisherSdk {
public:
    // NextFrame: ready is reported at the start of the frame after Initialise
    // (what a program does). OnRequest: only ReportReady reports it (tests).
    enum class ReadyMode { NextFrame, OnRequest };

    enum class EventKind { LevelStarted, LevelCompleted, LevelFailed };
    struct LevelEvent {
        EventKind kind;
        int level;
        friend bool operator==(const LevelEvent&, const LevelEvent&) = default;
    };

    // The one ready handler; a later registration replaces it.
    static void SetReadyHandler(std::function<void()> handler);
    static void Initialise();
    static bool IsInitialised();
    // How many times ready has been reported.
    static int ReadyCount();

    static void LevelStarted(int level);
    static void LevelCompleted(int level);
    static void LevelFailed(int level);

    static void SetReadyMode(ReadyMode mode);
    static ReadyMode GetReadyMode();
    // Reports ready now: calls the handler (an escaping error is reported and
    // ends the handler only).
    static void ReportReady();

    static const std::vector<LevelEvent>& RecordedEvents();
    static const char* EventName(EventKind kind);

    // Appends every later level event to `path` as one JSON object per line
    // ({"event":"LevelStarted","level":3}), flushed at once. IOError when the
    // file cannot be opened. An empty path stops writing.
    static void SetEventFile(const std::string& path);

    // Tests: no handler, not initialised, nothing recorded, no event file,
    // ready mode NextFrame.
    static void ResetForTests();
};

} // namespace Platform
