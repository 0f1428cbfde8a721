/*
 * Owns the scenes, objects and routines of a running world and drives the life of its components.
 * Objects enter through CreateObject, and their components get Awake, OnEnable, Start, the
 * per-frame steps, OnDisable and OnDestroy as flags on each component allow. Step runs one frame
 * in a fixed order, with queued destruction near its end. Since a step may create, disable or
 * destroy other things, loops that call steps mostly work on snapshots of Ref handles or routine
 * ids and look each one up again before use. Name and tag indexes answer lookups without walking
 * the scene.
 */
#include "engine/scene/World.h"

#include "engine/scene/PreOrder.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cassert>

namespace Engine {

namespace {

// Set by the constructor and cleared as the last act of the destructor, so steps that run during
// teardown still reach their world through Current().
World* currentWorld = nullptr;

constexpr std::string_view kUntagged = "Untagged";

const char* const kBuiltInTags[] = {"Untagged", "MainCamera", "Player", "Respawn", "Finish", "EditorOnly",
                                    "GameController"};

// Lists a parent before its children, and siblings in child order. The result holds raw pointers,
// so callers turn them into Ref handles before they run steps of components.
void CollectPreOrder(SceneObject& object, std::vector<SceneObject*>& out) {
    out.push_back(&object);
    for (Transform* child : object.GetTransform().Children()) CollectPreOrder(child->GetSceneObject(), out);
}

}  // namespace

UndefinedTagError::UndefinedTagError(std::string_view tag)
    : std::runtime_error("Tag: " + std::string(tag) + " is not defined.") {}

// ---------------------------------------------------------------- lifetime

World::World() {
    assert(currentWorld == nullptr && "one world at a time");
    static uint64_t worldsMade = 0;
    // Serials begin at 1 and grow with each world made, so two worlds that follow one another
    // differ in them even at the same address.
    serial = ++worldsMade;
    currentWorld = this;
}

World::~World() {
    // Cancel every background task and join the worker before anything it was given dies.
    tasks.reset();
    // Systems are taken down before their world; one still attached (a store that does not
    // detach itself) takes no part in the teardown, and lookups of systems find none.
    systems.clear();
    // Unload every scene; the objects run their disable and destroy steps.
    std::vector<SceneObject*> rootsCopy = roots;
    // A copy is walked because DestroyNow takes each root out of roots.
    for (SceneObject* root : rootsCopy) {
        if (Ref<SceneObject>(root)) DestroyNow(*root);
    }
    for (auto& r : routines) {
        // A coroutine handle does not free its frame when it goes away, so frames still held are
        // destroyed by hand before the records are cleared.
        if (r.handle) r.handle.destroy();
    }
    routines.clear();
    routinesByOwner.clear();
    ownedObjects.clear();
    scenes.clear();
    currentWorld = nullptr;
}

World& World::Current() {
    assert(currentWorld != nullptr && "no world is running");
    return *currentWorld;
}

bool World::HasCurrent() { return currentWorld != nullptr; }

// ---------------------------------------------------------------- scenes

Scene& World::CreateScene(std::string_view name, int buildIndex) {
    scenes.push_back(std::unique_ptr<Scene>(new Scene(*this, std::string(name), buildIndex)));
    Scene& scene = *scenes.back();
    // The first scene becomes the active one; later scenes do not take its place unless
    // SetActiveScene is called.
    if (activeScene == nullptr) activeScene = &scene;
    return scene;
}

void World::SetActiveScene(Scene& scene) { activeScene = &scene; }

std::vector<Scene*> World::LoadedScenes() const {
    std::vector<Scene*> out;
    for (const auto& s : scenes) {
        if (s.get() != persistentScene) out.push_back(s.get());
    }
    return out;
}

Scene* World::FindScene(std::string_view name) const {
    for (const auto& s : scenes) {
        if (s->Name() == name && s.get() != persistentScene) return s.get();
    }
    return nullptr;
}

// Destroys the root objects while the scene still exists, then picks the first other scene that is
// not the persistent one as the active scene. If there is none, activeScene stays null and the
// next CreateObject without a scene makes an "Untitled" one. The reference passed in is dead on
// return.
void World::UnloadScene(Scene& scene) {
    std::vector<SceneObject*> sceneRoots = scene.RootObjects();
    for (SceneObject* root : sceneRoots) {
        if (Ref<SceneObject>(root)) DestroyNow(*root);
    }
    scene.loaded = false;
    if (activeScene == &scene) {
        activeScene = nullptr;
        for (const auto& s : scenes) {
            if (s.get() != &scene && s.get() != persistentScene) {
                activeScene = s.get();
                break;
            }
        }
    }
    if (persistentScene == &scene) persistentScene = nullptr;
    scenes.erase(std::remove_if(scenes.begin(), scenes.end(), [&](const auto& s) { return s.get() == &scene; }),
                 scenes.end());
}

Scene& World::PersistentScene() {
    if (persistentScene == nullptr) {
        scenes.push_back(std::unique_ptr<Scene>(new Scene(*this, "DontDestroyOnLoad", -1)));
        persistentScene = scenes.back().get();
    }
    return *persistentScene;
}

void World::KeepAcrossLoads(SceneObject& object) {
    // Transform::SetParent clears the scene of a child, so the scene is held by the root. Passing
    // any object of a tree therefore moves the whole tree to the persistent scene.
    SceneObject& root = object.GetTransform().Root().GetSceneObject();
    root.scene = &PersistentScene();
}

bool World::IsTagDefined(std::string_view tag) const {
    for (const char* builtIn : kBuiltInTags) {
        if (tag == builtIn) return true;
    }
    // Tags beyond the built-in ones belong to scenes, so a tag defined by one scene alone stops
    // being defined when that scene is unloaded.
    for (const auto& s : scenes) {
        if (s->tags.find(tag) != s->tags.end()) return true;
    }
    return false;
}

// ---------------------------------------------------------------- objects

SceneObject& World::CreateObject(std::string_view name, Scene* scene) {
    auto owned = std::unique_ptr<SceneObject>(new SceneObject(*this, name));
    SceneObject& object = *owned;
    objects.Register(object);
    // Room for the transform and a few components, so that adding them moves nothing.
    object.components.reserve(4);
    auto transform = std::make_unique<Transform>();
    transform->owner = &object;
    transform->transformOfOwner = transform.get();
    // These flags make RunCreation pass the transform by and keep JoinComponentLists from putting
    // it into a per-frame list.
    transform->awakeCalled = true;
    transform->noUpdate = true;
    transform->noLateUpdate = true;
    objects.Register(*transform);
    // The pointer is taken before the move. The transform thereby becomes the first component,
    // which DestroyNow relies on to delete it last.
    object.transform = transform.get();
    object.components.push_back(std::move(transform));
    if (scene == nullptr) scene = activeScene != nullptr ? activeScene : &CreateScene("Untitled");
    object.scene = scene;
    // ownedObjects is indexed by slot, so DestroyNow can free an object without a search.
    if (object.Slot() >= ownedObjects.size()) ownedObjects.resize(object.Slot() + 1);
    ownedObjects[object.Slot()] = std::move(owned);
    AddRoot(object);
    Index(nameIndex, object.name, object);
    IndexTag(object.tag, object);
    // While creation is deferred the object is noted at once, so components added right after it
    // find it at the back of the list and OnComponentAdded adds no second entry.
    if (deferDepth > 0) deferredObjects.emplace_back(&object);
    HierarchyChanged();
    return object;
}

// Only marks and queues; ProcessDestroyQueue does the work near the end of Step. The queue holds
// handles, so an object queued twice, or destroyed earlier by other means, is passed over when its
// handle finds nothing.
void World::Destroy(Object* object) {
    if (object == nullptr) return;
    if (auto* so = dynamic_cast<SceneObject*>(object)) {
        so->destroyQueued = true;
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        c->destroyQueued = true;
    }
    destroyQueue.emplace_back(object);
}

void World::DestroyImmediate(Object* object) {
    if (object == nullptr) return;
    if (auto* so = dynamic_cast<SceneObject*>(object)) {
        DestroyNow(*so);
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        DestroyComponentNow(*c);
    }
}

// Works in passes over the subtree as it stood at the start: mark, OnDisable, OnDestroy, detach
// the top, then free. Keeping the passes apart means that OnDestroy steps run while the rest of
// that subtree has been disabled but not yet freed.
void World::DestroyNow(SceneObject& object) {
    HierarchyChanged();
    std::vector<SceneObject*> subtree;
    CollectPreOrder(object, subtree);
    std::vector<Ref<SceneObject>> handles(subtree.begin(), subtree.end());
    for (SceneObject* so : subtree) so->destroyQueued = true;

    // Disable steps, then destroy steps, in pre-order. The steps may destroy other things.
    for (auto& h : handles) {
        if (SceneObject* so = h.Get()) {
            for (size_t i = 0; i < so->components.size(); ++i) RunDisable(*so->components[i]);
        }
    }
    for (auto& h : handles) {
        if (SceneObject* so = h.Get()) {
            for (size_t i = 0; i < so->components.size(); ++i) {
                Component& c = *so->components[i];
                // OnDestroy pairs with Awake: a component whose object was never active had no
                // Awake and gets no OnDestroy.
                if (c.awakeCalled && ShouldRun(c) && dynamic_cast<Transform*>(&c) == nullptr) {
                    Guarded(&c, "OnDestroy", [&c] { c.OnDestroy(); });
                }
            }
        }
    }

    SceneObject* top = Ref<SceneObject>(&object).Get();
    if (top == nullptr) return;  // a destroy step destroyed it already
    // Detach the top from its parent or from the roots.
    Transform& t = top->GetTransform();
    if (t.parent != nullptr) {
        auto& siblings = t.parent->children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), &t), siblings.end());
        t.parent = nullptr;
    } else {
        RemoveRoot(*top);
    }
    // Delete children first.
    for (auto it = handles.rbegin(); it != handles.rend(); ++it) {
        SceneObject* so = it->Get();
        if (so == nullptr) continue;
        for (auto& c : so->components) {
            StopRoutinesOf(*c);
            // The task store exists only once Tasks() has been called.
            if (tasks) tasks->CancelAllOf(*c);
            DetachComponentLists(*c);
        }
        if (so != top) {
            // Children may still be registered as roots if a step reparented them.
            RemoveRoot(*so);
        }
        // Both indexes hold raw pointers under the current name and tag, so the object must leave
        // them before it is freed.
        Unindex(nameIndex, so->name, *so);
        UnindexTag(so->tag, *so);
        while (so->components.size() > 1) so->components.pop_back();
        so->components.clear();
        so->transform = nullptr;
        ownedObjects[so->Slot()].reset();
    }
    HierarchyChanged();
}

