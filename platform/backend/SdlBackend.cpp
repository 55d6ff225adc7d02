// Stands in for the SDL display driver until it is built into the layer.
#include "platform/backend/SdlBackend.h"

#include <cstdio>

std::unique_ptr<Backend> MakeSdlBackend() {
    std::fputs("startshell: the SDL display driver is not built in yet\n", stderr);
    return nullptr;
}
