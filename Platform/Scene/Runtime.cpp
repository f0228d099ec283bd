#include "Platform/Scene/Runtime.h"

#include <algorithm>
#include <cstdio>
#include <cxxabi.h>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "Platform/Core/Errors.h"
#include "Platform/Core/Time.h"
#include "Platform/Scene/Fields.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/Scene/SceneObject.h"

namespace Platform {

namespace {

SceneObject* ResolveObject(Handle h) { return dynamic_cast<SceneObject*>(HandleTable::Resolve(h)); }
Component* ResolveComponent(Handle h) { return dynamic_cast<Component*>(HandleTable::Resolve(h)); }

// OnRemove may add objects and components to a dying tree; they are taken
// along, but only this many rounds of steps run before the rest just goes.
constexpr int RemovalRounds = 8;

} // namespace

std::string Runtime::Demangle(const char* name) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> out(abi::__cxa_demangle(name, nullptr, nullptr, &status), std::free);
    return status == 0 && out ? std::string(out.get()) : std::string(name);
}

bool Runtime::Before(const Component* a, const Component* b) {
    if (a->MyExecutionOrder != b->MyExecutionOrder) return a->MyExecutionOrder < b->MyExecutionOrder;
    return a->MyCreationIndex < b->MyCreationIndex;
}

Runtime& Runtime::Get() {
    static Runtime* runtime = new Runtime;
    return *runtime;
}

void Runtime::Register(Component& c) {
    c.MyLive = true;
    c.MyCreationIndex = MyNextCreation++;
    c.MyExecutionOrder = c.Type().ExecutionOrder();
    // A plain Transform has no steps; leaving it out halves the passes' work.
    if (&c.Type() == &Transform::StaticType()) {
        c.MyStarted = true;
        return;
    }
    MyPendingFirstFrame.push_back(&c);
}

void Runtime::CollectComponents(SceneObject& root, std::vector<Component*>& out) {
    for (const auto& c : root.MyComponents) out.push_back(c.get());
    for (SceneObject* child : root.MyChildren) CollectComponents(*child, out);
}

void Runtime::BringToLife(const std::vector<SceneObject*>& roots, SceneObject* parent, Scene* scene) {
    for (SceneObject* root : roots) {
        if (parent) {
            parent->AdoptDetached(root);
            root->SetSceneRecursive(parent->MyScene);
        } else {
            root->MyParent = nullptr;
            scene->MyRoots.push_back(root);
            root->SetSceneRecursive(scene);
        }
    }
    std::vector<Component*> created;
    for (SceneObject* root : roots) CollectComponents(*root, created);
    for (Component* c : created) Register(*c);
    CodeRunning running(*this);
    for (Component* c : created) {
        if (c->MyCreated) continue;
        c->MyCreated = true;
        try {
            c->OnCreate();
        } catch (...) {
            Report(*c, std::current_exception());
        }
    }
}

void Runtime::BringToLife(Component& component) {
    Register(component);
    component.MyCreated = true;
    CodeRunning running(*this);
    try {
        component.OnCreate();
    } catch (...) {
        Report(component, std::current_exception());
    }
}

void Runtime::QueueRemoval(SceneObject& object) {
    if (object.MyRemovalPending) return;
    object.MyRemovalPending = true;
    MyQueuedObjects.push_back(object.GetHandle());
}

void Runtime::QueueRemoval(Component& component) {
    if (component.MyDestroyQueued) return;
    component.MyDestroyQueued = true;
    MyQueuedComponents.push_back(component.GetHandle());
}

void Runtime::Collect(SceneObject& object, std::vector<SceneObject*>& objects) {
    if (!object.MyCollected) {
        object.MyCollected = true;
        objects.push_back(&object);
        for (const auto& c : object.MyComponents) c->MyCollected = true;
    }
    for (SceneObject* child : object.MyChildren) Collect(*child, objects);
}

void Runtime::CollectLinkedChildren() {
    for (std::size_t i = 0; i < MyDoomedObjects.size(); ++i)
        for (SceneObject* child : MyDoomedObjects[i]->MyChildren)
            if (!child->MyCollected) Collect(*child, MyDoomedObjects);
}

void Runtime::ProcessRemovals() {
    for (int round = 0; round < 64 && (!MyQueuedObjects.empty() || !MyQueuedComponents.empty()); ++round) {
        MyRemovalObjectsScratch.swap(MyQueuedObjects);
        MyRemovalComponentsScratch.swap(MyQueuedComponents);
        MyQueuedObjects.clear();
        MyQueuedComponents.clear();
        MyDoomedObjects.clear();
        MyDoomedComponents.clear();

        for (Handle h : MyRemovalObjectsScratch) {
            SceneObject* o = ResolveObject(h);
            if (!o || o->MyCollected) continue;
            bool covered = false;
            for (SceneObject* p = o->MyParent; p && !covered; p = p->MyParent) covered = p->MyRemovalPending;
            if (covered) continue;  // goes with its destroyed ancestor
            Collect(*o, MyDoomedObjects);
        }
        for (Handle h : MyRemovalComponentsScratch) {
            Component* c = ResolveComponent(h);
            if (!c || c->MyCollected) continue;
            c->MyCollected = true;
            MyDoomedComponents.push_back(c);
        }
        MyRemovalObjectsScratch.clear();
        MyRemovalComponentsScratch.clear();
        RemoveCollected(true);
    }
}

