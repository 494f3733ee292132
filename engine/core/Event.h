#pragma once
// Multicast event. Subscribers are added and removed by identity (object + member
// function, or the token returned by Add). Raising walks a snapshot of the count:
// subscribers added during a raise wait for the next one, subscribers removed during
// a raise are skipped from then on, and the list is compacted after the outermost raise.
//
// Raising allocates nothing: member subscribers are a plain object + method pair, and
// a handler added as a function lives in its own heap cell that is only freed once no
// raise is running, so a call runs in place even when it removes itself or when a new
// subscriber makes the list grow under it.
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

template <class... Args> class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Token = std::uint64_t;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    Token Add(Handler handler) {
        Entry e;
        e.handler = std::make_unique<Handler>(std::move(handler));
        e.token = ++m_NextToken;
        m_Entries.push_back(std::move(e));
        return m_Entries.back().token;
    }

    template <class C> void Add(C* object, void (C::*method)(Args...)) {
        Entry e;
        e.thunk = &CallMember<C>;
        e.object = static_cast<void*>(object);
        e.key = KeyOf(method);
        e.token = ++m_NextToken;
        m_Entries.push_back(std::move(e));
    }

    // Removes the most recently added matching subscriber, as multicast delegates do.
    bool Remove(Token token) {
        for (auto it = m_Entries.rbegin(); it != m_Entries.rend(); ++it)
            if (it->live && it->token == token) return Drop(*it);
        return false;
    }

    template <class C> bool Remove(C* object, void (C::*method)(Args...)) {
        const void* target = static_cast<const void*>(object);
        const MethodKey key = KeyOf(method);
        for (auto it = m_Entries.rbegin(); it != m_Entries.rend(); ++it)
            if (it->live && it->thunk && it->object == target && it->key == key) return Drop(*it);
        return false;
    }

    void Clear() {
        for (auto& e : m_Entries)
            e.live = false;
        m_Dirty = true;
        if (m_Raising == 0) Compact();
    }

    void Raise(Args... args) {
        RaiseScope scope(*this);
        const std::size_t count = m_Entries.size();
        for (std::size_t i = 0; i < count; ++i) {
            // Read the entry before the call: a subscriber added inside may move the list.
            const Entry& e = m_Entries[i];
            if (!e.live) continue;
            if (e.thunk) {
                auto* thunk = e.thunk;
                void* object = e.object;
                const MethodKey key = e.key;
                thunk(object, key, args...);
            } else {
                Handler* handler = e.handler.get();
                (*handler)(args...);
            }
        }
    }
    void operator()(Args... args) { Raise(std::forward<Args>(args)...); }

    std::size_t Count() const {
        std::size_t n = 0;
        for (const auto& e : m_Entries)
            n += e.live ? 1 : 0;
        return n;
    }
    bool Empty() const { return Count() == 0; }

private:
    struct MethodKey {
        unsigned char bytes[2 * sizeof(void*)] = {};
        friend bool operator==(const MethodKey& a, const MethodKey& b) {
            return std::memcmp(a.bytes, b.bytes, sizeof a.bytes) == 0;
        }
    };
    using Thunk = void (*)(void*, const MethodKey&, Args...);
    struct Entry {
        std::unique_ptr<Handler> handler; // function subscribers
        Thunk thunk = nullptr;            // member subscribers
        void* object = nullptr;
        MethodKey key;
        Token token = 0;
        bool live = true;
    };
    struct RaiseScope {
        explicit RaiseScope(Event& event) : e(event) { ++e.m_Raising; }
        ~RaiseScope() {
            if (--e.m_Raising == 0 && e.m_Dirty) e.Compact();
        }
        RaiseScope(const RaiseScope&) = delete;
        RaiseScope& operator=(const RaiseScope&) = delete;
        Event& e;
    };

    template <class M> static MethodKey KeyOf(M method) {
        static_assert(sizeof(M) <= sizeof(MethodKey::bytes));
        MethodKey k;
        std::memcpy(k.bytes, &method, sizeof(M));
        return k;
    }

    template <class C> static void CallMember(void* object, const MethodKey& key, Args... args) {
        void (C::*method)(Args...);
        std::memcpy(&method, key.bytes, sizeof method);
        (static_cast<C*>(object)->*method)(std::forward<Args>(args)...);
    }

    bool Drop(Entry& e) {
        e.live = false;
        m_Dirty = true;
        if (m_Raising == 0) Compact();
        return true;
    }

    void Compact() {
        std::erase_if(m_Entries, [](const Entry& e) { return !e.live; });
        m_Dirty = false;
    }

    std::vector<Entry> m_Entries;
    Token m_NextToken = 0;
    int m_Raising = 0;
    bool m_Dirty = false;
};

} // namespace engine
