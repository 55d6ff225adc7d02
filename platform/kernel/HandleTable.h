// The objects behind the layer's handles (windows, device contexts, brushes, fonts, icons). A handle is a
// number that is never handed out twice, so a stale or foreign handle finds nothing instead of freed memory.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>

// The next handle value, shared by every table so that handles of different kinds never coincide.
uintptr_t NextHandleValue();

template <class T>
class HandleTable {
public:
    template <class Handle>
    Handle Add(std::unique_ptr<T> object) {
        uintptr_t value = NextHandleValue();
        objects_[value] = std::move(object);
        return reinterpret_cast<Handle>(value);
    }
    template <class Handle>
    T* Find(Handle handle) const {
        auto key = reinterpret_cast<uintptr_t>(handle);
        Recent& recent = recent_[Slot(key)];
        if (recent.key == key && key != 0)
            return recent.object;
        auto found = objects_.find(key);
        if (found == objects_.end())
            return nullptr;
        // Only objects found are remembered: a handle not yet handed out may be handed out later.
        recent = Recent{key, found->second.get()};
        return recent.object;
    }
    template <class Handle>
    bool Remove(Handle handle) {
        auto key = reinterpret_cast<uintptr_t>(handle);
        Recent& recent = recent_[Slot(key)];
        if (recent.key == key)
            recent = Recent{};
        return objects_.erase(key) != 0;
    }
    void Clear() {
        recent_.fill(Recent{});
        objects_.clear();
    }
    template <class Predicate>
    void RemoveIf(Predicate remove) {
        recent_.fill(Recent{});
        std::erase_if(objects_, [&remove](const auto& entry) { return remove(*entry.second); });
    }

private:
    struct Recent {
        uintptr_t key = 0;
        T* object = nullptr;
    };
    // Handles are handed out in steps of 4, so neighbouring ones fall into different slots.
    static size_t Slot(uintptr_t key) { return (key >> 2) % RecentSlots; }
    static constexpr size_t RecentSlots = 16;

    // Hashed: every message and every paint looks windows up by handle, many times over.
    std::unordered_map<uintptr_t, std::unique_ptr<T>> objects_;
    // The objects most recently found: a message and the calls it makes look up the same few handles
    // again and again.
    mutable std::array<Recent, RecentSlots> recent_{};
};
