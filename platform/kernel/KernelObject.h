// What a kernel HANDLE stands for in this layer: files, folder listings, processes, threads. The handles
// live in one table that knows which of them are open, so that a handle closed already, or never issued,
// finds nothing instead of freed memory: the calls then fail with ERROR_INVALID_HANDLE, as on the platform.
#pragma once

#include "platform/WinBase.h"

#include <memory>

// What a handle stands for; each object carries it, so that a call finds out whether a handle is of the
// kind it takes with one comparison (a listing's walker asks once an entry).
enum class KernelKind { File, Listing, Child };

struct KernelObject {
    explicit KernelObject(KernelKind of) : kind(of) {}
    virtual ~KernelObject() = default;
    const KernelKind kind;
};

// Takes the object into the table and returns its new handle; null (ERROR_NOT_ENOUGH_MEMORY) when the
// table is full.
HANDLE AddKernelObject(std::unique_ptr<KernelObject> object);

// The object of an open handle, or null (with ERROR_INVALID_HANDLE set) for any other value.
KernelObject* FindKernelObject(HANDLE handle);

// Destroys the object of an open handle; false (with ERROR_INVALID_HANDLE set) for any other value.
bool CloseKernelObject(HANDLE handle);

// The object of an open handle of the kind T (whose Kind names it); a handle of another kind counts as
// invalid.
template <class T>
T* FindKernelObject(HANDLE handle) {
    KernelObject* object = FindKernelObject(handle);
    if (object == nullptr || object->kind != T::Kind) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return static_cast<T*>(object);
}
