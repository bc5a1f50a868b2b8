#include "engine/physics/Physics.h"

#include <map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace eng {

namespace {

// A trigger and a collider touching it, remembered between checks by weak references.
struct Contact {
    Ref<BoxCollider> trigger;
    Ref<BoxCollider> other;
};

std::map<std::pair<const BoxCollider*, const BoxCollider*>, Contact>& Contacts() {
    static std::map<std::pair<const BoxCollider*, const BoxCollider*>, Contact> contacts;
    return contacts;
}

// Tells every component of `receiver` that `other` entered or left; the list is copied first because
// handlers may add or remove components.
void Notify(Object* receiver, Object* other, bool entered) {
    if (!receiver || !other) return;
    std::vector<Ref<Component>> components;
    for (const auto& component : receiver->components()) components.emplace_back(component.get());
    for (const Ref<Component>& component : components) {
        Component* live = component.Get();
        if (!live || !live->isActiveAndEnabled()) continue;
        if (entered) {
            live->OnTriggerEnter(other);
        } else {
            live->OnTriggerExit(other);
        }
    }
}

}  // namespace

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, bool hitTriggers) {
    std::optional<RaycastHit> best;
    for (BoxCollider* collider : BoxCollider::Active()) {
        if (!hitTriggers && collider->isTrigger) continue;
        const Obb box = collider->WorldBox();
        std::optional<float> distance = box.Intersect(ray);
        if (!distance || *distance > maxDistance) continue;
        if (best && best->distance <= *distance) continue;
        RaycastHit hit;
        hit.collider = collider;
        hit.object = collider->object();
        hit.distance = *distance;
        hit.point = ray.origin + glm::normalize(ray.direction) * *distance;
        hit.normal = box.NormalAt(hit.point);
        best = hit;
    }
    return best;
}

int Physics::Install(Engine& engine) {
    return engine.AddSystem(Engine::Phase::AfterLateUpdate, [] { UpdateTriggers(); });
}

void Physics::UpdateTriggers() {
    auto& contacts = Contacts();
    std::map<std::pair<const BoxCollider*, const BoxCollider*>, Contact> now;
    const std::vector<BoxCollider*> colliders = BoxCollider::Active();
    for (BoxCollider* trigger : colliders) {
        if (!trigger->isTrigger) continue;
        const Obb zone = trigger->WorldBox();
        for (BoxCollider* other : colliders) {
            if (other == trigger || other->object() == trigger->object()) continue;
            // A pair of triggers is one contact, reported once.
            if (other->isTrigger && other < trigger) continue;
            if (zone.Overlaps(other->WorldBox())) now[{trigger, other}] = Contact{trigger, other};
        }
    }
    std::vector<Contact> begun, ended;
    for (const auto& [key, contact] : now) {
        auto found = contacts.find(key);
        // A collider freed and another made at the same address is a new contact.
        if (found == contacts.end() || !found->second.trigger || !found->second.other)
            begun.push_back(contact);
    }
    for (const auto& [key, contact] : contacts) {
        if (!now.count(key) || !contact.trigger || !contact.other) ended.push_back(contact);
    }
    contacts = std::move(now);
    for (const Contact& contact : ended) {
        // A destroyed side cannot be named to the other, so a contact ended by destruction is silent.
        BoxCollider* trigger = contact.trigger.Get();
        BoxCollider* other = contact.other.Get();
        if (trigger && other) {
            Notify(trigger->object(), other->object(), false);
            Notify(other->object(), trigger->object(), false);
        }
    }
    for (const Contact& contact : begun) {
        BoxCollider* trigger = contact.trigger.Get();
        BoxCollider* other = contact.other.Get();
        if (!trigger || !other) continue;
        Notify(trigger->object(), other->object(), true);
        Notify(other->object(), trigger->object(), true);
    }
}

void Physics::ResetTriggers() {
    Contacts().clear();
}

}  // namespace eng
