/*
 * Looks up a named resource in the program file and returns its memory, which belongs to the
 * module and must not be freed.
 */
#include "ui/ProgramResource.h"

#include "platform/WinBase.h"
#include "runtime/Lifecycle.h"

const void* LoadProgramResource(const WString& name) {
    HRSRC resource = FindResourceW(InstanceHandle, name.CStr(), u"#100");
    if (resource == nullptr)
        return nullptr;
    return LoadResource(InstanceHandle, resource);
}
