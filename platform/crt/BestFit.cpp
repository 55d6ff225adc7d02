#include "platform/crt/BestFit.h"

namespace {

// Windows-1251, the device's code page, has Cyrillic but no accented Latin letters: a Latin letter with a
// mark, a stroke or a hook becomes the plain letter, a fullwidth form its ASCII character. Ligatures and
// letters of their own (Æ, ß, ı, Þ) have no near letter. One character a code point from U+00C0 on,
// '?' where there is none.
constexpr char16_t LatinFirst = 0x00C0;
constexpr char LatinLetters[] = "AAAAAA?CEEEEIIII?NOOOOO?OUUUUY??" // U+00C0
                                "aaaaaa?ceeeeiiii?nooooo?ouuuuy?y" // U+00E0
                                "AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGg" // U+0100
                                "GgGgHhHhIiIiIiIiI???JjKk?LlLlLl?" // U+0120
                                "?LlNnNnNn???OoOoOo??RrRrRrSsSsSs" // U+0140
                                "SsTtTtTtUuUuUuUuUuUuWwYyYZzZzZz?" // U+0160
                                "b??????????????????????I??l????O" // U+0180
                                "Oo?????????t??TUu"                // U+01A0 to U+01B0
    ;
// The letters of the extended block from U+01B1 on that have a near letter.
struct Extra {
    char16_t c;
    char letter;
};
constexpr Extra ExtendedLetters[] = {
    {0x01CD, 'A'}, {0x01CE, 'a'}, {0x01CF, 'I'}, {0x01D0, 'i'}, {0x01D1, 'O'}, {0x01D2, 'o'},
    {0x01D3, 'U'}, {0x01D4, 'u'}, {0x01D5, 'U'}, {0x01D6, 'u'}, {0x01D7, 'U'}, {0x01D8, 'u'},
    {0x01D9, 'U'}, {0x01DA, 'u'}, {0x01DB, 'U'}, {0x01DC, 'u'}, {0x01DE, 'A'}, {0x01DF, 'a'},
    {0x01E4, 'G'}, {0x01E5, 'g'}, {0x01E6, 'G'}, {0x01E7, 'g'}, {0x01E8, 'K'}, {0x01E9, 'k'},
    {0x01EA, 'O'}, {0x01EB, 'o'}, {0x01EC, 'O'}, {0x01ED, 'o'}, {0x01F0, 'j'},
};

char Cyrillic1251(char16_t c) {
    if (c >= 0xFF01 && c <= 0xFF5E) // fullwidth forms of ASCII
        return static_cast<char>(c - 0xFF01 + 0x21);
    constexpr size_t letters = sizeof LatinLetters - 1;
    if (c >= LatinFirst && c < LatinFirst + letters) {
        char letter = LatinLetters[c - LatinFirst];
        return letter != '?' ? letter : 0;
    }
    for (const Extra& extra : ExtendedLetters) {
        if (extra.c == c)
            return extra.letter;
    }
    return 0;
}

} // namespace

char BestFitCharacter(UINT codePage, char16_t c) {
    return codePage == 1251 ? Cyrillic1251(c) : 0;
}
