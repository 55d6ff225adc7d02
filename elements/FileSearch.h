// Walks a folder tree and reports every file whose name matches a wildcard mask, then how many it found.
#pragma once

#include "runtime/Delivery.h"
#include "runtime/Element.h"

struct FileSearch : Element {
    int32_t Count = 0;
    WString MaskLower;
    // Empty means "*".
    WString Mask;
    WString Folder;
    uint8_t TopOnly = 0;
    uint8_t FullPath = 0;
    // 0 reports matching files, 1 folders only, any other value both.
    uint8_t ReportMode = 0;
    Link* FolderLink = nullptr;
    Link* MaskLink = nullptr;
    Link* OnDone = nullptr;
    Link* OnFound = nullptr;
    Link* OnOther = nullptr;

    // Walks the folder depth first, in the order the platform lists it, and sends Count on OnDone.
    static void Search(void* self, Value* value, uint16_t index);
};
