#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace Platform {

// Hooks of one kind, run by (order, then the order of adding). A hook added
// or removed while the list runs takes effect when the run is over, so a run
// never sees a half-changed list and steady frames allocate nothing.
template <class... Args>
class HookList {
public:
    using Hook = std::function<void(Args...)>;

    void Add(std::uint64_t id, int order, Hook hook) {
        Entry e{order, id, std::move(hook)};
        if (MyRunning) {
            MyAdded.push_back(std::move(e));
            return;
        }
        Insert(std::move(e));
    }

    bool Remove(std::uint64_t id) {
        for (Entry& e : MyEntries) {
            if (e.id != id || !e.hook) continue;
            if (MyRunning) {
                e.hook = nullptr; // swept after the run
                MyDirty = true;
            } else {
                MyEntries.erase(
                    std::find_if(MyEntries.begin(), MyEntries.end(), [id](const Entry& x) { return x.id == id; }));
            }
            return true;
        }
        for (auto it = MyAdded.begin(); it != MyAdded.end(); ++it) {
            if (it->id != id) continue;
            MyAdded.erase(it);
            return true;
        }
        return false;
    }

    // `guard(hook)` runs one hook; it reports what the hook throws.
    template <class Guard>
    void Run(const Guard& guard, Args... args) {
        const bool outer = !MyRunning;
        MyRunning = true;
        for (std::size_t i = 0; i < MyEntries.size(); ++i)
            if (MyEntries[i].hook) guard([&] { MyEntries[i].hook(args...); });
        if (!outer) return;
        MyRunning = false;
        if (MyDirty) {
            std::erase_if(MyEntries, [](const Entry& e) { return !e.hook; });
            MyDirty = false;
        }
        if (!MyAdded.empty()) {
            for (Entry& e : MyAdded) Insert(std::move(e));
            MyAdded.clear();
        }
    }

    void Clear() {
        MyEntries.clear();
        MyAdded.clear();
        MyDirty = false;
    }
    bool Empty() const { return MyEntries.empty() && MyAdded.empty(); }

private:
    struct Entry {
        int order;
        std::uint64_t id;
        Hook hook;
    };

    void Insert(Entry e) {
        auto at = std::upper_bound(MyEntries.begin(), MyEntries.end(), e.order,
                                   [](int order, const Entry& x) { return order < x.order; });
        MyEntries.insert(at, std::move(e));
    }

    std::vector<Entry> MyEntries;
    std::vector<Entry> MyAdded;
    bool MyRunning = false;
    bool MyDirty = false;
};

} // namespace Platform