void World::DestroyComponentNow(Component& component) {
    if (dynamic_cast<Transform*>(&component) != nullptr) {
        Log::Error("Can't destroy the transform of " + component.Name() + "; destroy the scene object instead.");
        return;
    }
    HierarchyChanged();
    Ref<Component> handle(&component);
    RunDisable(component);
    // OnDisable may have destroyed this component or its object; the reference is then dead and
    // that inner call has done the rest.
    if (!handle) return;
    if (component.awakeCalled && ShouldRun(component)) {
        Guarded(&component, "OnDestroy", [&component] { component.OnDestroy(); });
    }
    if (!handle) return;
    StopRoutinesOf(component);
    if (tasks) tasks->CancelAllOf(component);
    DetachComponentLists(component);
    SceneObject& owner = *component.owner;
    auto& list = owner.components;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == &component) {
            // The list owns the component, so this deletes it; the reference must not be used
            // below.
            list.erase(it);
            break;
        }
    }
    HierarchyChanged();
}

// The inUpdateList and inLateUpdateList flags mirror membership, so a second call joins nothing
// twice. A component that RunUpdates dropped for having no Update of its own is not joined again
// when re-enabled, because noUpdate stays set.
void World::JoinComponentLists(Component& c) {
    if (!c.noUpdate && !c.inUpdateList) {
        updateList.Join(c, c.stepOrder);
        c.inUpdateList = true;
    }
    if (!c.noLateUpdate && !c.inLateUpdateList) {
        lateUpdateList.Join(c, c.stepOrder);
        c.inLateUpdateList = true;
    }
}

