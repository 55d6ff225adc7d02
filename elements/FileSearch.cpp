#include "elements/FileSearch.h"

#include "elements/MaskMatch.h"
#include "platform/WinBase.h"

#include <set>

namespace {

// The folders one search has walked, by the identity the platform lists them with. Links can lead back to
// a folder the walk is inside (a circle) or to one it has walked already (a diamond of links, which would
// double the work at every level), so a folder is walked once, however it is reached.
using Visited = std::set<DWORD>;

void Report(FileSearch& e, const WString& folder, const WString& name) {
    SendText(e.OnFound, e.FullPath != 0 ? WString::Concat(folder, name) : name);
}

void Walk(FileSearch& e, const WString& folder, Visited& visited) {
    WIN32_FIND_DATAW entry;
    // The walk reads only the names, the directory bit and the identity of "."; a listing of names only
    // spares the platform a lookup of every entry.
    HANDLE find = FindFirstFileExW(WString::ConcatCStr(folder, u"*.*").CStr(), FindExInfoNames, &entry,
                                   FindExSearchNameMatch, nullptr, 0);
    if (find == INVALID_HANDLE_VALUE)
        return;
    do {
        // The listing's "." entry carries the folder's own identity (0 where the platform has none).
        if (entry.cFileName[0] == u'.' && entry.cFileName[1] == 0) {
            if (entry.dwOID != 0 && !visited.insert(entry.dwOID).second)
                break;
            continue;
        }
        if (entry.cFileName[0] == u'.')
            continue;
        WString name(entry.cFileName);
        if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
            if (e.ReportMode != 0)
                Report(e, folder, name);
            if (e.TopOnly == 0)
                Walk(e, WString::ConcatChar(WString::Concat(folder, name), u'\\'), visited);
            continue;
        }
        name.ToLower();
        if (MaskMatch(name, e.MaskLower)) {
            ++e.Count;
            if (e.ReportMode != 1)
                Report(e, folder, name);
        } else if (e.OnOther != nullptr) {
            // Nothing can see the text of an unconnected link; a large tree has a text for nearly every file.
            SendText(e.OnOther, WString::Concat(folder, name));
        }
    } while (FindNextFileW(find, &entry));
    FindClose(find);
}

} // namespace

void FileSearch::Search(void* self, Value* value, uint16_t) {
    auto* e = static_cast<FileSearch*>(self);
    WString folder = ReadStr(value, e->FolderLink, e->Folder);
    WString mask = ReadStr(value, e->MaskLink, e->Mask);
    mask.ToLower();
    e->MaskLower = mask;
    if (folder.IsEmpty())
        return;
    if (folder.CharAt(folder.Length() - 1) != u'\\')
        folder = WString::ConcatChar(folder, u'\\');
    if (e->MaskLower.IsEmpty())
        e->MaskLower = WString(u"*");
    e->Count = 0;
    Visited visited;
    Walk(*e, folder, visited);
    SendInt(e->OnDone, e->Count);
}
