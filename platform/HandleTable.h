// The objects behind the layer's handles (windows, device contexts, brushes, fonts, icons). A handle is a
// number that is never handed out twice, so a stale or foreign handle finds nothing instead of freed memory.
#pragma once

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
        auto found = objects_.find(reinterpret_cast<uintptr_t>(handle));
        return found == objects_.end() ? nullptr : found->second.get();
    }
    template <class Handle>
    bool Remove(Handle handle) {
        return objects_.erase(reinterpret_cast<uintptr_t>(handle)) != 0;
    }
    void Clear() { objects_.clear(); }

private:
    // Hashed: every message and every paint looks windows up by handle, many times over.
    std::unordered_map<uintptr_t, std::unique_ptr<T>> objects_;
};