void World::DetachComponentLists(Component& c) {
    if (c.inUpdateList) {
        // The list is searched by stepOrder alone, so this number must not change while the
        // component is in a list.
        updateList.Leave(c.stepOrder);
        c.inUpdateList = false;
    }
    if (c.inLateUpdateList) {
        lateUpdateList.Leave(c.stepOrder);
        c.inLateUpdateList = false;
    }
}

// ---------------------------------------------------------------- steps of components

bool World::ShouldRun(const Component& component) const { return playing || component.RunsInEditor(); }

void World::OnComponentAdded(Component& component) {
    HierarchyChanged();
    // Given on adding, even while creation is deferred, so the order of updates follows the order
    // of adding. A component added first but enabled last still updates first.
    component.stepOrder = nextStepOrder++;
    SceneObject& owner = *component.owner;
    if (deferDepth > 0) {
        // One entry per object is enough: its steps run for all its components.
        if (deferredObjects.empty() || deferredObjects.back().Get() != &owner) deferredObjects.emplace_back(&owner);
        return;
    }
    // On an inactive object the steps wait until ActivateSubtree reaches it.
    if (!owner.ActiveInHierarchy()) return;
    Ref<Component> handle(&component);
    RunCreation(component);
    if (handle) RunEnable(component);
}

void World::OnComponentEnabledChanged(Component& component) {
    if (deferDepth > 0) return;
    if (component.enabled) {
        if (component.owner->ActiveInHierarchy()) {
            Ref<Component> handle(&component);
            RunCreation(component);
            if (handle) RunEnable(component);
        }
    } else {
        RunDisable(component);
    }
}

// Awake runs at most once, and also for a disabled component on an active object, since enabled is
// tested only in RunEnable.
void World::RunCreation(Component& component) {
    if (component.awakeCalled || !ShouldRun(component)) return;
    // Set before the call, so that anything Awake does that leads back here does not run it again.
    component.awakeCalled = true;
    Guarded(&component, "Awake", [&component] { component.Awake(); });
}

// Here enabledState means that OnEnable has been given and no OnDisable since. It differs from
// enabled, which is only the wish and may be true on an inactive object.
void World::RunEnable(Component& component) {
    if (!component.awakeCalled || component.enabledState || !component.enabled) return;
    if (!component.owner->ActiveInHierarchy() || !ShouldRun(component)) return;
    // State and lists are set before OnEnable runs. If OnEnable disables its own component,
    // RunDisable then finds the state set and takes the component out of the lists again.
    component.enabledState = true;
    JoinComponentLists(component);
    Ref<Component> handle(&component);
    Guarded(&component, "OnEnable", [&component] { component.OnEnable(); });
    // startQueued keeps a component that is switched off and on before the next RunStarts from
    // being queued twice.
    if (handle && !component.startCalled && !component.startQueued) {
        component.startQueued = true;
        startQueue.emplace_back(&component);
    }
}

