/*
 * Builds and changes the tree of scene objects and runs the component hooks that follow from it.
 * Each parent owns its children through unique_ptr, while the engine holds the roots, so moving an
 * object means passing that ownership along. Activity is cached per object and refreshed down the
 * subtree when a flag or parent changes, which then wakes or disables components. While the engine
 * is building, waking goes to its queue instead; Destroy likewise only marks and queues.
 */
#include "engine/core/Object.h"

#include <algorithm>
#include <typeinfo>

#include "engine/core/CloneMap.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace eng {
namespace {

// Splits "A/B/C" at the first slash.
std::pair<std::string_view, std::string_view> SplitPath(std::string_view path) {
    size_t slash = path.find('/');
    // A last name comes back with an empty rest, which Find and FindObject take as the end of the
    // path. "A/B/C" gives "A" and "B/C".
    if (slash == std::string_view::npos) return {path, {}};
    return {path.substr(0, slash), path.substr(slash + 1)};
}

// Lists a parent before its children; Instantiate depends on this order when it computes active
// flags.
void CollectSubtree(Object* object, std::vector<Object*>& out) {
    out.push_back(object);
    for (const auto& child : object->children()) CollectSubtree(child.get(), out);
}

}  // namespace

Object::Object(std::string name) : name_(std::move(name)), transform_(this) {}

Object::~Object() {
    // Children go before this object's components, and both while the other members still exist.
    // Left to member destruction, the order would be reversed, since components_ is declared after
    // children_.
    children_.clear();
    components_.clear();
}

Object* Object::Create(std::string name, Object* parent) {
    Engine* engine = parent ? parent->engine_ : Engine::Current();
    if (!engine) {
        Log::Error("Object \"" + name + "\" cannot be created: no engine is running");
        return nullptr;
    }
    std::unique_ptr<Object> owned(new Object(std::move(name)));
    Object* object = owned.get();
    object->engine_ = engine;
    object->parent_ = parent;
    if (parent) {
        parent->children_.push_back(std::move(owned));
    } else {
        engine->AddRoot(std::move(owned));
    }
    // The flag must be set before any component is attached, because Attach reads it to decide
    // whether to wake.
    object->activeInHierarchy_ = parent ? parent->activeInHierarchy_ : true;
    if (engine->building()) engine->QueueWake(object);
    return object;
}

void Object::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->object_ = this;
    components_.push_back(std::move(component));
    if (!engine_) return;
    engine_->Register(raw);
    if (engine_->building()) {
        engine_->QueueWake(this);
    } else if (activeInHierarchy_) {
        // This passes over all components again, but the awake and enabled flags keep earlier ones
        // from getting their hooks twice.
        WakeComponents();
    }
}

void Object::WakeComponents() {
    // Hooks may add components, which can move the list's storage, so the loop uses an index and
    // checks the size anew each time. Each flag is set before its hook, so a nested pass does not
    // repeat the call.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* component = components_[i].get();
        if (component->destroyed_) continue;
        if (!component->awake_) {
            component->awake_ = true;
            component->Awake();
            // Awake may have switched the object off. The remaining components then wait for the
            // next activation.
            if (!activeInHierarchy_) return;
        }
        if (component->enabled_ && !component->enabledCalled_) {
            component->enabledCalled_ = true;
            component->OnEnable();
            if (!component->started_ && engine_) engine_->QueueStart(component);
            if (!activeInHierarchy_) return;
        }
    }
}

void Object::DisableComponents() {
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* component = components_[i].get();
        // OnDisable goes only to components that had OnEnable. Clearing the flag lets the next
        // wake call OnEnable again, while awake_ stays set so that Awake is not repeated.
        if (component->enabledCalled_) {
            component->enabledCalled_ = false;
            component->OnDisable();
        }
    }
}

void Object::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void Object::RefreshActive(bool parentActive) {
    bool now = activeSelf_ && parentActive;
    if (now == activeInHierarchy_) return;
    // Flags first for the whole subtree, so hooks see a consistent hierarchy.
    std::vector<Object*> changed;
    std::vector<Object*> stack{this};
    while (!stack.empty()) {
        Object* object = stack.back();
        stack.pop_back();
        // Parents are popped before their children, so the parent's flag is already up to date
        // here. Only the starting object uses the state passed in.
        bool parentState = object == this ? parentActive : object->parent_->activeInHierarchy_;
        bool state = object->activeSelf_ && parentState;
        // An unchanged object ends the walk on its branch: a child that is switched off itself
        // stays inactive, and so does everything below it.
        if (state == object->activeInHierarchy_) continue;
        object->activeInHierarchy_ = state;
        changed.push_back(object);
        // Pushing in reverse makes the stack yield siblings in list order: for A, B it pushes B,
        // then A, and pops A first.
        for (auto it = object->children_.rbegin(); it != object->children_.rend(); ++it)
            stack.push_back(it->get());
    }
    bool anyRoutines = false;
    for (Object* object : changed) {
        if (now) {
            if (engine_ && engine_->building()) {
                engine_->QueueWake(object);
            } else {
                object->WakeComponents();
            }
        } else {
            object->DisableComponents();
            anyRoutines = anyRoutines || object->hostedRoutines_ > 0;
        }
    }
    if (anyRoutines && engine_) engine_->routines().StopAllOf(this);
}

