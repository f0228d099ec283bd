#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <variant>
#include <vector>

#include "Platform/Core/Math.h"
#include "Platform/Scene/Handle.h"
#include "Platform/Scene/HookHandle.h"
#include "Platform/Scene/Ref.h"
#include "Platform/Tween/Ease.h"
#include "Platform/Tween/Tween.h"

namespace Platform {
class Transform;
}

namespace Platform::TweenDetail {

// What a tween drives.
enum class Access : std::uint8_t { None, Float, Vector2, Vector3, Color, Alpha, Transform };

// Transform properties; Axis picks x or y alone where it applies.
enum class TransformProp : std::uint8_t { LocalPosition, Position, LocalScale, LocalRotation, Rotation };
enum class Axis : std::uint8_t { All, X, Y };

// How start and end are blended.
enum class Blend : std::uint8_t { Lerp, Slerp, Euler, Jump };

enum class Kind : std::uint8_t { Value, Sequence, Timer };
enum class State : std::uint8_t { Free, Live, Dead };

struct Vec4 {
    float v[4] = {0, 0, 0, 0};
};

template <class T>
struct Accessor {
    std::function<T()> get;
    std::function<void(T)> set;
};

// One entry of a sequence: a nested tween (core != 0) or a callback.
struct Child {
    double at = 0;
    std::uint32_t core = 0;
    std::function<void()> callback;
};

struct Core {
    std::uint32_t generation = 1;
    State state = State::Free;
    Kind kind = Kind::Value;
    Access access = Access::None;
    Blend blend = Blend::Lerp;
    TransformProp prop = TransformProp::LocalPosition;
    Axis axis = Axis::All;
    Ease ease = DefaultEase;
    std::uint8_t dims = 0;

    bool playing = true;
    bool started = false;
    bool complete = false;
    bool completing = false; // a Complete is running: the current run is the last
    bool autoKill = true;
    bool relative = false;
    bool realTime = false;
    bool inAdvance = false;
    bool deferredComplete = false;
    bool deferredRewind = false;
    bool deferredKill = false;
    bool lookAt = false; // the end rotation faces `given` from where the tween starts

    std::uint32_t parent = 0; // the sequence that owns it, 0 at top level
    float delay = 0;
    double duration = 0; // a sequence's timeline sums many steps, so it is kept in double
    int loops = 1;
    long long completedLoops = 0;
    double position = 0; // seconds consumed, delay included
    double cursor = -1; // sequences: local time processed in this run; -1 before the run starts

    Vec4 start;
    Vec4 end;

    std::variant<std::monostate, Accessor<float>, Accessor<Vector2>, Accessor<Vector3>, Accessor<Color>> value;

    std::function<void()> onUpdate;
    std::function<void()> onComplete;
    std::function<void()> onStepComplete;

    Handle target; // what Kill and IsTweening find it by
    Ref<::Platform::Transform> transform; // what a transform tween drives, whatever its target
    Vec4 given; // end (or offset) as asked
    Vector3 lookUp = Vector3::up();
    float jumpHeight = 0;
    int jumpCount = 1;
    std::vector<Child> children;
    std::uint32_t targetNext = 0; // other cores of the same target
    std::uint32_t targetPrev = 0;
    std::uint32_t mark = 0;
};

// The pool behind every tween handle. Cores live in fixed blocks, so a
// pointer to one stays valid while callbacks create more; a killed core is
// recycled only when no update or control call is running.
class TweenPool {
public:
    static TweenPool& Instance();

    // Engine start-up and shut-down.
    void Start();
    void Stop();
    // A fresh live top-level core.
    std::uint32_t Create(Kind kind);
    Core* Find(TweenId id); // live cores only
    Core& At(std::uint32_t index) { return MyBlocks[index >> BlockBits][index & BlockMask]; }
    TweenId IdOf(std::uint32_t index) { return {index, At(index).generation}; }

    void Update(float scaledDelta, float realDelta);