void World::RunDisable(Component& component) {
    if (!component.enabledState) return;
    // Cleared before OnDisable, so a nested disable or destroy from inside that step does not run
    // it a second time.
    component.enabledState = false;
    DetachComponentLists(component);
    Guarded(&component, "OnDisable", [&component] { component.OnDisable(); });
}

void World::UpdateHierarchyActive(SceneObject& object, bool parentActive) {
    HierarchyChanged();
    // An object is active only if it and all its ancestors are. Example: under an inactive parent
    // a child with activeSelf true still gets false, and it passes that on to its own children.
    object.activeInHierarchy = parentActive && object.activeSelf;
    for (Transform* child : object.GetTransform().Children()) {
        UpdateHierarchyActive(child->GetSceneObject(), object.activeInHierarchy);
    }
}

// Expects the active flags to be up to date already. Objects that have run their steps before are
// left alone by awakeCalled and enabledState, so a repeated call for the same subtree does no
// harm.
void World::ActivateSubtree(SceneObject& object) {
    if (deferDepth > 0) {
        deferredObjects.emplace_back(&object);
        return;
    }
    // The subtree as it stands now; objects that the steps add to it run their own steps.
    if (object.GetTransform().ChildCount() == 0) {
        if (object.ActiveInHierarchy()) RunCreationAndEnable(object);
        return;
    }
    std::vector<SceneObject*> subtree;
    CollectPreOrder(object, subtree);
    std::vector<Ref<SceneObject>> handles(subtree.begin(), subtree.end());
    for (auto& h : handles) {
        SceneObject* so = h.Get();
        // Steps of earlier objects may have destroyed this one or made it inactive.
        if (so == nullptr || !so->ActiveInHierarchy()) continue;
        RunCreationAndEnable(*so);
    }
}

void World::RunCreationAndEnable(SceneObject& object) {
    const Ref<SceneObject> self(&object);
    // Walks by index and reads the size afresh each round, since Awake or OnEnable may add
    // components and move the array.
    for (size_t i = 0; i < object.components.size(); ++i) {
        Component& c = *object.components[i];
        Ref<Component> ch(&c);
        RunCreation(c);
        // If the object itself is gone, its component list is gone too, so the loop must end
        // before reading it again.
        if (!ch || !self) break;
        RunEnable(c);
        if (!self) break;
    }
}

// Notes who was active, updates the flags, stops the routines and only then runs OnDisable, so
// that step already sees its object as inactive. Objects that were inactive before are left out,
// having had their OnDisable earlier.
void World::DeactivateSubtree(SceneObject& object) {
    std::vector<SceneObject*> subtree;
    CollectPreOrder(object, subtree);
    std::vector<SceneObject*> wasActive;
    for (SceneObject* so : subtree) {
        if (so->activeInHierarchy) wasActive.push_back(so);
    }
    Transform* parent = object.GetTransform().Parent();
    UpdateHierarchyActive(object, parent == nullptr || parent->GetSceneObject().ActiveInHierarchy());
    // Routines of the objects that went inactive stop for good.
    for (SceneObject* so : wasActive) {
        for (const auto& c : so->components) {
            // This belongs to the object going inactive: RunDisable alone leaves the routines of a
            // disabled component in place.
            if (c->ownsRoutines) StopRoutinesOf(*c);
        }
    }
    std::vector<Ref<SceneObject>> handles(wasActive.begin(), wasActive.end());
    for (auto& h : handles) {
        SceneObject* so = h.Get();
        if (so == nullptr) continue;
        for (size_t i = 0; i < so->components.size(); ++i) RunDisable(*so->components[i]);
    }
}

// ---------------------------------------------------------------- deferred creation

World::DeferredCreation::DeferredCreation(World& w) : world(w) { ++world.deferDepth; }

// Only the end of the outermost scope starts the work. With two nested scopes the depth goes from
// 2 to 1 without effect, and then to 0, where FinishDeferred runs.
World::DeferredCreation::~DeferredCreation() {
    if (--world.deferDepth == 0) world.FinishDeferred();
}

void World::FinishDeferred() {
    std::vector<Ref<SceneObject>> pending;
    // Swapped out first, so that a new deferral begun by one of the steps fills a fresh list
    // rather than the one being walked.
    pending.swap(deferredObjects);
    for (auto& h : pending) {
        SceneObject* so = h.Get();
        // An object may be listed along with its parent and so be reached twice; the flags on its
        // components make the second visit do nothing.
        if (so != nullptr && so->ActiveInHierarchy()) ActivateSubtree(*so);
    }
}

// ---------------------------------------------------------------- lookups

void World::ObjectList::Add(SceneObject* object) {
    // The first object sits in the list itself, so a name or tag used once needs no heap array.
    if (first == nullptr) {
        first = object;
    } else {
        more.push_back(object);
    }
}