bool Object::persistent() const {
    const Object* top = this;
    while (top->parent_) top = top->parent_;
    return top->persistent_;
}

Object* Object::root() {
    Object* top = this;
    while (top->parent_) top = top->parent_;
    return top;
}

// Hands ownership to the caller, who must link the object again or it is destroyed. The result is
// null when no owner's list held it.
std::unique_ptr<Object> Object::Detach() {
    std::unique_ptr<Object> owned;
    if (parent_) {
        auto& siblings = parent_->children_;
        auto found =
            std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
        if (found != siblings.end()) {
            owned = std::move(*found);
            siblings.erase(found);
        }
    } else if (engine_) {
        owned = engine_->TakeRoot(this);
    }
    parent_ = nullptr;
    return owned;
}

void Object::SetParent(Object* parent, bool keepWorld) {
    if (parent == parent_) return;
    // Walking up from the new parent finds this object if the move would close a loop, which also
    // covers parent == this.
    for (Object* at = parent; at; at = at->parent_) {
        if (at == this) {
            Log::Error("Object \"" + name_ + "\" cannot become a child of itself or of its own child");
            return;
        }
    }
    // World values are read before detaching, while the old parent still counts towards them.
    glm::vec3 worldPosition = transform_.position();
    glm::quat worldRotation = transform_.rotation();
    glm::vec3 worldScale = transform_.lossyScale();
    bool wasPersistent = persistent();
    std::unique_ptr<Object> owned = Detach();
    if (!owned) return;
    parent_ = parent;
    if (parent) {
        parent->children_.push_back(std::move(owned));
    } else {
        // persistent() reads the flag at the top of the tree only, so a child leaving a persistent
        // root must carry it along.
        owned->persistent_ = wasPersistent;
        engine_->AddRoot(std::move(owned));
    }
    if (keepWorld) {
        transform_.SetPosition(worldPosition);
        transform_.SetRotation(worldRotation);
        glm::vec3 parentScale = parent ? parent->transform_.lossyScale() : glm::vec3(1.f);
        // Dividing by the size and multiplying by the sign keeps mirrored parents right: world 6
        // under parent -2 gives 6 / 2 * -1 = -3. The lower bound avoids division by zero, and the
        // tiny offset gives a zero scale the sign +1.
        transform_.SetLocalScale(worldScale / glm::max(glm::abs(parentScale), glm::vec3(1e-6f)) *
                                 glm::sign(parentScale + glm::vec3(1e-12f)));
    }
    RefreshActive(parent ? parent->activeInHierarchy_ : true);
}

Object* Object::child(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[index].get();
}

int Object::siblingIndex() const {
    const auto& siblings = parent_ ? parent_->children_ : engine_->roots_;
    for (size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) return static_cast<int>(i);
    }
    return -1;
}

void Object::SetSiblingIndex(int index) {
    auto& siblings = parent_ ? parent_->children_ : engine_->roots_;
    int from = siblingIndex();
    if (from < 0) return;
    // The index is the final position, after removal: moving A to 2 in A, B, C leaves B, C, then
    // inserts at the end. Clamping to size - 1 keeps the insertion point valid in the shortened
    // list.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    std::unique_ptr<Object> owned = std::move(siblings[from]);
    siblings.erase(siblings.begin() + from);
    siblings.insert(siblings.begin() + index, std::move(owned));
}

void Object::SetAsLastSibling() {
    const auto& siblings = parent_ ? parent_->children_ : engine_->roots_;
    SetSiblingIndex(static_cast<int>(siblings.size()) - 1);
}

void Object::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

Object* Object::Find(std::string_view path) const {
    if (path.empty()) return nullptr;
    auto [head, rest] = SplitPath(path);
    for (const auto& child : children_) {
        if (child->name_ != head) continue;
        if (rest.empty()) return child.get();
        // Siblings may share a name, so when the rest of the path fails under one, the next is
        // tried. Inactive objects count as matches here.
        if (Object* found = child->Find(rest)) return found;
    }
    return nullptr;
}

std::string Object::Path() const {
    std::string path = name_;
    for (const Object* at = parent_; at; at = at->parent_) path = at->name_ + "/" + path;
    return path;
}

