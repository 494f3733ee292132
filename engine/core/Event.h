#pragma once
// Multicast event. Subscribers are added and removed by identity (object + member
// function, or the token returned by Add). Raising walks a snapshot of the count:
// subscribers added during a raise wait for the next one, subscribers removed during
// a raise are skipped from then on, and the list is compacted after the outermost raise.
#include <cstdint>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Token = std::uint64_t;

    Token Add(Handler handler) {
        Token token = ++m_NextToken;
        m_Entries.push_back({std::move(handler), token, nullptr, {}});
        return token;
    }

    template <class C>
    void Add(C* object, void (C::*method)(Args...)) {
        Entry e{[object, method](Args... args) { (object->*method)(std::forward<Args>(args)...); }, ++m_NextToken,
                object, KeyOf(method)};
        m_Entries.push_back(std::move(e));
    }

    // Removes the most recently added matching subscriber, as multicast delegates do.
    bool Remove(Token token) {
        for (auto it = m_Entries.rbegin(); it != m_Entries.rend(); ++it)
            if (it->handler && it->token == token) return Drop(*it);
        return false;
    }

    template <class C>
    bool Remove(C* object, void (C::*method)(Args...)) {
        const MethodKey key = KeyOf(method);
        for (auto it = m_Entries.rbegin(); it != m_Entries.rend(); ++it)
            if (it->handler && it->object == object && it->key == key) return Drop(*it);
        return false;
    }

    void Clear() {
        for (auto& e : m_Entries) Drop(e);
    }

    void Raise(Args... args) {
        ++m_Raising;
        const std::size_t count = m_Entries.size();
        for (std::size_t i = 0; i < count; ++i) {
            // Copy: the handler may remove itself, which would destroy the std::function it runs in.
            if (!m_Entries[i].handler) continue;
            Handler h = m_Entries[i].handler;
            h(args...);
        }
        if (--m_Raising == 0 && m_Dirty) Compact();
    }
    void operator()(Args... args) { Raise(std::forward<Args>(args)...); }

    std::size_t Count() const {
        std::size_t n = 0;
        for (const auto& e : m_Entries) n += e.handler ? 1 : 0;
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
    struct Entry {
        Handler handler;
        Token token;
        const void* object;
        MethodKey key;
    };

    template <class M>
    static MethodKey KeyOf(M method) {
        static_assert(sizeof(M) <= sizeof(MethodKey::bytes));
        MethodKey k;
        std::memcpy(k.bytes, &method, sizeof(M));
        return k;
    }

    bool Drop(Entry& e) {
        if (m_Raising > 0) {
            e.handler = nullptr;
            m_Dirty = true;
        } else {
            e.handler = nullptr;
            Compact();
        }
        return true;
    }

    void Compact() {
        std::erase_if(m_Entries, [](const Entry& e) { return !e.handler; });
        m_Dirty = false;
    }

    std::vector<Entry> m_Entries;
    Token m_NextToken = 0;
    int m_Raising = 0;
    bool m_Dirty = false;
};

} // namespace engine
