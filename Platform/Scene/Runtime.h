#pragma once

// Bookkeeping of the frame loop shared by the scene classes; not for game code.

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Scene/Handle.h"
#include "Platform/Scene/HookList.h"

namespace Platform {

class Component;
class SceneObject;
class Scene;
struct MethodInfo;

class Runtime {
public:
    struct DelayedCall {
        Handle target;
        const MethodInfo* method = nullptr;
        double due = 0.0;
        std::uint64_t sequence = 0;
        bool dead = false;
    };

    static Runtime& Get();

    // Links a detached tree under `parent` (else as a root of `scene`),
    // registers its components with the loop and runs OnCreate of each in
    // tree order.
    SceneObject& BringToLife(std::unique_ptr<SceneObject> root, SceneObject* parent, Scene* scene);
    // The same for the roots of a scene file, in order.
    void BringToLife(std::vector<std::unique_ptr<SceneObject>> roots, Scene& scene);
    // Registers one component of a live object and runs its OnCreate.
    void BringToLife(Component& component);
    static void CollectComponents(SceneObject& root, std::vector<Component*>& out);

    // The objects whose active-in-hierarchy flag has just changed: their
    // components leave the per-frame lists or come back, in their order.
    void ActivityChanged(const std::vector<SceneObject*>& objects);

    void QueueRemoval(SceneObject& object);
    void QueueRemoval(Component& component);
    bool IsQueuedForRemoval(const SceneObject& object) const;
    // End of frame: OnRemove, removal hooks, references read none, memory goes.
    void ProcessRemovals();
    // The same for whole trees at once (scene replacement).
    void RemoveTrees(const std::vector<SceneObject*>& roots);
    // Live trees gone without any step: references read none, memory goes.
    void DiscardTrees(const std::vector<SceneObject*>& roots);

    void Invoke(Component& target, const MethodInfo& method, float delaySeconds);
    void CancelInvoke(Handle target, const std::string* method);
    bool IsInvoking(Handle target, const std::string& method) const;

    void FirstFramePass();
    void PhysicsPass();
    void FramePass();
    void DelayedCallPass();

    void Report(const std::string& where, std::exception_ptr error);
    void Report(const Component& component, std::exception_ptr error);
    void Report(const std::string& where, const std::string& kind, const std::string& message);
    static std::string KindOf(const std::exception& error); // the class name
    static std::string Demangle(const char* name);

    void Reset();

    bool inFrame = false;
    // Game code is running (creation steps, bound handlers, guarded calls):
    // a single-mode load asked for meanwhile waits for the end of a frame,
    // so that the running code keeps its scene.
    int loadDepth = 0;
    struct CodeRunning {
        explicit CodeRunning(Runtime& r) : runtime(r) { ++runtime.loadDepth; }
        ~CodeRunning() {
            if (runtime.loadDepth > 0) --runtime.loadDepth;
        } // a reset inside zeroes it
        CodeRunning(const CodeRunning&) = delete;
        CodeRunning& operator=(const CodeRunning&) = delete;
        Runtime& runtime;
    };

    HookList<> inputHooks, tweenHooks, drawHooks, resetHooks;
    HookList<Component&> removalHooks;
    std::function<void()> startupHook;

    std::uint64_t errorCount = 0;
    std::string lastError;

private:
    // Where the loop holds a component.
    enum class Place : std::uint8_t {
        None, // no steps (a plain Transform), or not registered
        Parked, // its object is inactive in the hierarchy: in no list
        Pending, // waits for its first frame (or was switched off since; the pass parks it)
        Arriving, // had its first frame; joins the running lists before the next pass
        Running, // in its running list
    };
    // The loop's record of one object or component, kept by handle slot.
    struct Record {
        std::uint32_t generation = 0; // of the entity it belongs to; another one has no record
        Place place = Place::None;
        bool created = false;
        bool started = false;
        bool queued = false; // destroyed, removal not yet taken effect
        bool collected = false; // taken into the removal in progress
        bool removeRan = false;
        int order = 0;
        std::uint32_t arrival = 0; // index in MyArrivals while Arriving
        std::uint64_t creation = 0;
    };
    struct Entry {
        std::uint64_t creation;
        Component* component; // none: left the list, swept at the next compaction
    };
    // The running components of one execution order, by creation.
    struct Bucket {
        int order;
        std::vector<Entry> entries;
        std::size_t gaps = 0;
    };
    struct Arrival {
        int order;
        std::uint64_t creation;
        Component* component;
    };

    Record* Find(const Entity& entity);
    const Record* Find(const Entity& entity) const;
    Record& Make(const Entity& entity);

    void Register(Component& c);
    // Registers each, then runs OnCreate of each.
    void Create(const std::vector<Component*>& created);
    bool IsCollected(const Entity* entity) const;
    void Collect(SceneObject& object, std::vector<SceneObject*>& objects);
    // Children linked under dying objects since they were collected.
    void CollectLinkedChildren();
    void RemoveCollected(bool runSteps);

    // Running lists. Outside a pass, components that start running wait in
    // MyArrivals; during a pass they join at once, behind the pass's place
    // when they come before it, so a pass visits each component once.
    void StartRunning(Component& c, Record& r);
    void StopRunning(Component& c, Record& r);
    void MergeArrivals();
    void Merge(std::vector<Arrival>& arrivals);
    void CompactRunning();
    template <class Step>
    void RunPass(Step step);

    std::uint64_t MyNextCreation = 1;
    std::uint64_t MyNextCall = 1;
    double MyPhysicsClock = 0.0;

    std::vector<Record> MyRecords;
    std::vector<Component*> MyPendingFirstFrame; // see Place::Pending
    std::vector<Arrival> MyFirstFrameBatch; // scratch
    std::vector<Bucket> MyBuckets; // by execution order
    std::vector<Arrival> MyArrivals; // see Place::Arriving
    std::vector<Arrival> MyMergeScratch;
    struct PassPlace {
        bool running = false;
        std::size_t bucket = 0;
        std::size_t index = 0;
    } MyPass;

    std::vector<Handle> MyQueuedObjects;
    std::vector<Handle> MyQueuedComponents;
    std::vector<Handle> MyRemovalObjectsScratch;
    std::vector<Handle> MyRemovalComponentsScratch;
    std::vector<SceneObject*> MyDoomedObjects; // trees in pre-order
    std::vector<Component*> MyDoomedComponents; // destroyed on their own
    std::vector<SceneObject*> MyUnlinkScratch;
    std::vector<std::unique_ptr<SceneObject>> MyFreedScratch;

    std::vector<DelayedCall> MyCalls;
    std::vector<std::size_t> MyDueScratch;
};

} // namespace Platform