    void Play(std::uint32_t index);
    void Pause(std::uint32_t index);
    void Rewind(std::uint32_t index);
    void Complete(std::uint32_t index);
    void Kill(std::uint32_t index, bool complete);

    void Append(std::uint32_t sequence, double at, std::uint32_t tween);
    void AppendCallback(std::uint32_t sequence, double at, std::function<void()> callback);
    double FullLength(std::uint32_t index); // delay plus every run

    void SetTarget(std::uint32_t index, Handle target);
    int KillTarget(Handle target, bool complete);
    bool IsTweening(Handle target);
    void TargetRemoved(Handle target);
    int KillAll(bool complete);
    std::size_t ActiveCount();
    void Reset();

    std::uint32_t Root(std::uint32_t index);

private:
    static constexpr std::uint32_t BlockBits = 10;
    static constexpr std::uint32_t BlockSize = 1u << BlockBits;
    static constexpr std::uint32_t BlockMask = BlockSize - 1;
    static constexpr int MaxRunsPerAdvance = 64;

    struct Entry {
        std::uint32_t index;
        std::uint32_t generation;
    };
    // The cores of one target, linked through Core::targetNext/targetPrev.
    struct TargetList {
        std::uint32_t generation = 0;
        std::uint32_t head = 0;
    };

    // Keeps cores from being recycled while user code may hold on to them.
    class Busy {
    public:
        explicit Busy(TweenPool& pool) : MyPool(pool) { ++MyPool.MyDepth; }
        ~Busy() {
            if (--MyPool.MyDepth == 0) MyPool.Sweep();
        }
        Busy(const Busy&) = delete;
        Busy& operator=(const Busy&) = delete;

    private:
        TweenPool& MyPool;
    };

    bool Alive(std::uint32_t index, std::uint32_t generation) { return At(index).generation == generation; }
    // Moves the core to `target` seconds of its own time; false when it was killed meanwhile.
    bool Advance(std::uint32_t index, double target);
    bool ApplyAt(std::uint32_t index, double local);
    bool ApplySequence(std::uint32_t index, double local);
    bool Start(std::uint32_t index);
    bool Restart(std::uint32_t index);
    bool ResetChildren(std::uint32_t index);
    // False when the call is not to run now: ignored, or noted for RunDeferred.
    bool RunsNow(std::uint32_t index, std::initializer_list<bool Core::*> requests);
    void RunDeferred(std::uint32_t index);
    static void Insert(Core& sequence, Child child, double end);
    void DoRewind(std::uint32_t index);
    void DoComplete(std::uint32_t index);
    void KillCore(std::uint32_t index);
    void KillRootOf(std::uint32_t index);
    void Sweep();
    void Free(std::uint32_t index);

    // Through the getter or setter; what escapes them kills the tween.
    bool Read(std::uint32_t index, Vec4& out);
    bool Write(std::uint32_t index, const Vec4& value);
    template <class Body>
    bool Guarded(std::uint32_t index, const char* what, Body&& body);
    bool TargetAlive(const Core& c);
    TargetList* ListOf(Handle target);
    void Link(std::uint32_t index);
    void Unlink(std::uint32_t index);
    void Compact();

    // Runs user code, reporting what escapes it.
    void Call(std::function<void()>& slot, const char* what);

    std::vector<std::unique_ptr<Core[]>> MyBlocks;
    std::uint32_t MyCapacity = 0;
    std::vector<std::uint32_t> MyFree;
    std::vector<std::uint32_t> MyDead;
    std::vector<Entry> MyActive;
    std::vector<TargetList> MyTargets;
    std::vector<TweenId> MyGathered;
    std::uint32_t MyMark = 0;
    std::size_t MyStale = 0; // entries of MyActive that no longer name a live top-level tween
    int MyDepth = 0;
    bool MyUpdating = false;
    HookHandle MyUpdateHook;
    HookHandle MyRemovalHook;
};

} // namespace Platform::TweenDetail
