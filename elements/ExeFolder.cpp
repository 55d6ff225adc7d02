/*
 * Overwrites the passed Value with the folder path as a String.
 */
#include "elements/ExeFolder.h"

#include "text/Paths.h"

void ExeFolder::GetPath(void*, Value* value, uint16_t) {
    value->kind = ValueKind::String;
    value->text = ExeFolderPath();
}
