#include "platform/gdi/Font.h"

#include "platform/Diagnostics.h"
#include "platform/crt/Utf8.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <tuple>
#include <unordered_map>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int DefaultCellHeight = 16;
constexpr FcChar32 CyrillicProbe = 0x0416; // a face without it cannot show the shell's Russian captions

struct FaceFile {
    std::string family; // as the font file names it
    std::string path;
    int index = 0;
    bool bold = false;
    bool italic = false;
};

FT_Library Library() {
    static FT_Library library = [] {
        FT_Library made = nullptr;
        if (FT_Init_FreeType(&made) != 0)
            made = nullptr;
        return made;
    }();
    return library;
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool IsGeneric(const std::string& family) {
    return family == "sans-serif" || family == "serif" || family == "monospace";
}

bool FamilyIs(FcPattern* match, const std::string& family) {
    FcChar8* name = nullptr;
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i)
        if (Lower(reinterpret_cast<const char*>(name)) == Lower(family))
            return true;
    return false;
}

bool ReadMatch(FcPattern* match, FaceFile& face) {
    FcChar8* file = nullptr;
    FcCharSet* charset = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &file) != FcResultMatch)
        return false;
    if (FcPatternGetCharSet(match, FC_CHARSET, 0, &charset) != FcResultMatch ||
        !FcCharSetHasChar(charset, CyrillicProbe))
        return false;
    int index = 0;
    int weight = FC_WEIGHT_REGULAR;
    int slant = FC_SLANT_ROMAN;
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
    FcPatternGetInteger(match, FC_SLANT, 0, &slant);
    FcChar8* family = nullptr;
    FcPatternGetString(match, FC_FAMILY, 0, &family);
    face = FaceFile{family != nullptr ? reinterpret_cast<const char*>(family) : "",
                    reinterpret_cast<const char*>(file), index, weight >= FC_WEIGHT_DEMIBOLD,
                    slant != FC_SLANT_ROMAN};
    return true;
}

// Asks fontconfig for the family; a named family must really be the one found, not a substitute.
// Where fonts and their caches are, and nothing else. The system's configuration is dozens of files of
// rules, and reading them is most of fontconfig's start; the layer names the families it wants itself
// (its metric-compatible stand-ins for the classic names included), so it needs none of the rules. A
// configuration named in fontconfig's own variables is read as fontconfig would read it.
constexpr char OwnConfiguration[] = R"(<?xml version="1.0"?>
<fontconfig>
  <dir>/usr/share/fonts</dir>
  <dir>/usr/local/share/fonts</dir>
  <dir prefix="xdg">fonts</dir>
  <dir>~/.fonts</dir>
  <cachedir>/var/cache/fontconfig</cachedir>
  <cachedir prefix="xdg">fontconfig</cachedir>
</fontconfig>
)";

bool LoadOwnConfiguration() {
    for (const char* variable : {"FONTCONFIG_FILE", "FONTCONFIG_PATH", "FONTCONFIG_SYSROOT"})
        if (std::getenv(variable) != nullptr)
            return false;
    FcConfig* config = FcConfigCreate();
    if (config == nullptr)
        return false;
    if (FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(OwnConfiguration), FcTrue) &&
        FcConfigBuildFonts(config) && FcConfigSetCurrent(config)) {
        FcConfigDestroy(config); // the current configuration holds its own reference
        return true;
    }
    FcConfigDestroy(config);
    return false;
}

bool Initialised() {
    static bool initialised = [] {
        if (!LoadOwnConfiguration() && FcInit() == FcFalse)
            return false;
        std::atexit(FcFini); // the configuration is freed at exit, so leak checkers see a clean end
        return true;
    }();
    return initialised;
}

bool AskFontconfig(const std::string& family, bool bold, bool italic, FaceFile& face) {
    if (!Initialised())
        return false;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    bool found = match != nullptr && (IsGeneric(family) || FamilyIs(match, family)) && ReadMatch(match, face);
    if (match != nullptr)
        FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return found;
}

// Each family and style is asked of fontconfig once: the scheme asks for the same few in many sizes, and a
// match costs far more than the face it finds. What was not found is remembered too.
bool MatchFamily(const std::string& family, bool bold, bool italic, FaceFile& face) {
    struct Answer {
        bool found = false;
        FaceFile face;
    };
    static std::map<std::tuple<std::string, bool, bool>, Answer> answers;
    auto key = std::make_tuple(family, bold, italic);
    auto known = answers.find(key);
    if (known == answers.end()) {
        Answer answer;
        answer.found = AskFontconfig(family, bold, italic, answer.face);
        known = answers.emplace(key, answer).first;
    }
    if (known->second.found)
        face = known->second.face;
    return known->second.found;
}

// How a face is scaled: the em in pixels, across and up, as FreeType takes it.
struct Scale {
    double emX = 0;
    double emY = 0;
};