Object* Object::FindObject(std::string_view path) {
    Engine* engine = Engine::Current();
    if (!engine || path.empty()) return nullptr;
    auto [head, rest] = SplitPath(path);
    for (const auto& root : engine->roots()) {
        // An inactive root is skipped at once, since nothing below it can be active.
        if (root->name_ != head || !root->activeInHierarchy_) continue;
        Object* found = rest.empty() ? root.get() : root->Find(rest);
        if (found && found->activeInHierarchy_) return found;
    }
    return nullptr;
}

std::vector<Object*> Object::FindWithTag(std::string_view tag) {
    std::vector<Object*> found;
    Engine* engine = Engine::Current();
    if (!engine) return found;
    std::vector<Object*> all;
    for (const auto& root : engine->roots()) CollectSubtree(root.get(), all);
    for (Object* object : all) {
        if (object->activeInHierarchy_ && object->tag_ == tag) found.push_back(object);
    }
    return found;
}

void Object::Destroy(Object* object) {
    if (!object || object->destroyPending_ || !object->engine_) return;
    // The mark makes repeated calls harmless; the object stays in the tree until the engine
    // handles its queue.
    object->destroyPending_ = true;
    object->engine_->QueueDestroy(object);
}

void Object::Destroy(Component* component) {
    if (!component || component->destroyed_ || !component->object_) return;
    // Set at once, so GetComponent and the wake pass skip the component while it still sits in the
    // list.
    component->destroyed_ = true;
    if (Engine* engine = component->object_->engine_) engine->QueueDestroy(component);
}

void Object::DontDestroyOnLoad(Object* object) {
    if (!object) return;
    object->root()->persistent_ = true;
}

std::unique_ptr<Object> Object::CopyTree(CloneMap& map) const {
    std::unique_ptr<Object> copy(new Object(name_));
    copy->engine_ = engine_;
    copy->tag_ = tag_;
    copy->layer_ = layer_;
    copy->activeSelf_ = activeSelf_;
    copy->transform_.localPosition_ = transform_.localPosition_;
    copy->transform_.localRotation_ = transform_.localRotation_;
    copy->transform_.localScale_ = transform_.localScale_;
    // Each original is recorded with its copy, so that OnCloned can look up counterparts. The copy
    // stays unlinked and inactive until Instantiate places it.
    map.Add(this, copy.get());
    for (const auto& component : components_) {
        if (component->destroyed_) continue;
        std::unique_ptr<Component> cloned = component->Clone();
        if (!cloned) {
            const Component& uncopied = *component;
            Log::Warning(std::string("Copy of \"") + name_ +
                         "\" leaves out a component that cannot be copied (" + typeid(uncopied).name() + ")");
            continue;
        }
        map.Add(component.get(), cloned.get());
        copy->Attach(std::move(cloned));
    }
    for (const auto& child : children_) {
        std::unique_ptr<Object> childCopy = child->CopyTree(map);
        childCopy->parent_ = copy.get();
        copy->children_.push_back(std::move(childCopy));
    }
    return copy;
}

Object* Object::Instantiate(const Object& original, Object* parent) {
    Engine* engine = parent ? parent->engine_ : Engine::Current();
    if (!engine) {
        Log::Error("Object \"" + original.name_ + "\" cannot be copied: no engine is running");
        return nullptr;
    }
    // Building starts before the copy so that Attach queues wake-ups instead of running hooks on a
    // half-built tree. The engine check comes earlier, so each BeginBuild is matched by EndBuild.
    engine->BeginBuild();
    CloneMap map;
    std::unique_ptr<Object> owned = original.CopyTree(map);
    owned->name_ += "(Clone)";
    Object* copy = owned.get();
    copy->parent_ = parent;
    if (parent) {
        parent->children_.push_back(std::move(owned));
    } else {
        engine->AddRoot(std::move(owned));
    }
    std::vector<Object*> copies;
    CollectSubtree(copy, copies);
    for (Object* object : copies) {
        bool parentActive = object->parent_ ? object->parent_->activeInHierarchy_ : true;
        object->activeInHierarchy_ = object->activeSelf_ && parentActive;
    }
    // OnCloned waits until the whole tree is copied, because a component may refer to an object
    // that is copied later than itself.
    for (Object* object : copies) {
        for (auto& component : object->components_) component->OnCloned(map);
    }
    engine->EndBuild();
    return copy;
}

RoutineHandle Object::StartRoutine(Routine routine) {
    if (!engine_) return {};
    return engine_->routines().Start(this, nullptr, std::move(routine));
}

void Object::StopAllRoutines() {
    if (engine_) engine_->routines().StopAllOf(this);
}

}  // namespace eng
