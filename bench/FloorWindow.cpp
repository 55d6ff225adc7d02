// The floor of the shell's whole-process figures: the least a program needs to show sixteen labelled
// coloured buttons in a 320 x 320 window, with plain SDL2 and FreeType and nothing of the platform layer.
// Its peak memory and its time from start to the first presented frame are what the shell is held against.
//
//   FloorWindow          presents one frame and exits
//   FloorWindow --wait   presents one frame and stays until the window is closed or the process is killed
#include <SDL.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <time.h>

namespace {

constexpr int Side = 320;
constexpr int Columns = 4;
constexpr int Cell = Side / Columns;
constexpr int LabelPixels = 14;

// The file of the font fontconfig picks for "sans", or "" when there is none.
std::string SansFontFile() {
    std::string file;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans"));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcChar8* path = nullptr;
    if (match != nullptr && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch)
        file = reinterpret_cast<const char*>(path);
    if (match != nullptr)
        FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return file;
}

// Blends one rendered glyph in white onto the surface, its pen at (x, baseline).
void DrawGlyph(SDL_Surface* surface, const FT_GlyphSlot glyph, int x, int baseline) {
    const FT_Bitmap& bitmap = glyph->bitmap;
    auto* pixels = static_cast<uint32_t*>(surface->pixels);
    int pitch = surface->pitch / 4;
    for (unsigned row = 0; row < bitmap.rows; ++row) {
        int y = baseline - glyph->bitmap_top + static_cast<int>(row);
        for (unsigned column = 0; column < bitmap.width; ++column) {
            int px = x + glyph->bitmap_left + static_cast<int>(column);
            if (y < 0 || y >= surface->h || px < 0 || px >= surface->w)
                continue;
            uint32_t alpha = bitmap.buffer[row * bitmap.pitch + column];
            uint32_t& target = pixels[y * pitch + px];
            uint32_t blended = 0;
            for (int shift = 0; shift < 24; shift += 8) {
                uint32_t channel = (target >> shift) & 0xFF;
                blended |= ((channel * (255 - alpha) + 255 * alpha) / 255) << shift;
            }
            target = blended;
        }
    }
}

// Draws an ASCII label centred in the rectangle.
void DrawLabel(SDL_Surface* surface, FT_Face face, const char* text, const SDL_Rect& box) {
    int width = 0;
    for (const char* c = text; *c != '\0'; ++c)
        if (FT_Load_Char(face, static_cast<unsigned char>(*c), FT_LOAD_DEFAULT) == 0)
            width += static_cast<int>(face->glyph->advance.x >> 6);
    int x = box.x + (box.w - width) / 2;
    int baseline = box.y + (box.h + LabelPixels) / 2 - 2;
    for (const char* c = text; *c != '\0'; ++c) {
        if (FT_Load_Char(face, static_cast<unsigned char>(*c), FT_LOAD_RENDER) != 0)
            continue;
        DrawGlyph(surface, face->glyph, x, baseline);
        x += static_cast<int>(face->glyph->advance.x >> 6);
    }
}

void DrawButtons(SDL_Surface* surface, FT_Face face) {
    for (int i = 0; i < Columns * Columns; ++i) {
        SDL_Rect box{(i % Columns) * Cell + 2, (i / Columns) * Cell + 2, Cell - 4, Cell - 4};
        Uint8 r = static_cast<Uint8>(60 + 12 * i), g = static_cast<Uint8>(200 - 11 * i);
        Uint8 b = static_cast<Uint8>(90 + 37 * (i % 5));
        SDL_FillRect(surface, &box, SDL_MapRGB(surface->format, r, g, b));
        if (face != nullptr) {
            char label[16];
            std::snprintf(label, sizeof label, "Prog %d", i + 1);
            DrawLabel(surface, face, label, box);
        }
    }
}

void WaitUntilClosed() {
    SDL_Event event;
    while (SDL_WaitEvent(&event))
        if (event.type == SDL_QUIT)
            return;
}

} // namespace

int main(int argc, char** argv) {
    bool wait = argc > 1 && std::strcmp(argv[1], "--wait") == 0;
    // A plain SDL program starts with the input method's compose table and the desktop bus; the shell's
    // display driver goes without both. FLOOR_STARTS_AS_SHELL=1 gives the floor the same start, so that a
    // second figure compares only what the shell itself does.
    if (const char* asShell = std::getenv("FLOOR_STARTS_AS_SHELL");
        asShell != nullptr && std::strcmp(asShell, "1") == 0) {
        setenv("XCOMPOSEFILE", "/dev/null", 1);
        setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
    }
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "FloorWindow: no display: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window =
        SDL_CreateWindow("Floor", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, Side, Side, 0);
    SDL_Surface* surface = window != nullptr ? SDL_GetWindowSurface(window) : nullptr;
    if (surface == nullptr) {
        std::fprintf(stderr, "FloorWindow: no window: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    std::string fontFile = SansFontFile();
    if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, fontFile.c_str(), 0, &face) != 0)
        face = nullptr;
    if (face != nullptr)
        FT_Set_Pixel_Sizes(face, 0, LabelPixels);
    // Drawn into a frame of known layout (32-bit XRGB), then blitted to whatever the window surface is.
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, Side, Side, 32, SDL_PIXELFORMAT_RGB888);
    if (frame != nullptr) {
        DrawButtons(frame, face);
        SDL_BlitSurface(frame, nullptr, surface, nullptr);
        SDL_FreeSurface(frame);
    }
    SDL_UpdateWindowSurface(window);
    // The same report as the shell's, for the start-up figures.
    if (const char* report = std::getenv("STARTSHELL_REPORT_FRAMES");
        report != nullptr && std::strcmp(report, "1") == 0) {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        std::fprintf(stderr, "frame at %.3f ms\n", now.tv_sec * 1000.0 + now.tv_nsec / 1e6);
    }
    if (wait)
        WaitUntilClosed();
    if (face != nullptr)
        FT_Done_Face(face);
    if (library != nullptr)
        FT_Done_FreeType(library);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