void World::ObjectList::Remove(SceneObject* object) {
    more.erase(std::remove(more.begin(), more.end(), object), more.end());
    if (first != object) return;
    if (more.empty()) {
        first = nullptr;
    } else {
        // The next object moves up, so first is null only when the list is empty. Example:
        // removing A from first A, more B and C leaves first B, more C.
        first = more.front();
        more.erase(more.begin());
    }
}

void World::Index(NameIndex& index, const std::string& key, SceneObject& object) {
    index[key].Add(&object);
}

// Most objects carry no tag: they stay out of the tag index, so destroying one is not a
// walk over every untagged object; lookups of "Untagged" itself walk the scene instead.
void World::IndexTag(const std::string& tag, SceneObject& object) {
    HierarchyChanged();
    if (tag != kUntagged) Index(tagIndex, tag, object);
}

void World::UnindexTag(const std::string& tag, SceneObject& object) {
    HierarchyChanged();
    if (tag != kUntagged) Unindex(tagIndex, tag, object);
}

void World::Unindex(NameIndex& index, const std::string& key, SceneObject& object) {
    auto it = index.find(key);
    if (it == index.end()) return;
    it->second.Remove(&object);
    // Empty entries are erased, so names no longer in use do not pile up in the map.
    if (it->second.Empty()) index.erase(it);
}

bool World::PreOrderLess(const SceneObject& a, const SceneObject& b) {
    const Transform* ta = nullptr;
    const Transform* tb = nullptr;
    // A result other than 0 settles the order by its sign. On 0, ta and tb have been set to two
    // children of the same parent, one above or equal to each object.
    if (const int decided = PreOrderParting(a, b, ta, tb)) return decided < 0;
    // Siblings: whichever the parent lists first.
    for (const Transform* sibling : ta->Parent()->Children()) {
        if (sibling == ta) return true;
        if (sibling == tb) return false;
    }
    return false;
}

// One pass keeps the earliest active object so far, which takes fewer comparisons than sorting;
// the result is null when none is active.
SceneObject* World::FirstActive(const ObjectList& candidates) {
    SceneObject* best = nullptr;
    PreOrderComparer less;
    candidates.ForEach([&best, &less](SceneObject* so) {
        if (so->ActiveInHierarchy() && (best == nullptr || less(*so, *best))) best = so;
    });
    return best;
}

SceneObject* World::Find(std::string_view name) const {
    auto it = nameIndex.find(name);
    if (it == nameIndex.end()) return nullptr;
    return FirstActive(it->second);
}

SceneObject* World::FindWithTag(std::string_view tag) const {
    // An undefined tag throws, while a defined tag that no active object carries gives null.
    if (!IsTagDefined(tag)) throw UndefinedTagError(tag);
    if (tag == kUntagged) {
        SceneObject* found = nullptr;
        ForEachActiveObject([&found](SceneObject& so) {
            if (so.Tag() == kUntagged) found = &so;
            return found == nullptr;
        });
        return found;
    }
    auto kept = firstOfTag.find(tag);
    // Looked up by view first, so a string is built only the first time a tag is asked for.
    if (kept == firstOfTag.end()) kept = firstOfTag.emplace(std::string(tag), FirstOfTag{}).first;
    // The kept answer, including none, holds while hierarchyVersion stands still. Code that
    // changes tags, parents, roots or active flags must therefore call HierarchyChanged().
    if (kept->second.version != hierarchyVersion) {
        auto it = tagIndex.find(tag);
        kept->second.object = it == tagIndex.end() ? nullptr : FirstActive(it->second);
        kept->second.version = hierarchyVersion;
    }
    return kept->second.object;
}

std::vector<SceneObject*> World::FindObjectsWithTag(std::string_view tag) const {
    if (!IsTagDefined(tag)) throw UndefinedTagError(tag);
    std::vector<SceneObject*> out;
    if (tag == kUntagged) {
        ForEachActiveObject([&out](SceneObject& so) {
            if (so.Tag() == kUntagged) out.push_back(&so);
            return true;
        });
        return out;
    }
    auto it = tagIndex.find(tag);
    if (it == tagIndex.end()) return out;
    it->second.ForEach([&out](SceneObject* so) {
        if (so->ActiveInHierarchy()) out.push_back(so);
    });
    PreOrderComparer less;
    // The index is in order of adding, so sorting is what gives hierarchy order, as the walk for
    // "Untagged" does by itself.
    std::sort(out.begin(), out.end(), [&less](SceneObject* a, SceneObject* b) { return less(*a, *b); });
    return out;
}

namespace {

// Pre-order over an active subtree without a heap stack, so that lookups made every frame
// (the main camera) allocate nothing; false once the visitor stops the walk.
bool VisitActive(SceneObject& object, const std::function<bool(SceneObject&)>& visit) {
    if (!visit(object)) return false;
    const auto& children = object.GetTransform().Children();
    for (size_t i = 0; i < children.size(); ++i) {
        SceneObject& child = children[i]->GetSceneObject();
        if (child.ActiveInHierarchy() && !VisitActive(child, visit)) return false;
    }
    return true;
}

}  // namespace

