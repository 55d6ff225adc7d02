// The common controls: progress bars and up-down arrows.
#pragma once

#include "platform/WinTypes.h"
#include "platform/WinUser.h"

// Callers create these controls by class name and drive them with window messages; the progress
// bar and up-down numbers start at different offsets from WM_USER.
#define PROGRESS_CLASSW u"msctls_progress32"
#define UPDOWN_CLASSW u"msctls_updown32"

#define PBS_SMOOTH 0x01
#define PBS_VERTICAL 0x04
#define PBM_SETRANGE (WM_USER + 1)
#define PBM_SETPOS (WM_USER + 2)
#define PBM_DELTAPOS (WM_USER + 3)
#define PBM_SETSTEP (WM_USER + 4)
#define PBM_STEPIT (WM_USER + 5)
#define PBM_SETRANGE32 (WM_USER + 6)
#define PBM_GETRANGE (WM_USER + 7)
#define PBM_GETPOS (WM_USER + 8)
#define PBM_SETBARCOLOR (WM_USER + 9)
typedef struct {
    int iLow;
    int iHigh;
} PBRANGE, *PPBRANGE;
#define CLR_NONE 0xFFFFFFFFL
// The top byte is set, which no RGB colour has, so neither special value can be mistaken for a
// real colour.
#define CLR_DEFAULT 0xFF000000L
#define CCM_FIRST 0x2000
#define CCM_SETBKCOLOR (CCM_FIRST + 1)
#define PBM_SETBKCOLOR CCM_SETBKCOLOR

#define UDS_WRAP 0x0001
#define UDS_SETBUDDYINT 0x0002
#define UDS_ALIGNRIGHT 0x0004
#define UDS_HORZ 0x0040
#define UDM_SETRANGE (WM_USER + 101)
#define UDM_GETRANGE (WM_USER + 102)
#define UDM_SETPOS (WM_USER + 103)
#define UDM_GETPOS (WM_USER + 104)
#define UDM_SETRANGE32 (WM_USER + 111)
#define UDM_GETRANGE32 (WM_USER + 112)
#define UDM_SETPOS32 (WM_USER + 113)
#define UDM_GETPOS32 (WM_USER + 114)
#define UDN_FIRST (0U - 721U)
// Unsigned wrap-around is intended: 0 - 721 - 1 gives 4294966574, the bit pattern of -722, as
// NMHDR codes are unsigned.
#define UDN_DELTAPOS (UDN_FIRST - 1)
typedef struct _NM_UPDOWN {
    // Must stay first, so that a WM_NOTIFY handler can cast its NMHDR pointer to NMUPDOWN once the
    // code matches.
    NMHDR hdr;
    int iPos;
    int iDelta;
} NMUPDOWN;

void WINAPI InitCommonControls(void);
