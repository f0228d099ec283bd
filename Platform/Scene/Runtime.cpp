/*
 * Drives components from creation through their per-frame steps to removal. BringToLife links a
 * tree, registers its components and calls OnCreate; active ones then wait for FirstFramePass,
 * which starts them and lists them as arrivals. Arrivals are merged into buckets sorted by
 * execution order and then by creation, which the physics and frame passes walk. Removals are
 * queued by handle and carried out later by ProcessRemovals. A record per entity, found by handle
 * index and generation, holds the state these stages share, above all the list a component is in.
 */
#include "Platform/Scene/Runtime.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <typeinfo>

#include "Platform/Core/Demangle.h"
#include "Platform/Core/Errors.h"
#include "Platform/Core/Time.h"
#include "Platform/Scene/Fields.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/SceneTree.h"

namespace Platform {

namespace {

// dynamic_cast of null gives null, so a released handle and a handle of another kind both come
// back as nullptr.
SceneObject* ResolveObject(Handle h) { return dynamic_cast<SceneObject*>(HandleTable::Resolve(h)); }
Component* ResolveComponent(Handle h) { return dynamic_cast<Component*>(HandleTable::Resolve(h)); }

// OnRemove may add objects and components to a dying tree; they are taken
// along, but only this many rounds of steps run before the rest just goes.
constexpr int RemovalRounds = 8;

} // namespace

std::string Runtime::Demangle(const char* name) { return Platform::Demangle(name); }

Runtime& Runtime::Get() {
    // Not deleted, so code that runs during static destruction can still reach it.
    static Runtime* runtime = new Runtime;
    return *runtime;
}

// ---- records

Runtime::Record* Runtime::Find(const Entity& entity) {
    const Handle h = entity.GetHandle();
    if (h.index >= MyRecords.size()) return nullptr;
    Record& r = MyRecords[h.index];
    // A different generation means the slot holds the state of another entity that used the same
    // index. The lookup goes by the entity's own handle and not through HandleTable, so records
    // can still be read after the handle is released.
    return r.generation == h.generation ? &r : nullptr;
}

const Runtime::Record* Runtime::Find(const Entity& entity) const { return const_cast<Runtime*>(this)->Find(entity); }

Runtime::Record& Runtime::Make(const Entity& entity) {
    const Handle h = entity.GetHandle();
    // At least doubles, so a run of new handles does not resize each time: with 100 records, index
    // 100 grows the table to 200 and index 500 to 501.
    if (h.index >= MyRecords.size()) MyRecords.resize(std::max<std::size_t>(h.index + 1, MyRecords.size() * 2));
    Record& r = MyRecords[h.index];
    // The index has been reused: wipe what the earlier entity left, or its queued and collected
    // flags would apply to the new one.
    if (r.generation != h.generation) {
        r = Record();
        r.generation = h.generation;
    }
    return r;
}

// ---- creation

void Runtime::Register(Component& c) {
    Record& r = Make(c);
    // Creation numbers only grow, so they break ties between equal execution orders and serve as
    // the sort key inside a bucket.
    r.creation = MyNextCreation++;
    r.order = c.Type().ExecutionOrder();
    // A plain Transform has no steps; leaving it out halves the passes' work.
    if (&c.Type() == &Transform::StaticType()) {
        // With Place::None, ActivityChanged passes over it, so it gets neither OnFirstFrame nor
        // the per-frame steps.
        r.started = true;
        r.place = Place::None;
        return;
    }
    if (c.GetSceneObject().ActiveInHierarchy()) {
        r.place = Place::Pending;
        MyPendingFirstFrame.push_back(&c);
    } else {
        r.place = Place::Parked;
    }
}

// Parent before children: an object's own components come first, which makes their creation
// numbers lower than those of the objects below it.
void Runtime::CollectComponents(SceneObject& root, std::vector<Component*>& out) {
    for (const auto& c : root.Components()) out.push_back(c.get());
    for (SceneObject* child : root.Children()) CollectComponents(*child, out);
}

void Runtime::Create(const std::vector<Component*>& created) {
    // Every component gets its record before the first OnCreate, so a step that switches a later
    // object on or off finds that object's components registered.
    for (Component* c : created) Register(*c);
    CodeRunning running(*this);
    for (Component* c : created) {
        // Looked up again for each component, because an OnCreate may have added records or reset
        // the runtime.
        Record* r = Find(*c);
        if (!r || r->created) continue;
        // Set before the call, so a nested Create does not run it twice and a throwing OnCreate is
        // not tried again.
        r->created = true;
        try {
            c->OnCreate();
        } catch (...) {
            Report(*c, std::current_exception());
        }
    }
}

SceneObject& Runtime::BringToLife(std::unique_ptr<SceneObject> root, SceneObject* parent, Scene* scene) {
    // Linked first, because Register asks ActiveInHierarchy and the answer has to reflect the new
    // parent.
    SceneObject& linked = SceneTree::Link(std::move(root), parent, scene);
    std::vector<Component*> created;
    CollectComponents(linked, created);
    Create(created);
    return linked;
}

void Runtime::BringToLife(std::vector<std::unique_ptr<SceneObject>> roots, Scene& scene) {
    std::vector<SceneObject*> linked;
    // All roots are linked before any OnCreate runs, so a step in the first tree can already reach
    // objects of the last one.
    for (auto& root : roots) linked.push_back(&SceneTree::Link(std::move(root), nullptr, &scene));
    std::vector<Component*> created;
    for (SceneObject* root : linked) CollectComponents(*root, created);
    Create(created);
}

// The component must already sit on its object, since Register reads GetSceneObject.
void Runtime::BringToLife(Component& component) { Create({&component}); }

// ---- the per-frame lists

void Runtime::ActivityChanged(const std::vector<SceneObject*>& objects) {
    for (SceneObject* o : objects) {
        const bool active = o->ActiveInHierarchy();
        for (const auto& owned : o->Components()) {
            Component& c = *owned;
            Record* r = Find(c);
            // Not registered yet: Register will choose its place from the activity at that time.
            if (!r) continue;
            switch (r->place) {
            case Place::Parked:
                if (!active) break;
                // One that had its first frame goes straight back to running; the others still owe
                // OnFirstFrame and wait for it.
                if (r->started) {
                    StartRunning(c, *r);
                } else {
                    r->place = Place::Pending;
                    MyPendingFirstFrame.push_back(&c);
                }
                break;
            case Place::Arriving:
            case Place::Running:
                if (!active) StopRunning(c, *r);
                break;
            // Because it stays listed, switching it off and on again before that pass does not
            // list it twice.
            case Place::Pending: // the first-frame pass parks it if it is still off then
            case Place::None: break;
            }
        }
    }
    // A pass that is running sees at once what joins after its place.
    if (MyPass.running) MergeArrivals();
}

void Runtime::StartRunning(Component& c, Record& r) {
    r.place = Place::Arriving;
    // The index lets StopRunning find the arrival without a search.
    r.arrival = static_cast<std::uint32_t>(MyArrivals.size());
    MyArrivals.push_back({r.order, r.creation, &c});
}

void Runtime::StopRunning(Component& c, Record& r) {
    if (r.place == Place::Arriving) {
        // Blanked, not erased: erasing would shift the arrivals behind it and make their stored
        // indexes wrong.
        MyArrivals[r.arrival].component = nullptr;
    } else if (r.place == Place::Running) {
        // Two binary searches, by order and then by creation, find the entry. It is blanked in
        // place so the index of a running pass stays right and the component can take the same
        // slot again; gaps counts the blanks for CompactRunning.
        auto bucket = std::lower_bound(MyBuckets.begin(), MyBuckets.end(), r.order,
                                       [](const Bucket& b, int order) { return b.order < order; });
        if (bucket != MyBuckets.end() && bucket->order == r.order) {
            auto& entries = bucket->entries;
            auto at = std::lower_bound(entries.begin(), entries.end(), r.creation,
                                       [](const Entry& e, std::uint64_t creation) { return e.creation < creation; });
            if (at != entries.end() && at->component == &c) {
                at->component = nullptr;
                ++bucket->gaps;
            }
        }
    }
    r.place = Place::Parked;
}

void Runtime::MergeArrivals() {
    if (MyArrivals.empty()) return;
    MyMergeScratch.clear();
    // Arrivals that StopRunning blanked in the meantime are dropped here.
    for (const Arrival& a : MyArrivals)
        if (a.component) MyMergeScratch.push_back(a);
    MyArrivals.clear();
    Merge(MyMergeScratch);
    MyMergeScratch.clear();
}

// Keeps two sort orders: buckets ascend by execution order, and entries inside a bucket ascend by
// creation. StopRunning's searches rely on both. Each turn of the outer loop handles the arrivals
// of one execution order.
void Runtime::Merge(std::vector<Arrival>& arrivals) {
    auto before = [](const Arrival& a, const Arrival& b) {
        return a.order != b.order ? a.order < b.order : a.creation < b.creation;
    };
    std::sort(arrivals.begin(), arrivals.end(), before);
    for (std::size_t first = 0; first < arrivals.size();) {
        const int order = arrivals[first].order;
        std::size_t last = first;
        while (last < arrivals.size() && arrivals[last].order == order) ++last;

        auto found = std::lower_bound(MyBuckets.begin(), MyBuckets.end(), order,
                                      [](const Bucket& b, int o) { return b.order < o; });
        auto bucketIndex = static_cast<std::size_t>(found - MyBuckets.begin());
        if (found == MyBuckets.end() || found->order != order) {
            MyBuckets.insert(found, Bucket{order, {}, 0});
            // A bucket inserted at or before the current one pushes it back by one: with the pass
            // at bucket 2 and an insert at 1, the pass moves on to 3. Otherwise it would walk the
            // previous bucket again.
            if (MyPass.running && bucketIndex <= MyPass.bucket) ++MyPass.bucket;
        }
        Bucket& bucket = MyBuckets[bucketIndex];
        auto& entries = bucket.entries;
        auto key = [](const Entry& e, std::uint64_t creation) { return e.creation < creation; };

        // One that left since the last compaction takes its old place again.
        std::size_t fresh = first;
        for (std::size_t i = first; i < last; ++i) {
            Arrival& a = arrivals[i];
            auto at = std::lower_bound(entries.begin(), entries.end(), a.creation, key);
            // Creation numbers are unique, so a blank entry with the same number is this
            // component's own old slot. Arrivals without one are packed to the front of the range,
            // from first to fresh.
            if (at != entries.end() && at->creation == a.creation && !at->component) {
                at->component = a.component;
                --bucket.gaps;
            } else {
                arrivals[fresh++] = a;
            }
            Find(*a.component)->place = Place::Running;
        }

        // The others by one merge, from the back; new components only append.
        const std::size_t added = fresh - first;
        const std::size_t old = entries.size();
        // Keeps the pass on the same entry while the list grows in front of it. With entries 3, 7,
        // 9, the pass at 7 and arrivals 5 and 8, the index goes from 1 to 2; 8 lands behind it and
        // still runs in this pass, 5 waits for the next.
        if (MyPass.running && bucketIndex == MyPass.bucket && MyPass.index < old) {
            const std::uint64_t current = entries[MyPass.index].creation;
            for (std::size_t i = first; i < fresh; ++i)
                if (arrivals[i].creation < current) ++MyPass.index;
        }
        entries.resize(old + added);
        std::size_t from = old, take = fresh, to = old + added;
        // For old 3, 7, 9 and new 5, 8, the slots fill from the back as 9, 8, 7, 5. The loop ends
        // when the arrivals run out, as 3 already stands where it belongs.
        while (take > first) {
            if (from > 0 && entries[from - 1].creation > arrivals[take - 1].creation) {
                entries[--to] = entries[--from];
            } else {
                --take;
                entries[--to] = {arrivals[take].creation, arrivals[take].component};
            }
        }
        first = last;
    }
}

void Runtime::CompactRunning() {
    for (Bucket& b : MyBuckets) {
        // Compacts once a quarter of the entries are blank: of 10 entries, 2 gaps stay and 3 are
        // cleared. It must run outside RunPass, since erasing shifts the entries a pass indexes.
        if (b.gaps == 0 || b.gaps * 4 < b.entries.size()) continue;
        std::erase_if(b.entries, [](const Entry& e) { return !e.component; });
        b.gaps = 0;
    }
}

template <class Step>
void Runtime::RunPass(Step step) {
    // Merged before the pass is marked as running, so Merge does not adjust a place left over from
    // the previous pass.
    MergeArrivals();
    MyPass = {true, 0, 0};
    // By index: what joins during the pass moves the place (see Merge), and
    // a reset inside a step empties the lists and ends the pass.
    for (; MyPass.running && MyPass.bucket < MyBuckets.size(); ++MyPass.bucket) {
        // The sizes are read again after every step, because a step can add entries or buckets, or
        // empty them all.
        for (MyPass.index = 0; MyPass.running && MyPass.bucket < MyBuckets.size() &&
             MyPass.index < MyBuckets[MyPass.bucket].entries.size();
             ++MyPass.index) {
            // The pointer is copied out, because the step may reallocate the entries; null marks a
            // component that left.
            Component* c = MyBuckets[MyPass.bucket].entries[MyPass.index].component;
            if (!c || !c->Enabled()) continue; // every listed component's object is active
            try {
                step(*c);
            } catch (...) {
                Report(*c, std::current_exception());
            }
        }
    }
    MyPass.running = false;
}

// ---- removal

void Runtime::QueueRemoval(SceneObject& object) {
    // Make, not Find: Register gives records to components only, so an object may get its first
    // one here.
    Record& r = Make(object);
    if (r.queued) return;
    r.queued = true;
    // Kept as a handle, so an object that is gone by the time the queue is processed resolves to
    // null and is skipped.
    MyQueuedObjects.push_back(object.GetHandle());
}

void Runtime::QueueRemoval(Component& component) {
    Record& r = Make(component);
    if (r.queued) return;
    r.queued = true;
    MyQueuedComponents.push_back(component.GetHandle());
}

bool Runtime::IsQueuedForRemoval(const SceneObject& object) const {
    const Record* r = Find(object);
    return r && r->queued;
}

bool Runtime::IsCollected(const Entity* entity) const {
    // Null counts as not collected; RemoveCollected relies on this for roots, whose parent is
    // null.
    const Record* r = entity ? Find(*entity) : nullptr;
    return r && r->collected;
}

void Runtime::Collect(SceneObject& object, std::vector<SceneObject*>& objects) {
    if (!IsCollected(&object)) {
        Make(object).collected = true;
        objects.push_back(&object);
        for (const auto& c : object.Components()) Make(*c).collected = true;
    }
    // Children are visited even when the object was collected before, so ones linked under it
    // since are picked up.
    for (SceneObject* child : object.Children()) Collect(*child, objects);
}

void Runtime::CollectLinkedChildren() {
    // By index, because Collect appends to the list being walked; the objects it appends are
    // visited too.
    for (std::size_t i = 0; i < MyDoomedObjects.size(); ++i)
        for (SceneObject* child : MyDoomedObjects[i]->Children())
            if (!IsCollected(child)) Collect(*child, MyDoomedObjects);
}

void Runtime::ProcessRemovals() {
    // An OnRemove may queue further removals, which the next round takes. After 64 rounds the rest
    // stays queued for the next call.
    for (int round = 0; round < 64 && (!MyQueuedObjects.empty() || !MyQueuedComponents.empty()); ++round) {
        // The batch is swapped out, so requests made by the removal steps land in the emptied
        // queues and not in the lists walked here.
        MyRemovalObjectsScratch.swap(MyQueuedObjects);
        MyRemovalComponentsScratch.swap(MyQueuedComponents);
        MyQueuedObjects.clear();
        MyQueuedComponents.clear();
        MyDoomedObjects.clear();
        MyDoomedComponents.clear();

        for (Handle h : MyRemovalObjectsScratch) {
            SceneObject* o = ResolveObject(h);
            if (!o || IsCollected(o)) continue;
            bool covered = false;
            // If parent P and child C are both queued, C is skipped here and collected right after
            // P, so P's steps come first whichever was destroyed first.
            for (SceneObject* p = o->Parent(); p && !covered; p = p->Parent()) covered = IsQueuedForRemoval(*p);
            if (covered) continue; // goes with its destroyed ancestor
            Collect(*o, MyDoomedObjects);
        }
        // After the objects, because Collect has marked their components: one destroyed along with
        // its object is skipped here.
        for (Handle h : MyRemovalComponentsScratch) {
            Component* c = ResolveComponent(h);
            if (!c || IsCollected(c)) continue;
            Make(*c).collected = true;
            MyDoomedComponents.push_back(c);
        }
        MyRemovalObjectsScratch.clear();
        MyRemovalComponentsScratch.clear();
        RemoveCollected(true);
    }
}

void Runtime::RemoveTrees(const std::vector<SceneObject*>& roots) {
    // The trees join whatever else is queued, and ProcessRemovals then handles it all at once.
    for (SceneObject* root : roots) QueueRemoval(*root);
    ProcessRemovals();
}

// Takes the trees out without OnRemove or removal hooks; handles are still released and the lists
// cleared. It shares the doomed lists with ProcessRemovals, so the two must not nest.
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
        Record& r = Make(c);
        if (!runSteps || r.removeRan) return;
        // Set before the call, so a step that throws is not repeated either. The hooks still run
        // after a throwing OnRemove.
        r.removeRan = true;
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
            // By index, since OnRemove may add components to its own object; those are reached by
            // the same loop.
            for (std::size_t i = 0; i < o->Components().size(); ++i) {
                Component& c = *o->Components()[i];
                // Collect marked the components present at the time; one added since is marked
                // here.
                Make(c).collected = true;
                removeSteps(c);
            }
        }
        if (!componentsStepped) {
            componentsStepped = true;
            // Components destroyed on their own get their steps once, in the first round, after
            // the objects known by then.
            for (Component* c : MyDoomedComponents) removeSteps(*c);
        }
        CollectLinkedChildren();
        // No new objects were linked, so nothing is left to step. Otherwise another round steps
        // the ones just collected, up to the limit.
        if (stepped == MyDoomedObjects.size()) break;
    }
    // Also marks components added after their object's turn. Without the mark, the pending list
    // below would keep pointers to them.
    for (SceneObject* o : MyDoomedObjects)
        for (const auto& c : o->Components()) Make(*c).collected = true;

    // 2. Every reference now reads none.
    for (SceneObject* o : MyDoomedObjects) {
        for (const auto& c : o->Components()) HandleTable::Release(c->GetHandle());
        HandleTable::Release(o->GetHandle());
    }
    for (Component* c : MyDoomedComponents) HandleTable::Release(c->GetHandle());

    // 3. The loop forgets them, then their owners let them go.
    std::erase_if(MyPendingFirstFrame, [this](const Component* c) { return IsCollected(c); });
    auto forget = [this](Component& c) {
        Record& r = Make(c);
        // The lists hold plain pointers, so the entry has to be blanked before the component goes.
        if (r.place == Place::Arriving || r.place == Place::Running) StopRunning(c, r);
        r.place = Place::None;
    };
    for (SceneObject* o : MyDoomedObjects)
        for (const auto& c : o->Components()) forget(*c);
    for (Component* c : MyDoomedComponents) forget(*c);

    // The object of a component destroyed alone may itself have been destroyed
    // by the component's OnRemove, but not collected yet: that waits for the
    // next round.
    for (Component* c : MyDoomedComponents) SceneTree::Detach(*c);
    // Each dying object under a surviving parent (or a root) leaves it; what
    // is under it goes with it. A step may have moved a dying object anywhere.
    MyUnlinkScratch.clear();
    // Only the topmost dying objects are unlinked; a child whose parent is collected stays under
    // it and leaves with it.
    for (SceneObject* o : MyDoomedObjects)
        if (!IsCollected(o->Parent())) MyUnlinkScratch.push_back(o);
    SceneTree::Unlink(MyUnlinkScratch, MyFreedScratch);
    MyUnlinkScratch.clear();
    MyDoomedObjects.clear();
    MyDoomedComponents.clear();
    // Emptied last, once the doomed lists no longer hold plain pointers to these objects.
    MyFreedScratch.clear();
}