void World::ForEachActiveObject(const std::function<bool(SceneObject&)>& visit) const {
    for (size_t r = 0; r < roots.size(); ++r) {
        // No object below an inactive root is active, so the whole tree is left out.
        if (!roots[r]->ActiveInHierarchy()) continue;
        if (!VisitActive(*roots[r], visit)) return;
    }
}

void World::AddRoot(SceneObject& object) {
    // Roots are kept sorted by instance ID, whatever the order in which they become roots.
    // Example: with roots 10 and 15, an unparented object 12 goes between them. Adding a root that
    // is already there changes nothing.
    auto it = std::lower_bound(roots.begin(), roots.end(), &object, [](SceneObject* a, SceneObject* b) {
        return a->GetInstanceID() < b->GetInstanceID();
    });
    if (it != roots.end() && *it == &object) return;
    roots.insert(it, &object);
    HierarchyChanged();
}

void World::RemoveRoot(SceneObject& object) {
    auto it = std::lower_bound(roots.begin(), roots.end(), &object, [](SceneObject* a, SceneObject* b) {
        return a->GetInstanceID() < b->GetInstanceID();
    });
    // An object that is not a root is passed over quietly; DestroyNow counts on this when it calls
    // here for children.
    if (it != roots.end() && *it == &object) {
        roots.erase(it);
        HierarchyChanged();
    }
}

// ---------------------------------------------------------------- routines

RoutineHandle World::StartRoutine(Component& owner, Routine routine) {
    if (!routine.Valid()) return {};
    if (!owner.owner->ActiveInHierarchy()) {
        Log::Error("Routine couldn't be started because the scene object '" + owner.Name() + "' is inactive!");
        return {};
    }
    RoutineRecord record;
    // Ids only grow and records are appended, so routines is sorted by id, as the binary search in
    // FindRoutine requires.
    record.id = nextRoutineId++;
    record.handle = routine.Release();
    record.owner = &owner;
    record.startFrame = clock.frameCount;
    routines.push_back(std::move(record));
    ++liveRoutines;
    // The id is copied because the record may move during the first step. That step may even end
    // the routine, and the returned handle then names a dead one, for which StopRoutine does
    // nothing more.
    const RoutineHandle handle{routines.back().id};
    routinesByOwner[&owner].push_back(handle.id);
    owner.ownsRoutines = true;
    // The first step runs inside this call.
    ResumeRoutine(handle.id);
    return handle;
}

// The pointer holds only until a routine is started or the records are compacted, so callers
// search again after running routine code.
World::RoutineRecord* World::FindRoutine(uint64_t id) {
    auto it = std::lower_bound(routines.begin(), routines.end(), id,
                               [](const RoutineRecord& r, uint64_t value) { return r.id < value; });
    return it != routines.end() && it->id == id ? &*it : nullptr;
}

void World::ResumeRoutine(uint64_t id) {
    RoutineRecord* record = FindRoutine(id);
    if (record == nullptr || record->dead) return;
    Routine::Handle h = record->handle;
    Component* owner = record->owner;
    // While this is set, KillRoutine only marks the record dead, since a frame cannot be destroyed
    // while its code runs.
    record->running = true;
    h.promise().waitKind = Routine::WaitKind::None;
    h.resume();
    // The records may have grown (and moved) while the routine ran: find it again.
    record = FindRoutine(id);
    if (record == nullptr) return;
    record->running = false;
    // Renewed after each resume, so RunRoutines does not resume the routine again in the same
    // frame.
    record->startFrame = clock.frameCount;
    bool ended = h.done();
    if (h.promise().exception) {
        ReportException(Ref<Component>(owner).Get(), "routine", h.promise().exception);
        h.promise().exception = nullptr;
        ended = true;
    }
    // Ended, or stopped while it ran (its frame could not go then).
    if (ended || record->dead) KillRoutine(*record);
}

// May be called twice for one record. When a routine stops itself, the first call marks it dead
// and adjusts the counts but leaves the running frame; ResumeRoutine calls again after it
// suspends, and the frame is destroyed then. The record itself stays until CompactRoutines.
void World::KillRoutine(RoutineRecord& record) {
    if (!record.dead) {
        record.dead = true;
        --liveRoutines;
        ++deadRoutines;
        ForgetOwner(record);
    }
    if (!record.running && record.handle) {
        record.handle.destroy();
        record.handle = {};
    }
}

void World::ForgetOwner(const RoutineRecord& record) {
    auto it = routinesByOwner.find(record.owner);
    if (it == routinesByOwner.end()) return;
    auto& ids = it->second;
    ids.erase(std::remove(ids.begin(), ids.end(), record.id), ids.end());
    if (ids.empty()) {
        // ownsRoutines is true just while the owner has an entry in the map, which lets others
        // skip the lookup.
        record.owner->ownsRoutines = false;
        routinesByOwner.erase(it);
    }
}

void World::StopRoutine(RoutineHandle handle) {
    if (!handle) return;
    if (RoutineRecord* record = FindRoutine(handle.id)) KillRoutine(*record);
}