FontMetrics MeasureFace(FT_Face face, const LOGFONTW& font, Scale& scale) {
    auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    double units = face->units_per_EM;
    double ascentUnits = os2 != nullptr ? os2->usWinAscent : face->ascender;
    double descentUnits = os2 != nullptr ? os2->usWinDescent : -face->descender;
    double averageUnits = os2 != nullptr && os2->xAvgCharWidth > 0 ? os2->xAvgCharWidth : units / 2;
    FontMetrics m;
    int cell = font.lfHeight > 0 ? font.lfHeight : DefaultCellHeight;
    scale.emY = cell * units / (ascentUnits + descentUnits);
    if (font.lfHeight < 0) {
        scale.emY = -static_cast<double>(font.lfHeight);
        cell = static_cast<int>(std::lround((ascentUnits + descentUnits) * scale.emY / units));
    }
    m.ascent = static_cast<int>(std::lround(ascentUnits * scale.emY / units));
    m.descent = cell - m.ascent;
    m.internalLeading = std::max(0, cell - static_cast<int>(std::lround(scale.emY)));
    scale.emX = font.lfWidth > 0 ? font.lfWidth * units / averageUnits : scale.emY;
    m.aveCharWidth = static_cast<int>(std::lround(averageUnits * scale.emX / units));
    m.maxCharWidth = static_cast<int>(std::lround(face->max_advance_width * scale.emX / units));
    m.weight = font.lfWeight >= 600 ? FW_BOLD : FW_NORMAL;
    m.italic = font.lfItalic != 0;
    m.underline = font.lfUnderline != 0;
    m.strikeout = font.lfStrikeOut != 0;
    m.lineThickness =
        std::max(1, static_cast<int>(std::lround(face->underline_thickness * scale.emY / units)));
    m.underlineOffset =
        std::max(1, static_cast<int>(std::lround(-face->underline_position * scale.emY / units)));
    double strikeUnits = os2 != nullptr && os2->yStrikeoutPosition > 0 ? os2->yStrikeoutPosition : units / 4;
    m.strikeoutOffset = std::max(1, static_cast<int>(std::lround(strikeUnits * scale.emY / units)));
    return m;
}

} // namespace

struct FontFace::Renderer {
    // What the face is made from, until it is opened.
    FaceFile file;
    LOGFONTW font{};
    bool bold = false;
    const FT_Byte* bytes = nullptr;
    FT_Long size = 0;

    bool opened = false;
    FT_Face face = nullptr; // stays null when the file does not open
    FontMetrics metrics;
    bool emboldenSynthetic = false;
    bool slantSynthetic = false;
    std::unordered_map<char32_t, Glyph> glyphs;

    ~Renderer() {
        if (face != nullptr)
            FT_Done_Face(face);
    }
    void Open();
    Glyph Render(char32_t character);
};

void FontFace::Renderer::Open() {
    opened = true;
    if (Library() == nullptr || FT_New_Memory_Face(Library(), bytes, size, file.index, &face) != 0) {
        face = nullptr;
        return;
    }
    Scale scale;
    metrics = MeasureFace(face, font, scale);
    FT_Set_Char_Size(face, static_cast<FT_F26Dot6>(std::lround(scale.emX * 64)),
                     static_cast<FT_F26Dot6>(std::lround(scale.emY * 64)), 72, 72);
    emboldenSynthetic = bold && !file.bold;
    slantSynthetic = font.lfItalic != 0 && !file.italic;
}

Glyph FontFace::Renderer::Render(char32_t character) {
    Glyph glyph;
    if (!opened)
        Open();
    // Control characters (line ends, tabs) take no room and show nothing.
    if (face == nullptr || character < 0x20 || FT_Load_Char(face, character, FT_LOAD_TARGET_LIGHT) != 0)
        return glyph;
    FT_GlyphSlot slot = face->glyph;
    if (slantSynthetic)
        FT_GlyphSlot_Oblique(slot);
    if (emboldenSynthetic)
        FT_GlyphSlot_Embolden(slot);
    glyph.advance = static_cast<int>((slot->advance.x + 32) >> 6);
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0)
        return glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    glyph.width = static_cast<int>(bitmap.width);
    glyph.height = static_cast<int>(bitmap.rows);
    glyph.coverage.resize(static_cast<size_t>(glyph.width) * static_cast<size_t>(glyph.height));
    for (int y = 0; y < glyph.height; ++y)
        for (int x = 0; x < glyph.width; ++x)
            glyph.coverage[static_cast<size_t>(y * glyph.width + x)] = bitmap.buffer[y * bitmap.pitch + x];
    return glyph;
}

FontFace::FontFace(std::unique_ptr<Renderer> renderer) : renderer_(std::move(renderer)) {}

FontFace::~FontFace() = default;

const FontMetrics& FontFace::Metrics() {
    if (!renderer_->opened)
        renderer_->Open();
    return renderer_->metrics;
}

const Glyph& FontFace::GlyphFor(char32_t character) {
    auto found = renderer_->glyphs.find(character);
    if (found == renderer_->glyphs.end())
        found = renderer_->glyphs.emplace(character, renderer_->Render(character)).first;
    return found->second;
}

