#include "engine/anim/AnimationPropertyRegistry.h"

#include <map>

namespace engine {

namespace {
// std::map keeps entries in place, so poses may hold pointers to them across registrations.
std::map<std::string, AnimationPropertyRegistry::Entry, std::less<>>& Entries() {
    // Never destroyed, for poses that outlive static destruction order.
    static auto* entries = new std::map<std::string, AnimationPropertyRegistry::Entry, std::less<>>;
    return *entries;
}
} // namespace

void AnimationPropertyRegistry::Register(std::string name, Setter setter, Getter getter) {
    auto& entries = Entries();
    auto it = entries.find(name);
    if (it == entries.end()) it = entries.emplace(name, Entry{name, {}, {}}).first;
    it->second.setter = std::move(setter);
    it->second.getter = std::move(getter);
}

const AnimationPropertyRegistry::Entry* AnimationPropertyRegistry::Find(std::string_view name) {
    auto& entries = Entries();
    const auto it = entries.find(name);
    return it == entries.end() || !it->second.setter ? nullptr : &it->second;
}

bool AnimationPropertyRegistry::Unregister(std::string_view name) {
    // The entry stays so that poses holding it stay valid; it just stops resolving.
    auto& entries = Entries();
    const auto it = entries.find(name);
    if (it == entries.end() || !it->second.setter) return false;
    it->second.setter = {};
    it->second.getter = {};
    return true;
}

} // namespace engine
