// The Button script library: project scripts move, show, enable and caption the page's and the
// dialogs' button objects, read and set their toggle state and their property tables.
#include "scriptlib/objects/ButtonLibrary.h"

#include <lua.hpp>

#include "core/LibraryCall.h"
#include "objects/ButtonObject.h"
#include "scriptlib/objects/ObjectLibraryFrame.h"

namespace {

// The toggle state and the state it shows: 0 up, 1 down; other values are stored and leave the
// shown state as it is.
void SetToggleState(CKivoraButtonObject* pButton, int nState)
{
    // The value is always stored as given, so GetState and GetProperties read back even a state
    // such as 5 that draws nothing new.
    pButton->m_nToggleState = nState;
    if (nState == 0)
        pButton->m_nDrawState = kStateNormal;
    else if (nState == 1)
        pButton->m_nDrawState = kStateDown;
}

using Common = CommonFunctions<kKindButton, true>;

// A missing object yields kStatusObjectNotFound, and the wrapper registered in g_ButtonLibrary
// then supplies the script's result.
int GetState(lua_State* L, CScriptArgs args)
{
    CKivoraButtonObject* pButton = args.Object<CKivoraButtonObject>(args.Text(1), kKindButton);
    if (pButton == nullptr)
        return kStatusObjectNotFound;
    lua_pushnumber(L, pButton->m_nToggleState);
    return kStatusSuccess;
}

int SetState(lua_State*, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    // The state is 0 (up) when the script leaves it out.
    const int nState = args.IntegerIfGiven(2, 0);
    CKivoraButtonObject* pButton = args.Object<CKivoraButtonObject>(pszName, kKindButton);
    if (pButton == nullptr)
        return kStatusObjectNotFound;
    // On a button that is not a toggle the call changes nothing and still succeeds.
    if (pButton->IsToggle()) {
        SetToggleState(pButton, nState);
        if (IsObjectRedrawEnabled(*pButton))
            RedrawObjectRect(*pButton, pButton->m_rect);
    }
    return kStatusSuccess;
}

int GetProperties(lua_State* L, CScriptArgs args)
{
    CKivoraButtonObject* pButton = args.Object<CKivoraButtonObject>(args.Text(1), kKindButton);
    if (pButton == nullptr)
        return kStatusObjectNotFound;
    lua_newtable(L);
    // The button file comes back as a resolved path, not as the stored relative text.
    SetTableString(L, "ButtonFile", ResolveRelativePath(pButton->m_strButtonFile));
    SetTableString(L, "Text", pButton->m_strText);
    PushFontProperties(L, pButton->m_font);
    SetTableNumber(L, "XOffset", pButton->m_nXOffset);
    SetTableNumber(L, "YOffset", pButton->m_nYOffset);
    SetTableNumber(L, "LeftMargin", pButton->m_nLeftMargin);
    SetTableNumber(L, "RightMargin", pButton->m_nRightMargin);
    SetTableNumber(L, "Alignment", pButton->m_nAlignment);
    SetTableNumber(L, "Style", pButton->m_nStyle);
    SetTableNumber(L, "ToggleState", pButton->m_nToggleState);
    SetTableNumber(L, "ColorNormal", pButton->m_crColorNormal);
    SetTableNumber(L, "ColorHighlight", pButton->m_crColorHighlight);
    SetTableNumber(L, "ColorDisabled", pButton->m_crColorDisabled);
    SetTableNumber(L, "ColorDown", pButton->m_crColorDown);
    PushCommonProperties(L, pButton, kKeysVisible | kKeysTooltip | kKeysCursor);
    PushSoundProperties(L, pButton->m_nHighlightSound, pButton->m_strHighlightSoundFile, pButton->m_nClickSound,
                        pButton->m_strClickSoundFile);
    return kStatusSuccess;
}

// The button's own keys; false for a key it does not have.
bool ApplyButtonKey(lua_State* L, CKivoraButtonObject* pButton, const CString& strKey, int nValue,
                    bool& bToggleGiven, int& nToggleState)
{
    // The answer is true for every key the button knows, even when its value is rejected, so a
    // known key with a bad value leaves its field unchanged.
    CString strText;
    int nNumber = 0;
    struct NumberKey {
        const char* pszKey;
        int* pField;
    };
    const NumberKey numbers[] = {
        {"XOffset", &pButton->m_nXOffset},
        {"YOffset", &pButton->m_nYOffset},
        {"LeftMargin", &pButton->m_nLeftMargin},
        {"RightMargin", &pButton->m_nRightMargin},
    };
    struct ColourKey {
        const char* pszKey;
        DWORD* pField;
    };
    const ColourKey colours[] = {
        {"ColorNormal", &pButton->m_crColorNormal},
        {"ColorHighlight", &pButton->m_crColorHighlight},
        {"ColorDisabled", &pButton->m_crColorDisabled},
        {"ColorDown", &pButton->m_crColorDown},
    };
    if (strKey == "ButtonFile" || strKey == "Text") {
        if (ReadTextValue(L, nValue, strText))
            (strKey == "Text" ? pButton->m_strText : pButton->m_strButtonFile) = strText;
        return true;
    }
    for (const NumberKey& key : numbers) {
        if (strKey == key.pszKey) {
            if (ReadNumberValue(L, nValue, nNumber))
                *key.pField = nNumber;
            return true;
        }
    }
    for (const ColourKey& key : colours) {
        if (strKey == key.pszKey) {
            ReadColourValue(L, nValue, *key.pField);
            return true;
        }
    }
    if (strKey == "Alignment") {
        // Only 0 to 2 are accepted; for example, 3 is read but ignored.
        if (ReadNumberValue(L, nValue, nNumber) && nNumber >= 0 && nNumber <= 2)
            pButton->m_nAlignment = nNumber;
        return true;
    }
    if (strKey == "Style") {
        // Only styles 0 and 1 are accepted; other numbers are ignored.
        if (ReadNumberValue(L, nValue, nNumber) && (nNumber == 0 || nNumber == 1))
            pButton->m_nStyle = nNumber;
        return true;
    }
    if (strKey == "ToggleState") {
        // The toggle state is only recorded here; SetProperties applies it after every entry is
        // read, and only to toggle buttons.
        if (ReadNumberValue(L, nValue, nNumber)) {
            bToggleGiven = true;
            nToggleState = nNumber;
        }
        return true;
    }
    return false;
}

int SetProperties(lua_State* L, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    const int nTable = args.Table(2);
    CKivoraButtonObject* pButton = args.Object<CKivoraButtonObject>(pszName, kKindButton);
    if (pButton == nullptr)
        return kStatusObjectNotFound;
    // The rectangle and redraw flag are taken before any change so that the old area can still be
    // repainted when the button moves or resizes.
    const CRect rectBefore = pButton->m_rect;
    const bool bRedraw = IsObjectRedrawEnabled(*pButton);
    bool bToggleGiven = false;
    int nToggleState = 0;
    {
        // The block ends the writer's lifetime before the button file is reloaded and the button
        // is redrawn.
        CCommonPropertyWriter writer(pButton, kKeysVisible | kKeysTooltip | kKeysCursor, &pButton->m_nHighlightSound,
                                     &pButton->m_nClickSound);
        ForEachTableEntry(L, nTable, [&](const char* pszKey, int nValue) {
            bool bFontChanged = false;
            // Common keys come first, then font keys, then the button's own; a key none of them
            // knows is skipped silently.
            if (!writer.Apply(L, pszKey, nValue) &&
                !CCommonPropertyWriter::ApplyFontKey(L, pszKey, nValue, pButton->m_font, bFontChanged))
                ApplyButtonKey(L, pButton, pszKey, nValue, bToggleGiven, nToggleState);
        });
        // The layout is remembered only when the table moved or resized the button.
        if (writer.IsRectChanged())
            pButton->RememberLayout();
        // The toggle state is applied after the table loop, so its place among the table's keys
        // does not matter.
        if (bToggleGiven && pButton->IsToggle())
            SetToggleState(pButton, nToggleState);
        writer.ApplySoundFiles(pButton->m_strHighlightSoundFile, pButton->m_strClickSoundFile);
    }
    // The button file is loaded again on every call, since the table may have named a new one.
    pButton->LoadButtonFile();
    if (bRedraw && IsObjectShown(*pButton)) {
        // A moved or resized button also repaints its old rectangle, so it leaves no stale image
        // behind.
        if (rectBefore != pButton->m_rect)
            RedrawObjectRect(*pButton, rectBefore);
        RedrawObjectRect(*pButton, pButton->m_rect);
    }
    return kStatusSuccess;
}

}  // namespace

// The zero entry ends the list, as luaL_Reg lists require; each wrapper's number is the count of
// arguments its function reads.
const luaL_Reg g_ButtonLibrary[] = {
    {"GetPos", Common::GetPos},
    {"SetPos", Common::SetPos},
    {"GetSize", Common::GetSize},
    {"SetSize", Common::SetSize},
    {"IsVisible", Common::IsVisible},
    {"SetVisible", Common::SetVisible},
    {"IsEnabled", Common::IsEnabled},
    {"SetEnabled", Common::SetEnabled},
    {"GetText", Common::GetText},
    {"SetText", SetPlainText<CKivoraButtonObject, kKindButton>},
    {"GetState", LibraryFunction<GetState, 1, PushMinusOne>},
    {"SetState", LibraryFunction<SetState, 1>},
    {"GetProperties", LibraryFunction<GetProperties, 1, PushNil>},
    {"SetProperties", LibraryFunction<SetProperties, 2>},
    {nullptr, nullptr},
};
