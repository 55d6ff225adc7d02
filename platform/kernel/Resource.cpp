// Program resources. The program file built here carries no resources of its own: every lookup finds
// nothing, so no resource handle is ever valid, and the operations on one do nothing and report so.
#include "platform/WinBase.h"

HRSRC WINAPI FindResourceW(HMODULE, LPCWSTR, LPCWSTR) {
    SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
    return nullptr;
}

HGLOBAL WINAPI LoadResource(HMODULE, HRSRC) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
}

DWORD WINAPI SizeofResource(HMODULE, HRSRC) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
}

// A loaded resource is its data; the null handle gives no data.
LPVOID WINAPI LockResource(HGLOBAL resource) {
    return resource;
}
