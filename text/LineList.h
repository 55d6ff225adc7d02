// An ordered list of text lines behind one interface, kept in a control and moved to and from text files.
#pragma once

#include "text/WString.h"

#include <cstdint>

// The slots are declared in their fixed order; the file- and text-level operations are shared and reach
// the lines only through GetLine, AddLine and Count, so they work over any implementation.
class LineList {
public:
    LineList() = default;
    LineList(const LineList&) = delete;
    LineList& operator=(const LineList&) = delete;

    // The line at the 0-based index, or the empty text for a line that cannot be read. The reference stays
    // valid until the next GetLine on the same list.
    virtual WString& GetLine(int32_t index) = 0;
    virtual int32_t AddLine(const WString& line) = 0;
    // Inserts the line so that it gets the 0-based index.
    virtual int32_t InsertLine(int32_t index, const WString& line) = 0;
    virtual int32_t DeleteLine(int32_t index) = 0;
    virtual int32_t Clear() = 0;
    // Appends the lines of the ANSI text file at path (used as given); a file that cannot be opened adds
    // nothing.
    virtual void LoadFromFile(const WString& path);
    // Writes every line to the file of that name in the executable's folder, replacing it.
    virtual void SaveToFile(const WString& name);
    virtual int32_t Count() = 0;
    // Appends the lines of a block of text; "\r\n" and "\n" both end a line.
    virtual void AddText(const WString& text);
    // Every line followed by "\r\n"; the empty text for an empty list.
    virtual WString GetAllText();

    // Declared last so that it does not take a slot before the operations.
    virtual ~LineList() = default;
};