void Runtime::RemoveTrees(const std::vector<SceneObject*>& roots) {
    for (SceneObject* root : roots) QueueRemoval(*root);
    ProcessRemovals();
}

void Runtime::DiscardTrees(const std::vector<SceneObject*>& roots) {
    MyDoomedObjects.clear();
    MyDoomedComponents.clear();
    for (SceneObject* root : roots) Collect(*root, MyDoomedObjects);
    RemoveCollected(false);
}

void Runtime::RemoveCollected(bool runSteps) {
    auto removeSteps = [this, runSteps](Component& c) {
        // A component destroyed on its own whose object then joins a dying
        // tree is met twice; its steps run once.
        if (!runSteps || c.MyRemoveRan) return;
        c.MyRemoveRan = true;
        try {
            c.OnRemove();
        } catch (...) {
            Report(c, std::current_exception());
        }
        removalHooks.Run(
            [this, &c](const auto& call) {
                try {
                    call();
                } catch (...) {
                    Report(c, std::current_exception());
                }
            },
            c);
    };

    // 1. OnRemove and the removal hooks. Whatever a step links under a dying
    // object (a new child, a live object moved there) goes with it, also
    // under a dying object a step moved out of its tree.
    std::size_t stepped = 0;
    bool componentsStepped = false;
    for (int round = 0; round < RemovalRounds; ++round) {
        for (; stepped < MyDoomedObjects.size(); ++stepped) {
            SceneObject* o = MyDoomedObjects[stepped];
            for (std::size_t i = 0; i < o->MyComponents.size(); ++i) {
                o->MyComponents[i]->MyCollected = true;
                removeSteps(*o->MyComponents[i]);
            }
        }
        if (!componentsStepped) {
            componentsStepped = true;
            for (Component* c : MyDoomedComponents) removeSteps(*c);
        }
        CollectLinkedChildren();
        if (stepped == MyDoomedObjects.size()) break;
    }
    for (SceneObject* o : MyDoomedObjects)
        for (const auto& c : o->MyComponents) c->MyCollected = true;

    // 2. Every reference now reads none.
    for (SceneObject* o : MyDoomedObjects) {
        for (const auto& c : o->MyComponents) HandleTable::Release(c->GetHandle());
        HandleTable::Release(o->GetHandle());
    }
    for (Component* c : MyDoomedComponents) HandleTable::Release(c->GetHandle());

    // 3. The loop forgets them, then the memory goes.
    auto collected = [](const Component* c) { return c->MyCollected; };
    std::erase_if(MyPendingFirstFrame, collected);
    std::erase_if(MyRunning, collected);

    // Each list that holds a dying object under a surviving parent (or as a
    // root) is swept once; a step may have moved a dying object anywhere.
    MySweepScratch.clear();
    for (SceneObject* o : MyDoomedObjects) {
        if (o->MyParent && o->MyParent->MyCollected) continue;
        MySweepScratch.push_back(o->MyParent ? &o->MyParent->MyChildren : &o->MyScene->MyRoots);
    }
    std::sort(MySweepScratch.begin(), MySweepScratch.end());
    MySweepScratch.erase(std::unique(MySweepScratch.begin(), MySweepScratch.end()), MySweepScratch.end());
    for (auto* siblings : MySweepScratch)
        std::erase_if(*siblings, [](const SceneObject* s) { return s->MyCollected; });
    MySweepScratch.clear();
    for (Component* c : MyDoomedComponents) {
        // The object may itself have been destroyed by the component's OnRemove,
        // but not collected yet: that waits for the next round.
        std::erase_if(c->MyObject->MyComponents, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    }
    for (SceneObject* o : MyDoomedObjects) delete o;
    MyDoomedObjects.clear();
    MyDoomedComponents.clear();
}

void Runtime::FreeTree(SceneObject* root) {
    if (!root) return;
    for (SceneObject* child : root->MyChildren) FreeTree(child);
    delete root;
}

void Runtime::Invoke(Component& target, const MethodInfo& method, float delaySeconds) {
    DelayedCall call;
    call.target = target.GetHandle();
    call.method = &method;
    call.due = Time::TimeSinceStart() + (delaySeconds > 0.0f ? delaySeconds : 0.0f);
    call.sequence = MyNextCall++;
    MyCalls.push_back(call);
}

void Runtime::CancelInvoke(Handle target, const std::string* method) {
    for (DelayedCall& call : MyCalls)
        if (call.target == target && (!method || call.method->name == *method)) call.dead = true;
}

bool Runtime::IsInvoking(Handle target, const std::string& method) const {
    for (const DelayedCall& call : MyCalls)
        if (!call.dead && call.target == target && call.method->name == method) return true;
    return false;
}

void Runtime::FirstFramePass() {
    auto eligible = [](const Component* c) { return c->MyEnabled && c->MyObject->ActiveInHierarchy(); };
    MyFirstFrameBatch.clear();
    std::size_t kept = 0;
    for (Component* c : MyPendingFirstFrame) {
        if (eligible(c))
            MyFirstFrameBatch.push_back(c);
        else
            MyPendingFirstFrame[kept++] = c;
    }
    MyPendingFirstFrame.resize(kept);
    if (MyFirstFrameBatch.empty()) return;
    std::sort(MyFirstFrameBatch.begin(), MyFirstFrameBatch.end(), &Runtime::Before);
    for (Component* c : MyFirstFrameBatch) {
        if (!eligible(c)) {  // switched off by an earlier first frame
            MyPendingFirstFrame.push_back(c);
            continue;
        }
        c->MyStarted = true;
        MyRunning.push_back(c);
        try {
            c->OnFirstFrame();
        } catch (...) {
            Report(*c, std::current_exception());
        }
    }
    MyFirstFrameBatch.clear();
    std::sort(MyRunning.begin(), MyRunning.end(), &Runtime::Before);
}

void Runtime::PhysicsPass() {
    const float step = Time::FixedDeltaTime();
    // Like a long frame's cap: a stall does not turn into a burst of steps.
    MyPhysicsClock += std::min(Time::DeltaTime(), 1.0f / 3.0f);
    while (MyPhysicsClock + 1e-6 >= step) {
        MyPhysicsClock -= step;
        for (std::size_t i = 0; i < MyRunning.size(); ++i) {
            Component* c = MyRunning[i];
            if (!c->MyEnabled || !c->MyObject->ActiveInHierarchy()) continue;
            try {
                c->OnPhysicsStep();
            } catch (...) {
                Report(*c, std::current_exception());
            }
        }
    }
    if (MyPhysicsClock < 0.0) MyPhysicsClock = 0.0;
}

void Runtime::FramePass() {
    for (std::size_t i = 0; i < MyRunning.size(); ++i) {
        Component* c = MyRunning[i];
        if (!c->MyEnabled || !c->MyObject->ActiveInHierarchy()) continue;
        try {
            c->OnFrame();
        } catch (...) {
            Report(*c, std::current_exception());
        }
    }
}

void Runtime::DelayedCallPass() {
    if (MyCalls.empty()) return;
    // Calls made during this pass wait for the next one, even with no delay.
    const std::uint64_t madeBefore = MyNextCall;
    const double now = Time::TimeSinceStart() + 1e-6;
    MyDueScratch.clear();
    for (std::size_t i = 0; i < MyCalls.size(); ++i) {
        const DelayedCall& call = MyCalls[i];
        if (!call.dead && call.sequence < madeBefore && call.due <= now) MyDueScratch.push_back(i);
    }
    std::sort(MyDueScratch.begin(), MyDueScratch.end(), [this](std::size_t a, std::size_t b) {
        if (MyCalls[a].due != MyCalls[b].due) return MyCalls[a].due < MyCalls[b].due;
        return MyCalls[a].sequence < MyCalls[b].sequence;
    });
    for (std::size_t index : MyDueScratch) {
        if (MyCalls[index].dead) continue;  // cancelled by an earlier call of this pass
        MyCalls[index].dead = true;
        const MethodInfo* method = MyCalls[index].method;
        Component* target = ResolveComponent(MyCalls[index].target);
        if (!target) continue;
        try {
            method->call(*target);
        } catch (...) {
            Report(*target, std::current_exception());
        }
    }
    MyDueScratch.clear();
    std::erase_if(MyCalls, [](const DelayedCall& call) { return call.dead || !HandleTable::Resolve(call.target); });
}

void Runtime::Report(const std::string& where, std::exception_ptr error) {
    std::string kind, message;
    try {
        std::rethrow_exception(error);
    } catch (const Error& e) {
        kind = e.Kind();
        message = e.what();
    } catch (const std::exception& e) {
        kind = KindOf(e);
        message = e.what();
    } catch (...) {
        kind = "unknown exception";
    }
    Report(where, kind, message);
}

void Runtime::Report(const std::string& where, const std::string& kind, const std::string& message) {
    lastError = kind + ": " + message + " (" + where + ")";
    ++errorCount;
    std::fprintf(stderr, "%s\n", lastError.c_str());
}

std::string Runtime::KindOf(const std::exception& error) { return Demangle(typeid(error).name()); }

void Runtime::Report(const Component& component, std::exception_ptr error) { Report(component.DebugPath(), error); }

void Runtime::Reset() {
    inFrame = false;
    loadDepth = 0;
    startupHook = nullptr;
    errorCount = 0;
    lastError.clear();
    MyPhysicsClock = 0.0;
    MyPendingFirstFrame.clear();
    MyFirstFrameBatch.clear();
    MyRunning.clear();
    MyQueuedObjects.clear();
    MyQueuedComponents.clear();
    MyDoomedObjects.clear();
    MyDoomedComponents.clear();
    MyCalls.clear();
    MyDueScratch.clear();
}

} // namespace Platform
