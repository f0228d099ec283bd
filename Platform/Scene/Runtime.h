#pragma once

// Bookkeeping of the frame loop shared by the scene classes; not for game code.

#include <cstdint>
#include <exception>
#include <functional>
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

    // Links detached trees into the scene (under `parent`, else as roots of
    // `scene`), registers their components with the loop and runs OnCreate of
    // each in tree order.
    void BringToLife(const std::vector<SceneObject*>& roots, SceneObject* parent, Scene* scene);
    // Registers one component of a live object and runs its OnCreate.
    void BringToLife(Component& component);
    static void CollectComponents(SceneObject& root, std::vector<Component*>& out);

    void QueueRemoval(SceneObject& object);
    void QueueRemoval(Component& component);
    // End of frame: OnRemove, removal hooks, references read none, memory goes.
    void ProcessRemovals();
    // The same for whole trees at once (scene replacement).
    void RemoveTrees(const std::vector<SceneObject*>& roots);
    // Live trees gone without any step: references read none, memory goes.
    void DiscardTrees(const std::vector<SceneObject*>& roots);
    // Frees detached trees (failed loads) or everything at a reset.
    static void FreeTree(SceneObject* root);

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
    static std::string KindOf(const std::exception& error);  // the class name
    static std::string Demangle(const char* name);

    void Reset();

    bool inFrame = false;
    // Game code is running (creation steps, bound handlers, guarded calls):
    // a single-mode load asked for meanwhile waits for the end of a frame,
    // so that the running code keeps its scene.
    int loadDepth = 0;
    struct CodeRunning {
        explicit CodeRunning(Runtime& r) : runtime(r) { ++runtime.loadDepth; }
        ~CodeRunning() { if (runtime.loadDepth > 0) --runtime.loadDepth; }  // a reset inside zeroes it
        CodeRunning(const CodeRunning&) = delete;
        CodeRunning& operator=(const CodeRunning&) = delete;
        Runtime& runtime;
    };

    HookList<> inputHooks, tweenHooks, drawHooks, resetHooks;
    HookList<Component&> removalHooks;
    std::function<void()> startupHook;

    std::uint64_t errorCount = 0;
    std::string lastError;

    std::size_t RunningCount() const { return MyRunning.size(); }

private:
    static bool Before(const Component* a, const Component* b);  // execution order, then creation
    void Register(Component& c);
    void Collect(SceneObject& object, std::vector<SceneObject*>& objects);
    // Children linked under dying objects since they were collected.
    void CollectLinkedChildren();
    void RemoveCollected(bool runSteps);

    std::uint64_t MyNextCreation = 1;
    std::uint64_t MyNextCall = 1;
    double MyPhysicsClock = 0.0;

    std::vector<Component*> MyPendingFirstFrame;  // registered, no first frame yet
    std::vector<Component*> MyFirstFrameBatch;    // scratch
    std::vector<Component*> MyRunning;            // had their first frame; (order, creation)
    bool MyRunningUnsorted = false;

    std::vector<Handle> MyQueuedObjects;
    std::vector<Handle> MyQueuedComponents;
    std::vector<Handle> MyRemovalObjectsScratch;
    std::vector<Handle> MyRemovalComponentsScratch;
    std::vector<SceneObject*> MyDoomedObjects;     // trees in pre-order
    std::vector<Component*> MyDoomedComponents;    // destroyed on their own
    std::vector<std::vector<SceneObject*>*> MySweepScratch;

    std::vector<DelayedCall> MyCalls;
    std::vector<std::size_t> MyDueScratch;
};

} // namespace Platform
