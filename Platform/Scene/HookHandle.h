#pragma once

#include <cstdint>
#include <utility>

namespace Platform {

// Owns one hook added to the engine (a phase, removal or reset hook): the
// hook is removed when the handle is dropped or reset.
class [[nodiscard]] HookHandle {
public:
    HookHandle() = default;
    explicit HookHandle(std::uint64_t id) : MyId(id) {}
    HookHandle(HookHandle&& other) noexcept : MyId(std::exchange(other.MyId, 0)) {}
    HookHandle& operator=(HookHandle&& other) noexcept {
        if (this != &other) {
            Reset();
            MyId = std::exchange(other.MyId, 0);
        }
        return *this;
    }
    HookHandle(const HookHandle&) = delete;
    HookHandle& operator=(const HookHandle&) = delete;
    ~HookHandle() { Reset(); }

    void Reset();
    bool IsSet() const { return MyId != 0; }

private:
    std::uint64_t MyId = 0;
};

} // namespace Platform
