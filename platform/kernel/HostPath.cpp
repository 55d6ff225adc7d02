/*
 * Turns platform names into host paths and back. On the way in, separators are mapped and the text
 * becomes UTF-8; HostPath then tries the path as it stands and walks it part by part only if that
 * fails. A folder's listing is read only for a part that does not exist as written, so a correctly
 * written path costs a single stat.
 */
#include "platform/kernel/HostPath.h"

#include "platform/crt/Utf8.h"
#include "platform/crt/WideRuntime.h"

#include <dirent.h>
#include <sys/stat.h>

#include <vector>

static std::string MapSeparators(LPCWSTR platformPath) {
    std::u16string mapped;
    for (const WCHAR* c = platformPath; *c != 0; ++c) {
        WCHAR w = *c == u'\\' ? u'/' : *c;
        // The test looks at the mapped text, so mixed runs collapse too: "\opt\/start" becomes
        // "/opt/start".
        if (w == u'/' && !mapped.empty() && mapped.back() == u'/')
            continue;
        mapped.push_back(w);
    }
    return ToUtf8(mapped);
}

// stat follows symbolic links, so a broken link counts as missing.
static bool Exists(const std::string& path) {
    struct stat status;
    return stat(path.c_str(), &status) == 0;
}

// Folding works on UTF-16 because a letter outside ASCII takes several bytes in UTF-8.
static std::u16string Folded(const std::string& name) {
    std::u16string wide = FromUtf8(name);
    for (auto& c : wide)
        c = towlower(c);
    return wide;
}

static std::string Join(const std::string& folder, const std::string& name) {
    // An empty folder stands for the current one; adding a slash would make the path start at the
    // root.
    if (folder.empty())
        return name;
    if (folder.back() == '/')
        return folder + name;
    return folder + "/" + name;
}

// The entry of folder whose name equals name without regard to case, or an empty text.
static std::string FindIgnoringCase(const std::string& folder, const std::string& name) {
    DIR* listing = opendir(folder.empty() ? "." : folder.c_str());
    if (listing == nullptr)
        return {};
    std::u16string wanted = Folded(name);
    std::string found;
    while (dirent* entry = readdir(listing)) {
        // Where several names differ only in case, the first one readdir gives wins.
        if (Folded(entry->d_name) == wanted) {
            found = entry->d_name;
            break;
        }
    }
    closedir(listing);
    return found;
}

static std::string ResolveCase(const std::string& mapped) {
    if (mapped.empty() || Exists(mapped))
        return mapped;
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= mapped.size()) {
        size_t slash = mapped.find('/', start);
        if (slash == std::string::npos)
            slash = mapped.size();
        if (slash > start)
            parts.push_back(mapped.substr(start, slash - start));
        start = slash + 1;
    }
    // For "/opt/START/a.txt" with "start" on the host, "opt" exists as written, "START" is found
    // by listing "/opt", and "a.txt" is then tried inside "/opt/start".
    std::string current = mapped[0] == '/' ? "/" : "";
    for (size_t i = 0; i < parts.size(); ++i) {
        std::string exact = Join(current, parts[i]);
        if (Exists(exact) || parts[i] == "." || parts[i] == "..") {
            current = exact;
            continue;
        }
        std::string other = FindIgnoringCase(current, parts[i]);
        if (other.empty()) {
            // Not there in any case: the rest stays as written, so that the caller fails or creates it.
            for (size_t k = i; k < parts.size(); ++k)
                current = Join(current, parts[k]);
            break;
        }
        current = Join(current, other);
    }
    // Splitting loses a closing separator, so it is put back.
    if (mapped.back() == '/' && current.back() != '/')
        current.push_back('/');
    return current;
}

std::string HostPath(LPCWSTR platformPath) {
    if (platformPath == nullptr)
        return {};
    return ResolveCase(MapSeparators(platformPath));
}

std::string HostPathAsWritten(LPCWSTR platformPath) {
    return platformPath == nullptr ? std::string() : MapSeparators(platformPath);
}

std::u16string PlatformPath(const std::string& hostPath) {
    std::u16string wide = FromUtf8(hostPath);
    for (auto& c : wide) {
        if (c == u'/')
            c = u'\\';
    }
    return wide;
}