void Runtime::Invoke(Component& target, const MethodInfo& method, float delaySeconds) {
    DelayedCall call;
    call.target = target.GetHandle();
    // Only the pointer is kept, so the MethodInfo has to outlive the call.
    call.method = &method;
    // A negative delay counts as none: at 10 seconds, a delay of -2 is due at 10. NaN fails the
    // comparison and counts as none too.
    call.due = Time::TimeSinceStart() + (delaySeconds > 0.0f ? delaySeconds : 0.0f);
    call.sequence = MyNextCall++;
    MyCalls.push_back(call);
}

void Runtime::CancelInvoke(Handle target, const std::string* method) {
    // Marked and not erased, because DelayedCallPass may be working through indexes into MyCalls.
    // A null method cancels every call of the target.
    for (DelayedCall& call : MyCalls)
        if (call.target == target && (!method || call.method->name == *method)) call.dead = true;
}

bool Runtime::IsInvoking(Handle target, const std::string& method) const {
    // A call is marked dead before it runs, so a method asking about itself gets false unless it
    // was scheduled again.
    for (const DelayedCall& call : MyCalls)
        if (!call.dead && call.target == target && call.method->name == method) return true;
    return false;
}

void Runtime::FirstFramePass() {
    CompactRunning();
    MyFirstFrameBatch.clear();
    std::size_t kept = 0;
    // Sorts the waiting components three ways: switched-off objects are parked, enabled components
    // join the batch, and disabled ones stay listed until they are enabled.
    for (Component* c : MyPendingFirstFrame) {
        if (!c->GetSceneObject().ActiveInHierarchy()) {
            Make(*c).place = Place::Parked; // switched off since it was listed
        } else if (c->Enabled()) {
            const Record& r = Make(*c);
            MyFirstFrameBatch.push_back({r.order, r.creation, c});
        } else {
            MyPendingFirstFrame[kept++] = c;
        }
    }
    // Shortened before any step runs, so components created by a first frame are appended behind
    // the kept ones and wait for the next pass.
    MyPendingFirstFrame.resize(kept);
    if (MyFirstFrameBatch.empty()) return;
    std::sort(MyFirstFrameBatch.begin(), MyFirstFrameBatch.end(), [](const Arrival& a, const Arrival& b) {
        return a.order != b.order ? a.order < b.order : a.creation < b.creation;
    });
    // By index: a reset inside a step empties the batch.
    for (std::size_t i = 0; i < MyFirstFrameBatch.size(); ++i) {
        Component* c = MyFirstFrameBatch[i].component;
        Record& r = Make(*c);
        if (r.place != Place::Pending) continue;
        // Switched off by an earlier first frame.
        if (!c->GetSceneObject().ActiveInHierarchy()) {
            r.place = Place::Parked;
            continue;
        }
        if (!c->Enabled()) {
            // Disabled by an earlier first frame: it goes back on the list and still owes its own.
            MyPendingFirstFrame.push_back(c);
            continue;
        }
        // Both lines come before the call. A throwing OnFirstFrame is then not repeated, and one
        // that switches its own object off is found among the arrivals and parked.
        r.started = true;
        StartRunning(*c, r);
        try {
            c->OnFirstFrame();
        } catch (...) {
            Report(*c, std::current_exception());
        }
    }
    MyFirstFrameBatch.clear();
}

