// The value rules shared by the object libraries: how script numbers become integers and colours,
// how a property table's entry is read by its key's type, and the result tables they build.
// Portable: no window is involved.
#pragma once

#include "platform/classlib/text.h"
#include "core/ScriptBinding.h"  // TruncateToInt

struct lua_State;

// A script colour: truncated toward zero to 64 bits, the low 32 bits kept.
DWORD ColourFromNumber(double dValue);

// Pushes the value of the key in the table at the index, read raw: no metamethod of the script's
// runs, so a reader may hold an object or a control across it and never meets a script error.
void PushField(lua_State* L, int nTable, const char* pszKey);

// The value at the stack index read by a key's type; false (nothing written) for a value of
// another type. Text: a string or a number (as its text). Number: a number or a string that reads
// as a number, truncated. Boolean: only a boolean. Colour: as a number, then ColourFromNumber.
bool ReadTextValue(lua_State* L, int nIndex, CString& strValue);
bool ReadNumberValue(lua_State* L, int nIndex, int& nValue);
bool ReadBooleanValue(lua_State* L, int nIndex, bool& bValue);
bool ReadColourValue(lua_State* L, int nIndex, DWORD& crValue);

// Fields of the table on top of the stack.
void SetTableString(lua_State* L, const char* pszKey, const char* pszValue);
void SetTableNumber(lua_State* L, const char* pszKey, double dValue);
void SetTableBoolean(lua_State* L, const char* pszKey, bool bValue);

// The two sound files a property table may give: each is kept only when its sound kind is 2 once
// every entry was read, whatever the order of the entries.
class CPendingSoundFiles {
public:
    void SetHighlightFile(const CString& strFile);
    void SetClickFile(const CString& strFile);
    void Apply(int nHighlightSound, CString& strHighlightFile, int nClickSound, CString& strClickFile) const;

private:
    bool m_bHighlightGiven = false;
    bool m_bClickGiven = false;
    CString m_strHighlightFile;
    CString m_strClickFile;
};

// A sound kind is 0 none, 1 the project's default sound or 2 the object's own file.
inline bool IsSoundKind(int nValue) { return nValue >= 0 && nValue <= 2; }
