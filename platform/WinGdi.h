// Drawing: device contexts, brushes, fonts and text, with the platform's names and values.
#pragma once

#include "platform/WinTypes.h"

// Counts the terminating null too, so a face name has at most 31 UTF-16 units.
#define LF_FACESIZE 32

typedef struct tagLOGFONTW {
    // A negative height asks for the height of the characters, a positive one for the whole cell
    // with its internal leading, so the sign changes the size of the font.
    LONG lfHeight;
    LONG lfWidth;
    LONG lfEscapement;
    LONG lfOrientation;
    LONG lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    WCHAR lfFaceName[LF_FACESIZE];
} LOGFONTW, *LPLOGFONTW;

typedef struct tagTEXTMETRICW {
    LONG tmHeight;
    LONG tmAscent;
    LONG tmDescent;
    LONG tmInternalLeading;
    LONG tmExternalLeading;
    LONG tmAveCharWidth;
    LONG tmMaxCharWidth;
    LONG tmWeight;
    LONG tmOverhang;
    LONG tmDigitizedAspectX;
    LONG tmDigitizedAspectY;
    WCHAR tmFirstChar;
    WCHAR tmLastChar;
    WCHAR tmDefaultChar;
    WCHAR tmBreakChar;
    BYTE tmItalic;
    BYTE tmUnderlined;
    BYTE tmStruckOut;
    BYTE tmPitchAndFamily;
    BYTE tmCharSet;
} TEXTMETRICW;

#define FW_DONTCARE 0
#define FW_NORMAL 400
#define FW_BOLD 700
#define ANSI_CHARSET 0
#define DEFAULT_CHARSET 1
#define RUSSIAN_CHARSET 204

#define TRANSPARENT 1
#define OPAQUE 2

#define WHITE_BRUSH 0
#define LTGRAY_BRUSH 1
#define GRAY_BRUSH 2
#define DKGRAY_BRUSH 3
#define BLACK_BRUSH 4
#define NULL_BRUSH 5
#define SYSTEM_FONT 13

// Cannot clash with a colour made by RGB, which leaves the top byte zero.
#define CLR_INVALID 0xFFFFFFFF

HFONT WINAPI CreateFontIndirectW(const LOGFONTW* font);
HBRUSH WINAPI CreateSolidBrush(COLORREF color);
// A font or brush must not be deleted while a device context still has it selected.
BOOL WINAPI DeleteObject(HGDIOBJ object);
// Returns the object selected before, which the caller keeps and selects again before it deletes
// its own.
HGDIOBJ WINAPI SelectObject(HDC dc, HGDIOBJ object);
HGDIOBJ WINAPI GetStockObject(int object);
int WINAPI SetBkMode(HDC dc, int mode);
int WINAPI GetBkMode(HDC dc);
COLORREF WINAPI SetBkColor(HDC dc, COLORREF color);
COLORREF WINAPI SetTextColor(HDC dc, COLORREF color);
// The count is in UTF-16 units, not bytes. A null dx uses the font's own character spacing.
BOOL WINAPI ExtTextOutW(HDC dc, int x, int y, UINT options, const RECT* rect, LPCWSTR text, UINT count,
                        const int* dx);
BOOL WINAPI GetTextExtentPoint32W(HDC dc, LPCWSTR text, int count, SIZE* size);
BOOL WINAPI GetTextMetricsW(HDC dc, TEXTMETRICW* metrics);
COLORREF WINAPI GetPixel(HDC dc, int x, int y);
#define ETO_OPAQUE 0x0002
#define ETO_CLIPPED 0x0004
