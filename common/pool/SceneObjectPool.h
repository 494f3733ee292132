#pragma once
// Keeps the instances of one template so that short-lived objects (bullets, effects, labels)
// are reused rather than instantiated and destroyed again and again. The pool only keeps the
// books: the owner activates, places and re-parents instances around every acquire and release,
// and hands an instance to Remove from its destruction handling.
#include <algorithm>
#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"

namespace convoy {

template <class T> class SceneObjectPool {
public:
    struct Data {
        T* Element = nullptr;
        // Tells whether Element still exists; the raw pointer is only ever compared.
        engine::Ref<T> Handle;
        bool IsActive = false;
    };

    SceneObjectPool(engine::Template<T> templateObject, int maxSize, int defaultCapacity)
        : _template(std::move(templateObject)), _maxSize(maxSize) {
        const std::size_t capacity = defaultCapacity > 0 ? static_cast<std::size_t>(defaultCapacity) : 0;
        _dataList.reserve(capacity);
        _list.reserve(capacity);
        _activeList.reserve(capacity);
        _inactiveList.reserve(capacity);
    }

    // Pools die with their owner during scene teardown, when the scene destroys the instances
    // itself; only an explicit Dispose destroys them.
    ~SceneObjectPool() = default;
    SceneObjectPool(const SceneObjectPool&) = delete;
    SceneObjectPool& operator=(const SceneObjectPool&) = delete;

    const engine::Template<T>& Template() const { return _template; }
    int MaxSize() const { return _maxSize; }
    const std::vector<T*>& List() const { return _list; }
    const std::vector<T*>& ActiveList() const { return _activeList; }
    const std::vector<T*>& InactiveList() const { return _inactiveList; }
    const std::vector<Data>& DataList() const { return _dataList; }

    int CountAll() const { return static_cast<int>(_dataList.size()); }
    int CountActive() const { return static_cast<int>(_activeList.size()); }
    int CountInactive() const { return CountAll() - CountActive(); }

    // Hands out the oldest inactive instance, or makes a new one while below the maximum.
    // Null when the maximum is reached, and also when the chosen instance was destroyed behind
    // the pool's back (its entry is then marked active, as for any hand-out).
    T* GetInstance() {
        Data* entry = nullptr;
        for (; _firstMaybeInactive < _dataList.size(); ++_firstMaybeInactive) {
            if (!_dataList[_firstMaybeInactive].IsActive) {
                entry = &_dataList[_firstMaybeInactive++];
                break;
            }
        }
        if (!entry) {
            if (static_cast<long long>(_dataList.size()) >= _maxSize) return nullptr;
            entry = Create();
            if (!entry) return nullptr;
            _firstMaybeInactive = _dataList.size();
        }
        T* element = entry->Element;
        EraseFirst(_inactiveList, element);
        _activeList.push_back(element);
        entry->IsActive = true;
        return entry->Handle.Get();
    }

    // Makes one instance ahead of demand. No maximum applies; it is not put on the inactive list
    // (that holds released instances only), but the next GetInstance hands it out first.
    T* Preparation() {
        Data* entry = Create();
        return entry ? entry->Handle.Get() : nullptr;
    }

    void Release(T* element) {
        if (const std::ptrdiff_t index = Find(element); index >= 0) {
            _dataList[static_cast<std::size_t>(index)].IsActive = false;
            _firstMaybeInactive = std::min(_firstMaybeInactive, static_cast<std::size_t>(index));
            _inactiveList.push_back(element);
        }
        EraseFirst(_activeList, element);
    }

    // Forgets the instance; its scene object is neither destroyed nor deactivated.
    void Remove(T* element) {
        if (const std::ptrdiff_t index = Find(element); index >= 0) {
            _dataList.erase(_dataList.begin() + index);
            _firstMaybeInactive = std::min(_firstMaybeInactive, static_cast<std::size_t>(index));
            _newestAt.clear();
            for (std::size_t i = 0; i < _dataList.size(); ++i)
                _newestAt[_dataList[i].Element] = i;
        }
        EraseFirst(_list, element);
        EraseFirst(_activeList, element);
        EraseFirst(_inactiveList, element);
    }

    void ClearInstances() {
        _list.clear();
        _activeList.clear();
        _inactiveList.clear();
        for (Data& data : _dataList)
            if (T* element = data.Handle.Get()) engine::Destroy(element->sceneObject());
        _dataList.clear();
        _newestAt.clear();
        _firstMaybeInactive = 0;
    }

    void Dispose() { ClearInstances(); }

    // Whether an instance this pool made still exists.
    bool IsAlive(const T* element) const {
        const std::ptrdiff_t index = Find(element);
        return index >= 0 && _dataList[static_cast<std::size_t>(index)].Handle;
    }

private:
    // Null when the template is empty (Instantiate has logged it); no entry is made then, so an
    // empty template cannot fill the pool with dead entries.
    Data* Create() {
        T* element = engine::Instantiate(_template);
        if (!element) return nullptr;
        _dataList.push_back(Data{element, engine::Ref<T>(element), false});
        _newestAt[element] = _dataList.size() - 1;
        _list.push_back(element);
        // The hand-out lists keep room for every instance, so releases never grow them.
        _activeList.reserve(_list.capacity());
        _inactiveList.reserve(_list.capacity());
        return &_dataList.back();
    }

    // Identity by pointer. An instance freed behind the pool's back leaves a stale address that a
    // later instance may reuse, so a live entry wins over a dead one at the same address.
    std::ptrdiff_t Find(const T* element) const {
        // Only the newest entry at an address can be live: the older ones' objects were freed
        // before the address came round again.
        if (auto it = _newestAt.find(element); it != _newestAt.end() && _dataList[it->second].Handle)
            return static_cast<std::ptrdiff_t>(it->second);
        std::ptrdiff_t dead = -1;
        for (std::size_t i = 0; i < _dataList.size(); ++i) {
            const Data& data = _dataList[i];
            if (data.Element != element) continue;
            if (data.Handle) return static_cast<std::ptrdiff_t>(i);
            if (dead < 0) dead = static_cast<std::ptrdiff_t>(i);
        }
        return dead;
    }

    static void EraseFirst(std::vector<T*>& list, const T* element) {
        auto it = std::find(list.begin(), list.end(), element);
        if (it != list.end()) list.erase(it);
    }

    engine::Template<T> _template;
    int _maxSize = 0;
    std::vector<Data> _dataList;
    // Every entry before this one is handed out: the search for the oldest inactive one starts
    // here instead of walking past hundreds of bullets in flight.
    std::size_t _firstMaybeInactive = 0;
    // Each address's newest entry, so that a release finds its entry without a walk.
    std::unordered_map<const T*, std::size_t> _newestAt;
    std::vector<T*> _list;
    std::vector<T*> _activeList;
    std::vector<T*> _inactiveList;
};

} // namespace convoy
