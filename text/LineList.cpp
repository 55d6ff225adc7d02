/*
 * Turns files and blocks of text into lines and back. Loading reads the file whole, widens it and
 * passes it to AddText, which splits it and appends to the lines already there; saving and
 * GetAllText walk the list by index.
 */
#include "text/LineList.h"

#include "platform/crt/WideRuntime.h"
#include "text/Paths.h"

#include <cstdio>
#include <memory>

void LineList::LoadFromFile(const WString& path) {
    FILE* file = _wfopen(path.CStr(), u"r");
    if (file == nullptr)
        return;
    // The size only bounds the read; the terminator follows the bytes fread delivers, which in
    // text mode may be fewer.
    uint32_t size = FileSize(path);
    auto bytes = std::make_unique<char[]>(static_cast<size_t>(size) + 1);
    size_t read = std::fread(bytes.get(), 1, size, file);
    std::fclose(file);
    // A zero byte ends the text there, as the terminator after the bytes read does.
    bytes[read] = 0;
    std::unique_ptr<WCHAR[]> wide(WString::FromNarrow(bytes.get()));
    AddText(WString(wide.get()));
}

void LineList::SaveToFile(const WString& name) {
    WString full = WString::Concat(ExeFolderPath(), name);
    FILE* file = _wfopen(full.CStr(), u"w");
    if (file == nullptr)
        return;
    int32_t count = Count();
    for (int32_t i = 0; i < count; ++i) {
        fputws(GetLine(i).CStr(), file);
        fputws(u"\n", file);
    }
    std::fclose(file);
}

void LineList::AddText(const WString& text) {
    const WCHAR* chars = text.CStr();
    int32_t length = text.Length();
    int32_t start = 0;
    for (int32_t i = 0; i < length; ++i) {
        if (chars[i] != u'\n')
            continue;
        int32_t end = i;
        // In "a\r\n\nb" the break at 2 gives "a"; the one at 3 gives an empty line, since end
        // equals start.
        if (end > start && chars[end - 1] == u'\r')
            --end;
        AddLine(WString(chars + start, end - start));
        start = i + 1;
    }
    // Text after the last break is a line too; a text ending in a break adds no empty one.
    if (start < length)
        AddLine(WString(chars + start, length - start));
}

WString LineList::GetAllText() {
    WString all;
    int32_t count = Count();
    for (int32_t i = 0; i < count; ++i) {
        all.Append(GetLine(i));
        all.AppendCStr(u"\r\n");
    }
    return all;
}
