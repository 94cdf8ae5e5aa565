// The Paragraph script library: project scripts move, show, enable and caption the multi-line text
// objects of pages and dialogs, scroll them and read or set their property tables. A paragraph has no window: the functions change
// its fields and repaint its rectangle in the active container.
#include "scriptlib/objects/ParagraphLibrary.h"

#include <lua.hpp>

#include "core/LibraryCall.h"
#include "objects/ParagraphObject.h"
#include "scriptlib/objects/ObjectLibraryFrame.h"

namespace {

// GetProperties and the property writer in SetProperties share this key set, so what is read back
// matches what can be set.
constexpr unsigned kParagraphKeys = kKeysVisible | kKeysTooltip | kKeysCursor;

using Common = CommonFunctions<kKindParagraph, true>;

// The optional direction argument is true when absent; a nil or another non-boolean is refused.
int GetScrollPos(lua_State* L, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    // The scroll direction defaults to vertical when the argument is absent.
    const bool bVertical = args.BooleanIfGiven(2, true);
    CKivoraParagraphObject* pParagraph = args.Object<CKivoraParagraphObject>(pszName, kKindParagraph);
    if (pParagraph == nullptr)
        return kStatusObjectNotFound;
    lua_pushnumber(L, pParagraph->GetScrollPos(bVertical));
    return kStatusSuccess;
}

int GetScrollRange(lua_State* L, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    const bool bVertical = args.BooleanIfGiven(2, true);
    CKivoraParagraphObject* pParagraph = args.Object<CKivoraParagraphObject>(pszName, kKindParagraph);
    if (pParagraph == nullptr)
        return kStatusObjectNotFound;
    // The values start at 0, so a range the object does not fill is reported as 0 to 0.
    int nMin = 0;
    int nMax = 0;
    pParagraph->GetScrollRange(bVertical, nMin, nMax);
    lua_newtable(L);
    SetTableNumber(L, "Min", nMin);
    SetTableNumber(L, "Max", nMax);
    return kStatusSuccess;
}

int SetScrollPos(lua_State*, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    const int nPos = args.Integer(2);
    const bool bVertical = args.BooleanIfGiven(3, true);
    CKivoraParagraphObject* pParagraph = args.Object<CKivoraParagraphObject>(pszName, kKindParagraph);
    if (pParagraph == nullptr)
        return kStatusObjectNotFound;
    // Stored as given; the paint that follows limits it to the range.
    pParagraph->SetScrollPos(bVertical, nPos);
    // The whole rectangle is repainted, so the new position shows at once.
    RedrawObjectRect(*pParagraph, pParagraph->m_rect);
    return kStatusSuccess;
}

int GetProperties(lua_State* L, CScriptArgs args)
{
    CKivoraParagraphObject* pParagraph = args.Object<CKivoraParagraphObject>(args.Text(1), kKindParagraph);
    if (pParagraph == nullptr)
        return kStatusObjectNotFound;
    lua_newtable(L);
    SetTableString(L, "Text", pParagraph->m_strText);
    PushFontProperties(L, pParagraph->m_font);
    SetTableNumber(L, "Alignment", pParagraph->m_nAlignment);
    // Any non-zero style is reported as 1, matching the 0 to 1 range that ApplyParagraphKey
    // accepts.
    SetTableNumber(L, "BGStyle", pParagraph->m_nBGStyle != 0 ? 1 : 0);
    // Colours are pushed as plain numbers, which ReadColourValue reads back through
    // ColourFromNumber.
    SetTableNumber(L, "BGColor", pParagraph->m_crBGColor);
    SetTableNumber(L, "BorderStyle", pParagraph->m_nBorderStyle != 0 ? 1 : 0);
    SetTableNumber(L, "BorderColor", pParagraph->m_crBorderColor);
    SetTableNumber(L, "ScrollStyle", pParagraph->m_nScrollStyle);
    SetTableString(L, "SkinFile", pParagraph->m_strSkinFile);
    SetTableNumber(L, "ScrollVertical", pParagraph->m_nScrollVertical);
    SetTableNumber(L, "ScrollHorizontal", pParagraph->m_nScrollHorizontal);
    SetTableNumber(L, "ColorNormal", pParagraph->m_crColorNormal);
    SetTableNumber(L, "ColorHighlight", pParagraph->m_crColorHighlight);
    SetTableNumber(L, "ColorDisabled", pParagraph->m_crColorDisabled);
    SetTableNumber(L, "ColorDown", pParagraph->m_crColorDown);
    PushCommonProperties(L, pParagraph, kParagraphKeys);
    PushSoundProperties(L, pParagraph->m_nHighlightSound, pParagraph->m_strHighlightSoundFile,
                        pParagraph->m_nClickSound, pParagraph->m_strClickSoundFile);
    return kStatusSuccess;
}

// The paragraph's own keys; false for a key it does not have.
bool ApplyParagraphKey(lua_State* L, CKivoraParagraphObject* pParagraph, const CString& strKey, int nValue,
                       bool& bSkinGiven, CString& strSkinFile)
{
    CString strText;
    int nNumber = 0;
    struct RangeKey {
        const char* pszKey;
        int* pField;
        int nMax;
    };
    // Each of these keys takes an integer from 0 to nMax, and an out-of-range value is dropped
    // while the key still counts as handled. For example, Alignment 2.9 is truncated to 2 and
    // stored, but Alignment 3 leaves the field unchanged.
    const RangeKey ranges[] = {
        {"Alignment", &pParagraph->m_nAlignment, 2},
        {"ScrollVertical", &pParagraph->m_nScrollVertical, 2},
        {"ScrollHorizontal", &pParagraph->m_nScrollHorizontal, 2},
        {"BGStyle", &pParagraph->m_nBGStyle, 1},
        {"BorderStyle", &pParagraph->m_nBorderStyle, 1},
        {"ScrollStyle", &pParagraph->m_nScrollStyle, 1},
    };
    struct ColourKey {
        const char* pszKey;
        DWORD* pField;
    };
    const ColourKey colours[] = {
        {"BGColor", &pParagraph->m_crBGColor},
        {"BorderColor", &pParagraph->m_crBorderColor},
        {"ColorNormal", &pParagraph->m_crColorNormal},
        {"ColorHighlight", &pParagraph->m_crColorHighlight},
        {"ColorDown", &pParagraph->m_crColorDown},
        {"ColorDisabled", &pParagraph->m_crColorDisabled},
    };
    // Text accepts a string or a number written as text; any other type leaves the text unchanged,
    // but the key still counts as handled.
    if (strKey == "Text") {
        if (ReadTextValue(L, nValue, strText))
            pParagraph->m_strText = strText;
        return true;
    }
    // The skin file is only held here, to be applied after every entry is read, so the table's
    // ScrollStyle decides whatever the order of the entries.
    if (strKey == "SkinFile") {
        if (ReadTextValue(L, nValue, strText)) {
            bSkinGiven = true;
            strSkinFile = strText;
        }
        return true;
    }
    for (const RangeKey& key : ranges) {
        if (strKey == key.pszKey) {
            if (ReadNumberValue(L, nValue, nNumber) && nNumber >= 0 && nNumber <= key.nMax)
                *key.pField = nNumber;
            return true;
        }
    }
    for (const ColourKey& key : colours) {
        if (strKey == key.pszKey) {
            // A value that is not a number leaves the colour unchanged.
            ReadColourValue(L, nValue, *key.pField);
            return true;
        }
    }
    // An unknown key is reported as unhandled, and SetProperties ignores that result.
    return false;
}

int SetProperties(lua_State* L, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    const int nTable = args.Table(2);
    CKivoraParagraphObject* pParagraph = args.Object<CKivoraParagraphObject>(pszName, kKindParagraph);
    if (pParagraph == nullptr)
        return kStatusObjectNotFound;
    // The redraw flag and the rectangle are taken before any entry changes them.
    const bool bRedraw = IsObjectRedrawEnabled(*pParagraph);
    const CRect rectBefore = pParagraph->m_rect;
    bool bSkinGiven = false;
    CString strSkinFile;
    // The writer gets the sound kind fields so it can set them from the table and later choose the
    // sound files by their final kinds.
    CCommonPropertyWriter writer(pParagraph, kParagraphKeys, &pParagraph->m_nHighlightSound,
                                 &pParagraph->m_nClickSound);
    ForEachTableEntry(L, nTable, [&](const char* pszKey, int nValue) {
        bool bFontChanged = false;
        // For each entry, the common keys are tried first, then the font keys, then the
        // paragraph's own keys; the first that claims the key handles it.
        if (writer.Apply(L, pszKey, nValue) ||
            CCommonPropertyWriter::ApplyFontKey(L, pszKey, nValue, pParagraph->m_font, bFontChanged))
            return;
        ApplyParagraphKey(L, pParagraph, pszKey, nValue, bSkinGiven, strSkinFile);
    });
    const bool bMoved = writer.IsRectChanged();
    // The skin is loaded only when the final scroll style is 1. A skin file given with style 0 is
    // dropped.
    if (bSkinGiven && pParagraph->m_nScrollStyle == 1) {
        pParagraph->m_strSkinFile = ResolveRelativePath(strSkinFile);
        pParagraph->LoadScrollBarSkin();
    }
    // This runs after every entry, so the sound kinds are final when the files are chosen.
    writer.ApplySoundFiles(pParagraph->m_strHighlightSoundFile, pParagraph->m_strClickSoundFile);
    if (bRedraw) {
        // After a move or resize, the old area is repainted as well, so no stale image is left
        // there.
        if (rectBefore != pParagraph->m_rect)
            RedrawObjectRect(*pParagraph, rectBefore);
        RedrawObjectRect(*pParagraph, pParagraph->m_rect);
    }
    // The layout is remembered only when the writer saw the rectangle change.
    if (bMoved)
        pParagraph->RememberLayout();
    // Once the object is found, the result is always success, even when values of the wrong type
    // were skipped.
    return kStatusSuccess;
}

}  // namespace

// Registered in this order.
const luaL_Reg g_ParagraphLibrary[] = {
    {"GetPos", Common::GetPos},
    {"GetProperties", LibraryFunction<GetProperties, 1, PushNil>},
    {"GetScrollPos", LibraryFunction<GetScrollPos, 1, PushMinusOne>},
    {"GetScrollRange", LibraryFunction<GetScrollRange, 1, PushNil>},
    {"GetSize", Common::GetSize},
    {"GetText", Common::GetText},
    {"IsEnabled", Common::IsEnabled},
    {"IsVisible", Common::IsVisible},
    {"SetEnabled", Common::SetEnabled},
    {"SetPos", Common::SetPos},
    {"SetProperties", LibraryFunction<SetProperties, 2>},
    {"SetScrollPos", LibraryFunction<SetScrollPos, 2>},
    {"SetSize", Common::SetSize},
    {"SetText", SetPlainText<CKivoraParagraphObject, kKindParagraph>},
    {"SetVisible", Common::SetVisible},
    {nullptr, nullptr},
};
