#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Core/Math.h"
#include "Platform/Input/Input.h"

namespace Platform {

// Touches recorded for a run, played back into the input queue by the real
// clock. One touch event a line: "TIME FINGER PHASE X Y", where TIME is
// seconds since the start, FINGER a finger id from 0 to 9, PHASE one of
// Began, Moved, Ended, Canceled, and X, Y screen pixels (bottom-left
// origin). Times never go back. Blank lines and lines starting with "#" are
// skipped. With the frames stepped at a fixed delta the same script gives
// the same run.
class TouchScript {
public:
    struct Entry {
        double time = 0;
        int finger = 0;
        TouchPhase phase = TouchPhase::Began;
        Vector2 position;
    };

    static constexpr int MaxFinger = 9;

    // IOError when the file cannot be read; FormatError naming the file and
    // the line for a line that is not a touch.
    static TouchScript Load(const std::string& file);
    // `source` names the text in errors.
    static TouchScript Parse(std::string_view text, const std::string& source);

    const std::vector<Entry>& Entries() const { return MyEntries; }
    // Queues, in order, every entry not queued yet whose time is before `until`.
    void QueueUntil(double until);
    bool Finished() const { return MyNext >= MyEntries.size(); }

private:
    std::vector<Entry> MyEntries;
    std::size_t MyNext = 0;
};

} // namespace Platform