void Runtime::PhysicsPass() {
    // Must be above zero for the loop below to end. With a step of 0.02 and a frame of 0.05, two
    // steps run and 0.01 is carried over; a stall of one second adds a third of a second, or 16
    // steps.
    const float step = Time::FixedDeltaTime();
    // Like a long frame's cap: a stall does not turn into a burst of steps.
    MyPhysicsClock += std::min(Time::DeltaTime(), 1.0f / 3.0f);
    // The tolerance runs a step that rounding left just short of due. That can leave the clock
    // slightly below zero, which the last line sets back.
    while (MyPhysicsClock + 1e-6 >= step) {
        MyPhysicsClock -= step;
        RunPass([](Component& c) { c.OnPhysicsStep(); });
    }
    if (MyPhysicsClock < 0.0) MyPhysicsClock = 0.0;
}

void Runtime::FramePass() {
    RunPass([](Component& c) { c.OnFrame(); });
}

void Runtime::DelayedCallPass() {
    if (MyCalls.empty()) return;
    // Calls made during this pass wait for the next one, even with no delay.
    const std::uint64_t madeBefore = MyNextCall;
    const double now = Time::TimeSinceStart() + 1e-6;
    MyDueScratch.clear();
    // Collects indexes, not pointers, since a called method may add to MyCalls and move its
    // elements.
    for (std::size_t i = 0; i < MyCalls.size(); ++i) {
        const DelayedCall& call = MyCalls[i];
        if (!call.dead && call.sequence < madeBefore && call.due <= now) MyDueScratch.push_back(i);
    }
    // Earliest due first; calls due at the same time run in the order they were made.
    std::sort(MyDueScratch.begin(), MyDueScratch.end(), [this](std::size_t a, std::size_t b) {
        if (MyCalls[a].due != MyCalls[b].due) return MyCalls[a].due < MyCalls[b].due;
        return MyCalls[a].sequence < MyCalls[b].sequence;
    });
    for (std::size_t index : MyDueScratch) {
        if (MyCalls[index].dead) continue; // cancelled by an earlier call of this pass
        // Marked first, so the call runs once even if it throws. The method pointer is copied for
        // the same reason as the indexes: MyCalls may move during the call.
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
    // Erased only after the loop, as the indexes would shift otherwise. Calls whose target is gone
    // are dropped even when they are not due yet.
    std::erase_if(MyCalls, [](const DelayedCall& call) { return call.dead || !HandleTable::Resolve(call.target); });
}

void Runtime::Report(const std::string& where, std::exception_ptr error) {
    std::string kind, message;
    try {
        // Rethrown to recover the type; the pointer must not be null. Error supplies its own kind,
        // other standard exceptions are named by their class, and anything else has no message.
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
    // Holds the latest report only, as "kind: message (where)", while errorCount counts every one.
    lastError = kind + ": " + message + " (" + where + ")";
    ++errorCount;
    std::fprintf(stderr, "%s\n", lastError.c_str());
}

// typeid on the reference gives the dynamic type, so an exception caught as std::exception is
// still named by its real class.
std::string Runtime::KindOf(const std::exception& error) { return Demangle(typeid(error).name()); }

void Runtime::Report(const Component& component, std::exception_ptr error) { Report(component.DebugPath(), error); }

// Drops the bookkeeping without running any steps. The creation and call counters are left alone,
// so numbers given out later do not repeat earlier ones.
void Runtime::Reset() {
    inFrame = false;
    loadDepth = 0;
    startupHook = nullptr;
    errorCount = 0;
    lastError.clear();
    MyPhysicsClock = 0.0;
    MyRecords.clear();
    MyPendingFirstFrame.clear();
    MyFirstFrameBatch.clear();
    MyBuckets.clear();
    MyArrivals.clear();
    MyMergeScratch.clear();
    // Together with the emptied buckets this ends a RunPass that is still on the stack once its
    // current step returns.
    MyPass = PassPlace();
    MyQueuedObjects.clear();
    MyQueuedComponents.clear();
    MyDoomedObjects.clear();
    MyDoomedComponents.clear();
    MyCalls.clear();
    MyDueScratch.clear();
}

} // namespace Platform