void World::StopRoutinesOf(const Component& owner) {
    if (!owner.ownsRoutines) return;
    const_cast<Component&>(owner).ownsRoutines = false;
    auto it = routinesByOwner.find(&owner);
    if (it == routinesByOwner.end()) return;
    // The ids are moved out and the entry erased before the loop, so ForgetOwner finds no entry,
    // neither changing the ids under the loop nor touching the owner.
    const std::vector<uint64_t> ids = std::move(it->second);
    routinesByOwner.erase(it);
    for (uint64_t id : ids) {
        if (RoutineRecord* record = FindRoutine(id)) KillRoutine(*record);
    }
}

size_t World::RoutineCount() const { return liveRoutines; }

void World::RunRoutines() {
    if (liveRoutines == 0) return;
    std::vector<uint64_t> due;
    for (const RoutineRecord& r : routines) {
        // A routine started in the Update of frame 5 has startFrame 5 and is resumed in frame 6 at
        // the earliest.
        if (r.dead || r.running || r.startFrame >= clock.frameCount) continue;
        due.push_back(r.id);
    }
    // Works from ids, since a resumed routine may start others, which moves the records, or stop
    // ones still due.
    for (uint64_t id : due) {
        RoutineRecord* record = FindRoutine(id);
        if (record == nullptr || record->dead) continue;
        auto& promise = record->handle.promise();
        bool ready = false;
        switch (promise.waitKind) {
            case Routine::WaitKind::None:
            case Routine::WaitKind::NextFrame: ready = true; break;
            // Tested once a frame, so a wait ends at the first frame at or past its time: with
            // steps of 0.1 and waitUntil 0.25 it ends at about 0.3.
            case Routine::WaitKind::Seconds: ready = clock.time >= promise.waitUntil; break;
            // Unscaled time also advances when timeScale is 0, so these waits end even then.
            case Routine::WaitKind::UnscaledSeconds: ready = clock.unscaledTime >= promise.waitUntil; break;
            case Routine::WaitKind::Until: {
                try {
                    ready = promise.condition ? promise.condition() : true;
                } catch (...) {
                    record = FindRoutine(id);
                    ReportException(record != nullptr ? Ref<Component>(record->owner).Get() : nullptr, "routine",
                                    std::current_exception());
                    // A condition that throws ends its routine; otherwise it would be asked again
                    // each frame.
                    StopRoutine(RoutineHandle{id});
                    continue;
                }
                break;
            }
        }
        if (!ready) continue;
        // The condition may have started other routines (the records moved) or stopped this one.
        record = FindRoutine(id);
        if (record == nullptr || record->dead) continue;
        auto& resumed = record->handle.promise();
        // Dropped before the resume, so whatever the condition captured is released by then.
        if (resumed.waitKind == Routine::WaitKind::Until) resumed.condition = nullptr;
        ResumeRoutine(id);
    }
}

// Step calls this at its end, when no loop is walking the records. remove_if keeps the order, so
// they stay sorted by id; dead records whose frame is not yet destroyed stay and are counted
// again.
void World::CompactRoutines() {
    if (deadRoutines == 0) return;
    routines.erase(std::remove_if(routines.begin(), routines.end(),
                                  [](const RoutineRecord& r) { return r.dead && !r.running && !r.handle; }),
                   routines.end());
    deadRoutines = static_cast<size_t>(
        std::count_if(routines.begin(), routines.end(), [](const RoutineRecord& r) { return r.dead; }));
}

// ---------------------------------------------------------------- frame loop

void World::RunStarts() {
    // Repeats until the queue stays empty, so a component enabled by a Start gets its own Start in
    // the same call, before the updates.
    while (!startQueue.empty()) {
        std::vector<Ref<Component>> queue;
        queue.swap(startQueue);
        for (auto& h : queue) {
            Component* c = h.Get();
            if (c == nullptr) continue;
            c->startQueued = false;
            // A component disabled since it was queued is passed over with startQueued already
            // cleared, so RunEnable can queue it again later.
            if (c->startCalled || !c->enabledState || !ShouldRun(*c)) continue;
            c->startCalled = true;
            Guarded(c, "Start", [c] { c->Start(); });
        }
    }
}

// How far ahead of the walk the per-frame lists fetch components into the cache: the
// components lie apart in memory, and with many of them the walk waits on memory.
constexpr size_t kStepsAhead = 4;

void World::RunUpdates() {
    updateList.Settle();
    updateList.BeginWalk();
    // The size is fixed here; components that join during the walk wait in the list for the next
    // Settle.
    const size_t n = updateList.Size();
    for (size_t i = 0; i < n; ++i) {
        updateList.Prefetch(i + kStepsAhead);
        Component* c = updateList.At(i);
        if (c == nullptr || !c->startCalled || !c->enabledState) continue;
        if (!playing && !c->RunsInEditor()) continue;
        Guarded(c, "Update", [c] { c->Update(); });
        // Still in its place (not destroyed or disabled meanwhile) and without its own step.
        if (updateList.At(i) == c && c->noUpdate) {
            updateList.Drop(i);
            // The component stays enabled and only leaves this list; the flag must follow, or
            // DetachComponentLists would call Leave for it later.
            c->inUpdateList = false;
        }
    }
    updateList.EndWalk();
}

