/*
 * Numbers finished writes in sequence and keeps one high-water mark of what is kept, so a single
 * comparison answers for any ticket. Callbacks for tickets above the mark queue up until MarkKept
 * raises it.
 */
#include "engine/io/Storage.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace engine {

namespace {

struct State {
    Storage::Ticket last = 0;
    Storage::Ticket kept = 0;
    bool deferred = false;
    std::vector<std::pair<Storage::Ticket, std::function<void()>>> waiting;
};

State& S() {
    static State state;
    return state;
}

} // namespace

Storage::Ticket Storage::NoteWrite() {
    State& s = S();
    ++s.last;
    if (!s.deferred) MarkKept(s.last);
    return s.last;
}

Storage::Ticket Storage::lastWrite() {
    return S().last;
}

bool Storage::IsKept(Ticket ticket) {
    return ticket <= S().kept;
}

std::uint64_t Storage::unkept() {
    return S().last - S().kept;
}

void Storage::WhenKept(Ticket ticket, std::function<void()> then) {
    if (IsKept(ticket)) {
        then();
        return;
    }
    S().waiting.emplace_back(ticket, std::move(then));
}

void Storage::SetDeferredKeeping(bool deferred) {
    S().deferred = deferred;
    // Writes made while deferred count as kept from here on, and their waiting callbacks run
    // before this returns.
    if (!deferred) MarkKept(S().last);
}

bool Storage::deferredKeeping() {
    return S().deferred;
}

void Storage::MarkKept(Ticket upTo) {
    State& s = S();
    // The mark never moves back or passes the last write: with last 5 and kept 3, upTo 9 gives 5
    // and upTo 2 leaves 3.
    s.kept = std::max(s.kept, std::min(upTo, s.last));
    // Callbacks may wait for more writes: the ready ones are taken out before any runs.
    std::vector<std::function<void()>> ready;
    auto& w = s.waiting;
    for (auto it = w.begin(); it != w.end();) {
        if (it->first <= s.kept) {
            ready.push_back(std::move(it->second));
            it = w.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& then : ready)
        then();
}

void Storage::Reset() {
    // Drops waiting callbacks without running them.
    S() = State{};
}

} // namespace engine
