#include "engine/core/Object.h"

#include <vector>

namespace engine {

namespace {
using Slot = detail::ObjectSlot;
struct Table {
    std::vector<Slot> slots{Slot{}}; // slot 0 is never used, so a zero id is always empty
    std::vector<std::uint32_t> free;
    std::size_t live = 0;
    std::uint64_t generation = 0;
};
Table& Objects() {
    // Never destroyed: objects held by other statics may be freed after it would have been.
    static Table* table = new Table;
    return *table;
}
} // namespace

Object::Object() {
    Table& t = Objects();
    std::uint32_t slot;
    if (!t.free.empty()) {
        slot = t.free.back();
        t.free.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(t.slots.size());
        t.slots.push_back({});
        detail::g_ObjectSlots = t.slots.data();
        detail::g_ObjectSlotCount = static_cast<std::uint32_t>(t.slots.size());
    }
    t.slots[slot].object = this;
    m_Id = {slot, t.slots[slot].generation};
    ++t.live;
    ++t.generation;
}

Object::~Object() {
    Table& t = Objects();
    Slot& s = t.slots[m_Id.slot];
    s.object = nullptr;
    ++s.generation;
    t.free.push_back(m_Id.slot);
    --t.live;
    ++t.generation;
}

std::size_t Object::LiveCount() {
    return Objects().live;
}
std::uint64_t Object::Generation() {
    return Objects().generation;
}

} // namespace engine
