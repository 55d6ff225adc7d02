// What a kernel HANDLE points to in this layer: files, processes, threads. CloseHandle deletes the object.
#pragma once

#include "platform/WinTypes.h"

struct KernelObject {
    virtual ~KernelObject() = default;
};

inline KernelObject* ObjectOf(HANDLE handle) {
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE)
        return nullptr;
    return static_cast<KernelObject*>(handle);
}
