// The property table of a dialog definition, as Application.GetDialogProperties gives it and
// Application.SetDialogProperties takes it. Keys compare byte for byte with case and are looked
// up one by one, raw (the table is never traversed and no metamethod runs); a key that is missing
// or holds a value of another type leaves its field as it was: numbers are anything the
// interpreter reads as a number (truncated; colours cut to 32 bits), texts are texts and numbers,
// booleans only booleans.
#pragma once

#include "platform/classlib/text.h"

struct lua_State;
class CKivoraMenuDialog;

// Pushes a new table of the definition's properties; strImagePath is what "ImageFilename" reads
// back (the stored file resolved against the source folder).
void PushDialogProperties(lua_State* L, const CKivoraMenuDialog& dialog, const CString& strImagePath);

// What a property table changed, for the window that shows the definition.
struct DialogPropertyChanges {
    bool bRedraw = false;     // the minimum size, the custom-settings switch, the background image or its mode
    bool bImage = false;      // the background image file
    bool bTitle = false;
    bool bIcon = false;       // UseCustomIcon or CustomIcon
    bool bFrame = false;      // DialogStyle, Resizable, FitCustomMaskToWindow or CustomMask
    int nOldWidth = 0;        // the size before the table
    int nOldHeight = 0;
};

// Reads the table at the index into the definition.
DialogPropertyChanges ReadDialogProperties(lua_State* L, int nIndex, CKivoraMenuDialog& dialog);