namespace {

// The family names tried for a face name, most wanted first: metric-compatible faces for the platform's
// classic names, then the DejaVu faces, then the generic family.
std::vector<std::string> FamilyCandidates(const std::u16string& faceName) {
    std::string name = Lower(ToUtf8(faceName));
    if (name == "courier" || name == "courier new")
        return {"Liberation Mono", "DejaVu Sans Mono", "monospace"};
    if (name == "times new roman" || name == "times")
        return {"Liberation Serif", "DejaVu Serif", "serif"};
    std::vector<std::string> sans{"Liberation Sans", "DejaVu Sans", "sans-serif"};
    if (name.empty() || name == "ms sans serif" || name == "arial" || name == "helvetica")
        return sans;
    sans.insert(sans.begin(), name);
    return sans;
}

std::u16string FaceNameOf(const LOGFONTW& font) {
    std::u16string name;
    for (int i = 0; i < LF_FACESIZE && font.lfFaceName[i] != 0; ++i)
        name.push_back(font.lfFaceName[i]);
    return name;
}

// The first candidate is the face the name asks for (or its metric-compatible stand-in); a later one is a
// substitute, which the journal hears of once per name, as it does of a name that finds no face at all.
bool FindFaceFile(const LOGFONTW& font, bool bold, FaceFile& file) {
    std::u16string faceName = FaceNameOf(font);
    std::string request = "the system font";
    if (!faceName.empty()) {
        request = '"';
        request += ToUtf8(faceName);
        request += '"';
    }
    std::vector<std::string> candidates = FamilyCandidates(faceName);
    std::string tried;
    for (const std::string& candidate : candidates) {
        if (MatchFamily(candidate, bold, font.lfItalic != 0, file)) {
            if (!tried.empty())
                Diagnostics::FailureOnce("font " + request, "no font face for " + request + " (tried " +
                                                                tried + "); using " + file.family +
                                                                " instead");
            return true;
        }
        tried += (tried.empty() ? "" : ", ") + candidate;
    }
    Diagnostics::FailureOnce("font " + request,
                             "no font face for " + request + " (tried " + tried + "); its text is not drawn");
    return false;
}

struct MappedFile {
    const FT_Byte* bytes = nullptr;
    FT_Long size = 0;
};

// One mapping of each font file for the whole process: the faces made from one file (a size each) read
// the same pages, where a mapping of its own for every face would make each page resident once more.
const MappedFile* MapFontFile(const std::string& path) {
    static std::map<std::string, MappedFile> mapped;
    auto found = mapped.find(path);
    if (found != mapped.end())
        return &found->second;
    int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return nullptr;
    struct stat status {};
    void* bytes = MAP_FAILED;
    if (fstat(descriptor, &status) == 0 && status.st_size > 0)
        bytes = mmap(nullptr, static_cast<size_t>(status.st_size), PROT_READ, MAP_PRIVATE, descriptor, 0);
    close(descriptor);
    if (bytes == MAP_FAILED)
        return nullptr;
    // Glyphs are looked up here and there in the file: read ahead of them, the kernel would make whole
    // runs of pages resident that no glyph of the shell's captions ever needs.
    madvise(bytes, static_cast<size_t>(status.st_size), MADV_RANDOM);
    MappedFile file{static_cast<const FT_Byte*>(bytes), static_cast<FT_Long>(status.st_size)};
    return &mapped.emplace(path, file).first->second;
}

// The file is mapped now (which makes none of it resident) and opened at the face's first use.
std::shared_ptr<FontFace> LoadFace(const FaceFile& file, const LOGFONTW& font, bool bold) {
    const MappedFile* bytes = MapFontFile(file.path);
    if (Library() == nullptr || bytes == nullptr)
        return nullptr;
    auto renderer = std::make_unique<FontFace::Renderer>();
    renderer->file = file;
    renderer->font = font;
    renderer->bold = bold;
    renderer->bytes = bytes->bytes;
    renderer->size = bytes->size;
    auto face = std::make_shared<FontFace>(std::move(renderer));
    face->file = file.path;
    return face;
}

} // namespace

std::shared_ptr<FontFace> MakeFontFace(const LOGFONTW& font) {
    // Faces are shared by every font made from the same description; the launcher makes many alike.
    static std::map<std::tuple<std::u16string, LONG, LONG, bool, BYTE, BYTE, BYTE>, std::shared_ptr<FontFace>>
        made;
    bool bold = font.lfWeight >= 600;
    auto key = std::make_tuple(FaceNameOf(font), font.lfHeight, font.lfWidth, bold, font.lfItalic,
                               font.lfUnderline, font.lfStrikeOut);
    auto found = made.find(key);
    if (found != made.end())
        return found->second;
    FaceFile file;
    std::shared_ptr<FontFace> face = FindFaceFile(font, bold, file) ? LoadFace(file, font, bold) : nullptr;
    if (face != nullptr)
        made.emplace(key, face);
    return face;
}
