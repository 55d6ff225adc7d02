// The shell's calls: special folders, opening documents, icons.
#pragma once

#include "platform/WinTypes.h"

// Declares the calls that find special folders, open documents and fetch icons. The folder numbers
// are plain identifiers, not bits to combine: 0x0006 is its own folder, not 0x0002 with 0x0004.
#define CSIDL_PROGRAMS 0x0002
#define CSIDL_PERSONAL 0x0005
#define CSIDL_FAVORITES 0x0006
#define CSIDL_STARTUP 0x0007
#define CSIDL_RECENT 0x0008
#define CSIDL_STARTMENU 0x000B
#define CSIDL_MYMUSIC 0x000D
#define CSIDL_MYVIDEO 0x000E
#define CSIDL_DESKTOPDIRECTORY 0x0010
#define CSIDL_FONTS 0x0014
#define CSIDL_APPDATA 0x001A
#define CSIDL_WINDOWS 0x0024
#define CSIDL_PROGRAM_FILES 0x0026
#define CSIDL_MYPICTURES 0x0027

// No buffer length is passed, so path needs room for MAX_PATH characters.
BOOL WINAPI SHGetSpecialFolderPath(HWND owner, LPWSTR path, int folder, BOOL create);

// Asks for the started process in hProcess; the caller then owns that handle and closes it with
// CloseHandle.
#define SEE_MASK_NOCLOSEPROCESS 0x00000040

// Carries both request and answer: the caller sets cbSize and the request fields, and reads
// hInstApp and hProcess afterwards.
typedef struct _SHELLEXECUTEINFOW {
    DWORD cbSize;
    ULONG fMask;
    HWND hwnd;
    LPCWSTR lpVerb;
    LPCWSTR lpFile;
    LPCWSTR lpParameters;
    LPCWSTR lpDirectory;
    int nShow;
    HINSTANCE hInstApp;
    LPVOID lpIDList;
    LPCWSTR lpClass;
    void* hkeyClass;
    DWORD dwHotKey;
    HANDLE hIcon;
    HANDLE hProcess;
} SHELLEXECUTEINFOW, *LPSHELLEXECUTEINFOW;
typedef SHELLEXECUTEINFOW SHELLEXECUTEINFO;
typedef LPSHELLEXECUTEINFOW LPSHELLEXECUTEINFO;

BOOL WINAPI ShellExecuteExW(LPSHELLEXECUTEINFOW info);
#define ShellExecuteEx ShellExecuteExW

UINT WINAPI ExtractIconExW(LPCWSTR file, int iconIndex, HICON* large, HICON* small, UINT icons);
BOOL WINAPI DestroyIcon(HICON icon);
