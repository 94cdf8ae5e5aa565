// The Paragraph script library: the common functions, the text, the scroll positions and ranges,
// and the property table of the paragraph objects. A paragraph has no window: the functions change
// its fields and repaint its rectangle in the active container.
#include "scriptlib/objects/ParagraphLibrary.h"

#include <lua.hpp>

#include "core/ScriptBinding.h"
#include "objects/ParagraphObject.h"
#include "scriptlib/objects/ObjectLibraryFrame.h"

namespace {

constexpr unsigned kParagraphKeys = kKeysVisible | kKeysTooltip | kKeysCursor;

// The optional direction argument: true when absent; a nil or another non-boolean is refused.
bool GetVerticalArg(lua_State* L, int n) { return lua_gettop(L) >= n ? GetBooleanArg(L, n) : true; }

CKivoraParagraphObject* FindParagraph(lua_State* L, const char* pszName)
{
    return FindObjectOf<CKivoraParagraphObject>(L, pszName, kKindParagraph);
}

using Common = CommonFunctions<kKindParagraph, true>;

int GetScrollPos(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    const char* pszName = GetStringArg(L, 1);
    const bool bVertical = GetVerticalArg(L, 2);
    CKivoraParagraphObject* pParagraph = FindParagraph(L, pszName);
    lua_pushnumber(L, pParagraph != nullptr ? pParagraph->GetScrollPos(bVertical) : -1);
    CallAppSetLastError(L, pParagraph != nullptr ? kStatusSuccess : kStatusObjectNotFound);
    return 1;
}

int GetScrollRange(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    const char* pszName = GetStringArg(L, 1);
    const bool bVertical = GetVerticalArg(L, 2);
    CKivoraParagraphObject* pParagraph = FindParagraph(L, pszName);
    if (pParagraph == nullptr) {
        CallAppSetLastError(L, kStatusObjectNotFound);
        lua_pushnil(L);
        return 1;
    }
    int nMin = 0;
    int nMax = 0;
    pParagraph->GetScrollRange(bVertical, nMin, nMax);
    lua_newtable(L);
    SetTableNumber(L, "Min", nMin);
    SetTableNumber(L, "Max", nMax);
    CallAppSetLastError(L, kStatusSuccess);
    return 1;
}

int SetScrollPos(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 2);
    const char* pszName = GetStringArg(L, 1);
    const int nPos = TruncateToInt(GetNumberArg(L, 2));
    const bool bVertical = GetVerticalArg(L, 3);
    CKivoraParagraphObject* pParagraph = FindParagraph(L, pszName);
    if (pParagraph == nullptr) {
        CallAppSetLastError(L, kStatusObjectNotFound);
        return 0;
    }
    // Stored as given; the paint that follows limits it to the range.
    pParagraph->SetScrollPos(bVertical, nPos);
    RedrawObjectRect(*pParagraph, pParagraph->m_rect);
    CallAppSetLastError(L, kStatusSuccess);
    return 0;
}

int GetProperties(lua_State* L)
{
    CKivoraParagraphObject* pParagraph = BeginGetProperties(L, FindParagraph);
    if (pParagraph == nullptr)
        return 1;
    lua_newtable(L);
    SetTableString(L, "Text", pParagraph->m_strText);
    PushFontProperties(L, pParagraph->m_font);
    SetTableNumber(L, "Alignment", pParagraph->m_nAlignment);
    SetTableNumber(L, "BGStyle", pParagraph->m_nBGStyle != 0 ? 1 : 0);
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
    CallAppSetLastError(L, kStatusSuccess);
    return 1;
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
    if (strKey == "Text") {
        if (ReadTextValue(L, nValue, strText))
            pParagraph->m_strText = strText;
        return true;
    }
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
            ReadColourValue(L, nValue, *key.pField);
            return true;
        }
    }
    return false;
}

int SetProperties(lua_State* L)
{
    CKivoraParagraphObject* pParagraph = BeginSetProperties(L, FindParagraph);
    if (pParagraph == nullptr)
        return 0;
    const bool bRedraw = IsObjectRedrawEnabled(*pParagraph);
    const CRect rectBefore = pParagraph->m_rect;
    bool bMoved = false;
    {
        bool bSkinGiven = false;
        CString strSkinFile;
        CCommonPropertyWriter writer(pParagraph, kParagraphKeys, &pParagraph->m_nHighlightSound,
                                     &pParagraph->m_nClickSound);
        ForEachTableEntry(L, 2, [&](const char* pszKey, int nValue) {
            bool bFontChanged = false;
            if (writer.Apply(L, pszKey, nValue) ||
                CCommonPropertyWriter::ApplyFontKey(L, pszKey, nValue, pParagraph->m_font, bFontChanged))
                return;
            ApplyParagraphKey(L, pParagraph, pszKey, nValue, bSkinGiven, strSkinFile);
        });
        bMoved = writer.IsRectChanged();
        if (bSkinGiven && pParagraph->m_nScrollStyle == 1) {
            pParagraph->m_strSkinFile = ResolveRelativePath(strSkinFile);
            pParagraph->LoadScrollBarSkin();
        }
        writer.ApplySoundFiles(pParagraph->m_strHighlightSoundFile, pParagraph->m_strClickSoundFile);
    }
    if (bRedraw) {
        if (rectBefore != pParagraph->m_rect)
            RedrawObjectRect(*pParagraph, rectBefore);
        RedrawObjectRect(*pParagraph, pParagraph->m_rect);
    }
    if (bMoved)
        pParagraph->RememberLayout();
    CallAppSetLastError(L, kStatusSuccess);
    return 0;
}

}  // namespace

// Registered in this order.
const luaL_Reg g_ParagraphLibrary[] = {
    {"GetPos", Common::GetPos},
    {"GetProperties", GetProperties},
    {"GetScrollPos", GetScrollPos},
    {"GetScrollRange", GetScrollRange},
    {"GetSize", Common::GetSize},
    {"GetText", Common::GetText},
    {"IsEnabled", Common::IsEnabled},
    {"IsVisible", Common::IsVisible},
    {"SetEnabled", Common::SetEnabled},
    {"SetPos", Common::SetPos},
    {"SetProperties", SetProperties},
    {"SetScrollPos", SetScrollPos},
    {"SetSize", Common::SetSize},
    {"SetText", SetPlainText<CKivoraParagraphObject, kKindParagraph>},
    {"SetVisible", Common::SetVisible},
    {nullptr, nullptr},
};