void World::RunLateUpdates() {
    lateUpdateList.Settle();
    lateUpdateList.BeginWalk();
    const size_t n = lateUpdateList.Size();
    for (size_t i = 0; i < n; ++i) {
        lateUpdateList.Prefetch(i + kStepsAhead);
        Component* c = lateUpdateList.At(i);
        // A component created during this frame's Update is merged in by Settle but has had no
        // Start yet, so its first LateUpdate comes in the next frame.
        if (c == nullptr || !c->startCalled || !c->enabledState) continue;
        if (!playing && !c->RunsInEditor()) continue;
        Guarded(c, "LateUpdate", [c] { c->LateUpdate(); });
        // The place in the list is compared first, because c may have been destroyed by its own
        // step and must not be read then.
        if (lateUpdateList.At(i) == c && c->noLateUpdate) {
            lateUpdateList.Drop(i);
            c->inLateUpdateList = false;
        }
    }
    lateUpdateList.EndWalk();
}

void World::ProcessDestroyQueue() {
    // Destroy steps may queue further objects; the loop handles those in the same call.
    while (!destroyQueue.empty()) {
        std::vector<Ref<Object>> queue;
        queue.swap(destroyQueue);
        for (auto& h : queue) {
            Object* o = h.Get();
            if (o == nullptr) continue;
            DestroyImmediate(o);
        }
    }
}

void World::Step(float deltaTime) {
    inFrame = true;
    clock.unscaledDeltaTime = deltaTime;
    // Example: a step of 0.02 with timeScale 0.5 adds 0.01 to time and 0.02 to unscaledTime.
    clock.deltaTime = deltaTime * clock.timeScale;
    clock.time += static_cast<double>(clock.deltaTime);
    clock.unscaledTime += static_cast<double>(deltaTime);
    ++clock.frameCount;

    // A copy, since a system may add or remove systems; one added during the frame takes part from
    // the next.
    std::vector<WorldSystem*> frameSystems = systems;
    for (WorldSystem* s : frameSystems) Guarded(nullptr, "BeginFrame", [s] { s->BeginFrame(); });
    RunStarts();
    RunUpdates();
    RunRoutines();
    if (tasks) tasks->RunContinuations(clock.frameCount);
    RunLateUpdates();
    for (WorldSystem* s : frameSystems) Guarded(nullptr, "Render", [s] { s->Render(); });
    ProcessDestroyQueue();
    for (WorldSystem* s : frameSystems) Guarded(nullptr, "EndFrame", [s] { s->EndFrame(); });
    // A second pass takes what the EndFrame calls queued, so it does not linger into the next
    // frame.
    ProcessDestroyQueue();

    CompactRoutines();
    inFrame = false;

    // A Quit() during the frame only sets the request; its steps run here, outside the walks of
    // the lists.
    if (quitRequested && !quitStepsRun) RunQuitSteps();
}

void World::StepFrames(int frames, float deltaTime) {
    for (int i = 0; i < frames; ++i) Step(deltaTime);
}

void World::Quit() {
    quitRequested = true;
    if (!inFrame && !quitStepsRun) RunQuitSteps();
}

void World::RunQuitSteps() {
    // Set before the steps run, so a Quit() called from OnApplicationQuit does not start them
    // again.
    quitStepsRun = true;
    quitting = true;
    // Collected first, as the steps may destroy objects or change the hierarchy that is being
    // walked.
    std::vector<Ref<Component>> all;
    ForEachActiveObject([&all](SceneObject& so) {
        for (auto& c : so.Components()) {
            if (c->awakeCalled && dynamic_cast<Transform*>(c.get()) == nullptr) all.emplace_back(c.get());
        }
        return true;
    });
    for (auto& h : all) {
        Component* c = h.Get();
        if (c == nullptr || !ShouldRun(*c)) continue;
        Guarded(c, "OnApplicationQuit", [c] { c->OnApplicationQuit(); });
    }
}

void World::AddSystem(WorldSystem* system) {
    if (std::find(systems.begin(), systems.end(), system) == systems.end()) systems.push_back(system);
    // Emptied whenever systems changes, so that no entry outlives the set of systems it was made
    // from.
    foundSystems.clear();
}

void World::RemoveSystem(WorldSystem* system) {
    systems.erase(std::remove(systems.begin(), systems.end(), system), systems.end());
    foundSystems.clear();
}

BackgroundTasks& World::Tasks() {
    // Made on first use; the other places test the pointer, so a world that never asks for tasks
    // makes no store.
    if (!tasks) tasks = std::make_unique<BackgroundTasks>();
    return *tasks;
}

// ---------------------------------------------------------------- errors

void World::ReportException(const Component* component, const char* step, std::exception_ptr error) {
    const std::string message = ExceptionMessage(error);
    std::string context = step;
    // Without a component the context is the step name alone, as for a routine whose owner is
    // gone.
    if (component != nullptr) context += " of " + component->ToString();
    Log::Write(LogType::Error, message, context);
}

}  // namespace Engine
