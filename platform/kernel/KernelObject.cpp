#include "platform/kernel/KernelObject.h"

#include <cstdint>
#include <vector>

namespace {

// A handle is a slot of the table and the generation of that slot when the handle was issued. Closing
// a handle frees its slot for the next object and counts the slot's generation up, so the old handle no
// longer matches what the slot holds. The values lie far above the window system's handles (which count
// up from 0x10000), so that a window handle is never taken for a kernel one.
static_assert(sizeof(uintptr_t) == 8, "kernel handles carry the generation in the upper half");
constexpr uintptr_t KernelTag = uintptr_t{1} << 60;
constexpr unsigned SlotBits = 24;
constexpr uintptr_t SlotMask = (uintptr_t{1} << SlotBits) - 1;

struct Slot {
    std::unique_ptr<KernelObject> object;
    uint32_t generation = 1;
};

struct Table {
    std::vector<Slot> slots;
    std::vector<uint32_t> free;
};

Table& Handles() {
    static Table table;
    return table;
}

HANDLE HandleOf(size_t slot, uint32_t generation) {
    // Steps of 4, as the platform's handles go.
    return reinterpret_cast<HANDLE>(KernelTag | ((uintptr_t{generation} << SlotBits | slot) << 2));
}

Slot* SlotOf(HANDLE handle) {
    auto value = reinterpret_cast<uintptr_t>(handle);
    if ((value & (KernelTag | 3)) != KernelTag)
        return nullptr;
    value = (value & ~KernelTag) >> 2;
    size_t index = value & SlotMask;
    auto generation = static_cast<uint32_t>(value >> SlotBits);
    Table& table = Handles();
    if (index >= table.slots.size())
        return nullptr;
    Slot& slot = table.slots[index];
    return slot.object != nullptr && slot.generation == generation ? &slot : nullptr;
}

} // namespace

HANDLE AddKernelObject(std::unique_ptr<KernelObject> object) {
    Table& table = Handles();
    size_t index;
    if (!table.free.empty()) {
        index = table.free.back();
        table.free.pop_back();
    } else if (table.slots.size() <= SlotMask) {
        index = table.slots.size();
        table.slots.emplace_back();
    } else {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    Slot& slot = table.slots[index];
    slot.object = std::move(object);
    return HandleOf(index, slot.generation);
}

KernelObject* FindKernelObject(HANDLE handle) {
    Slot* slot = SlotOf(handle);
    if (slot == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return slot->object.get();
}

bool CloseKernelObject(HANDLE handle) {
    Slot* slot = SlotOf(handle);
    if (slot == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return false;
    }
    // The slot is given up before the object goes, so that a destructor that reaches the table finds it
    // consistent. A generation that comes round past its 32 bits starts again at 1.
    std::unique_ptr<KernelObject> object = std::move(slot->object);
    slot->generation = slot->generation == UINT32_MAX ? 1 : slot->generation + 1;
    Table& table = Handles();
    table.free.push_back(static_cast<uint32_t>(slot - table.slots.data()));
    return true;
}
