/*
 * Keeps one shared map from names to getters and runs a getter when its value is asked for, so the
 * values themselves are not stored here. Register gives out a handle that Remove needs;
 * NamedValueScope holds such a handle and removes the registration on destruction.
 */
#include "engine/core/NamedValues.h"

namespace eng {
namespace {

struct Entry {
    int handle;
    NamedValues::Getter getter;
    bool inSummary;
};

struct Registry {
    std::map<std::string, Entry, std::less<>> entries;
    int nextHandle = 1;
};

Registry& State() {
    static Registry registry;
    return registry;
}

}  // namespace

int NamedValues::Register(std::string name, Getter getter, bool inSummary) {
    Registry& registry = State();
    int handle = registry.nextHandle++;
    // Replacing an entry replaces its handle too: if "a" is registered as 1 and then as 2,
    // Remove(1) finds nothing and the newer getter stays.
    registry.entries[std::move(name)] = Entry{handle, std::move(getter), inSummary};
    return handle;
}

void NamedValues::Remove(int handle) {
    auto& entries = State().entries;
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        if (it->second.handle == handle) {
            entries.erase(it);
            return;
        }
    }
}

std::optional<std::string> NamedValues::Get(std::string_view name) {
    auto& entries = State().entries;
    auto found = entries.find(name);
    if (found == entries.end() || !found->second.getter) return std::nullopt;
    return found->second.getter();
}

std::vector<std::string> NamedValues::Names() {
    std::vector<std::string> names;
    for (const auto& [name, entry] : State().entries) names.push_back(name);
    return names;
}

std::map<std::string, std::string> NamedValues::Summary() {
    std::map<std::string, std::string> summary;
    for (const auto& [name, entry] : State().entries) {
        if (entry.inSummary && entry.getter) summary[name] = entry.getter();
    }
    return summary;
}

void NamedValues::Clear() {
    State().entries.clear();
}

NamedValueScope& NamedValueScope::operator=(NamedValueScope&& other) noexcept {
    if (this != &other) {
        // The scope drops its own registration before taking over the other's. Zeroing the other's
        // handle leaves a single owner; 0 can mean none because handles start at 1.
        if (handle_) NamedValues::Remove(handle_);
        handle_ = other.handle_;
        other.handle_ = 0;
    }
    return *this;
}

NamedValueScope::~NamedValueScope() {
    if (handle_) NamedValues::Remove(handle_);
}

}  // namespace eng
