// The xButton script library: project scripts caption, picture, toggle, move, show and enable the
// themed buttons of pages and dialogs and read or set their property tables. Every function
// reports 1100 for a name that no xButton of the script's container bears.
#include "scriptlib/objects/xButtonLibrary.h"

#include <windows.h>

#include <cstdint>

#include <lua.hpp>

#include "core/ObjectServices.h"
#include "core/RuntimeDoc.h"
#include "core/LibraryCall.h"
#include "objects/xButtonObject.h"
#include "objects/xButtonObjectWnd_win.h"
#include "scriptlib/objects/ObjectLibraryFrame.h"

namespace {

using Common = CommonFunctions<kKindxButton, true>;

// Every function in this file looks up its object through here, limited to the xButton kind. A
// null result becomes kStatusObjectNotFound, which is 1100.
CKivoraxButtonObject* FindxButton(CScriptArgs args, const char* pszName)
{
    return args.Object<CKivoraxButtonObject>(pszName, kKindxButton);
}

int GetText(lua_State* L, CScriptArgs args)
{
    CKivoraxButtonObject* pButton = FindxButton(args, args.Text(1));
    if (pButton == nullptr)
        return kStatusObjectNotFound;
    // The caption is pushed as stored. The image getter below resolves its path first.
    PushText(L, pButton->m_strText);
    return kStatusSuccess;
}

int SetText(lua_State*, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    const char* pszText = args.Text(2);
    CKivoraxButtonObject* pButton = FindxButton(args, pszName);
    if (pButton == nullptr)
        return kStatusObjectNotFound;
    pButton->SetText(pszText);
    return kStatusSuccess;
}

int GetImage(lua_State* L, CScriptArgs args)
{
    CKivoraxButtonObject* pButton = FindxButton(args, args.Text(1));
    if (pButton == nullptr)
        return kStatusObjectNotFound;
    // The stored image path may be relative, and the script receives the resolved form.
    PushText(L, ResolveRelativePath(pButton->m_strButtonImage));
    return kStatusSuccess;
}

int SetImage(lua_State*, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    // The path is resolved before the lookup, and the existence check uses this resolved form.
    const CString strPath = ResolveRelativePath(args.Text(2));
    CKivoraxButtonObject* pButton = FindxButton(args, pszName);
    if (pButton == nullptr)
        return kStatusObjectNotFound;
    // An empty path skips the check, so an empty name is passed on to SetButtonImage. Any other
    // path must exist according to GetFileAttributesA, or kStatusFileNotFound is returned and the
    // image is kept.
    if (!strPath.IsEmpty() && ::GetFileAttributesA(strPath) == INVALID_FILE_ATTRIBUTES)
        return kStatusFileNotFound;
    pButton->SetButtonImage(strPath);
    return kStatusSuccess;
}

int GetState(lua_State* L, CScriptArgs args)
{
    CKivoraxButtonObject* pButton = FindxButton(args, args.Text(1));
    if (pButton == nullptr)
        return kStatusObjectNotFound;
    lua_pushnumber(L, pButton->GetToggleState());
    return kStatusSuccess;
}

int SetState(lua_State*, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    // A missing second argument sets toggle state 0.
    const int nState = args.IntegerIfGiven(2, 0);
    CKivoraxButtonObject* pButton = FindxButton(args, pszName);
    if (pButton == nullptr)
        return kStatusObjectNotFound;
    pButton->SetToggleState(nState);
    return kStatusSuccess;
}

int GetProperties(lua_State* L, CScriptArgs args)
{
    CKivoraxButtonObject* pButton = FindxButton(args, args.Text(1));
    if (pButton == nullptr)
        return kStatusObjectNotFound;
    lua_newtable(L);
    SetTableString(L, "Text", pButton->m_strText);
    PushFontProperties(L, pButton->m_font);
    SetTableNumber(L, "TextColor", pButton->m_crTextColor);
    SetTableBoolean(L, "EnableMarkup", pButton->m_bEnableMarkup);
    SetTableString(L, "ButtonImage", ResolveRelativePath(pButton->m_strButtonImage));
    SetTableNumber(L, "TextAlignment", pButton->m_nTextAlignment);
    SetTableNumber(L, "ImageAlignment", pButton->m_nImageAlignment);
    SetTableNumber(L, "ImageTextRelation", pButton->m_nImageTextRelation);
    SetTableNumber(L, "Theme", pButton->m_nTheme);
    SetTableNumber(L, "Style", pButton->m_nStyle);
    SetTableNumber(L, "ToggleState", pButton->GetToggleState());
    PushCommonProperties(L, pButton, kKeysVisible | kKeysTooltip | kKeysCursor);
    PushSoundProperties(L, pButton->m_nHighlightSound, pButton->m_strHighlightSoundFile, pButton->m_nClickSound,
                        pButton->m_strClickSoundFile);
    const CxButton* pWindow = pButton->GetButton();
    SetTableWindowHandle(L, pWindow);
    return kStatusSuccess;
}

int SetProperties(lua_State* L, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    const int nTable = args.Table(2);
    CKivoraxButtonObject* pButton = FindxButton(args, pszName);
    if (pButton == nullptr)
        return kStatusObjectNotFound;
    const CRect rectBefore = pButton->m_rect;
    const bool bRedraw = IsObjectRedrawEnabled(*pButton);
    xButtonApplyResult result;
    // bFromScript true sends Enabled and Visible through the common setters. Their status becomes
    // the result, but the moving and redrawing below still run.
    const int nStatus = ApplyxButtonProperties(pButton, L, nTable, true, result);
    const bool bRectChanged = result.bMoved || result.bResized;
    // The move does not repaint (FALSE), because RedrawAfterProperties does the painting next.
    if (CxButton* pMoved = pButton->GetButton(); bRectChanged && pMoved != nullptr) {
        const CRect& rect = pButton->m_rect;
        pMoved->MoveWindow(rect.left, rect.top, rect.Width(), rect.Height(), FALSE);
    }
    RedrawAfterProperties(*pButton, rectBefore, bRedraw, bRectChanged, result.bAppearanceChanged,
                          result.bGeometryChanged);
    // The redraw may have made the window (first paint): it is asked for again.
    CxButton* pWindow = pButton->GetButton();
    // Only appearance or geometry changes invalidate the window, and only when redrawing is
    // enabled.
    if (bRedraw && (result.bAppearanceChanged || bRectChanged) && pWindow != nullptr)
        pWindow->Invalidate(TRUE);
    return nStatus;
}

}  // namespace

int ApplyxButtonProperties(CKivoraxButtonObject* pButton, lua_State* L, int nIndex, bool bFromScript,
                           xButtonApplyResult& result)
{
    // The result is cleared first, so the caller sees no stale flags even when 1126 is returned.
    result = xButtonApplyResult();
    if (pButton == nullptr || L == nullptr)
        return kStatusxButtonNoObjectOrState;
    // The table check comes after the null checks, so a missing object or state gives 1126 rather
    // than an argument error.
    CheckTableArg(L, nIndex);
    int nStatus = kStatusSuccess;
    int nNumber = 0;
    bool bFlag = false;
    DWORD dwValue = 0;
    CString strText;
    // Each reader fills one shared variable of its type. The apply lambda paired with it reads
    // that same variable, so each key must use a reader and an action of matching type.
    const auto number = [&](lua_State* S, int n) { return ReadNumberValue(S, n, nNumber); };
    const auto flag = [&](lua_State* S, int n) { return ReadBooleanValue(S, n, bFlag); };
    const auto colour = [&](lua_State* S, int n) { return ReadColourValue(S, n, dwValue); };
    const auto text = [&](lua_State* S, int n) { return ReadTextValue(S, n, strText); };
    // appearance wraps an action so that it also sets bAppearanceChanged. TooltipText and Cursor
    // below are left unwrapped.
    const auto appearance = [&](auto apply) {
        return [&result, apply] {
            apply();
            result.bAppearanceChanged = true;
        };
    };

    WithField(L, nIndex, "Text", text, appearance([&] { pButton->SetText(strText); }));
    // The font keys edit this copy, which is assigned back only at the end, so the object's font
    // changes once.
    CKoFont font = pButton->m_font;
    // An empty face name is taken too.
    WithField(L, nIndex, "FontName", text, appearance([&] { font.m_strFaceName = strText; }));
    for (const char* pszKey : {"FontSize", "FontStrikeout", "FontUnderline", "FontItalic", "FontAntiAlias",
                               "FontWeight", "FontScript"}) {
        // Each font key is pushed in turn and nil is skipped. bChanged can only turn the flag on,
        // never off.
        PushField(L, nIndex, pszKey);
        bool bChanged = false;
        // lua_gettop gives the absolute index of the pushed value, so ApplyFontKey gets an index
        // that stays valid.
        if (!lua_isnil(L, -1) && CCommonPropertyWriter::ApplyFontKey(L, pszKey, lua_gettop(L), font, bChanged))
            result.bAppearanceChanged = result.bAppearanceChanged || bChanged;
        // Popping the pushed field keeps the stack balanced for the next key.
        lua_pop(L, 1);
    }
    WithField(L, nIndex, "TextColor", colour, appearance([&] { pButton->m_crTextColor = dwValue; }));
    WithField(L, nIndex, "EnableMarkup", flag, appearance([&] { pButton->m_bEnableMarkup = bFlag; }));
    WithField(L, nIndex, "ButtonImage", text, appearance([&] { pButton->SetButtonImage(strText); }));
    // The alignment, relation and theme values go through the Normalize helpers before being
    // stored rather than as given.
    WithField(L, nIndex, "TextAlignment", number,
              appearance([&] { pButton->m_nTextAlignment = CKivoraxButtonObject::NormalizeAlignment(nNumber); }));
    WithField(L, nIndex, "ImageAlignment", number,
              appearance([&] { pButton->m_nImageAlignment = CKivoraxButtonObject::NormalizeAlignment(nNumber); }));
    WithField(L, nIndex, "ImageTextRelation", number, appearance([&] {
                  pButton->m_nImageTextRelation = CKivoraxButtonObject::NormalizeImageTextRelation(nNumber);
              }));
    WithField(L, nIndex, "Theme", number,
              appearance([&] { pButton->m_nTheme = CKivoraxButtonObject::NormalizeTheme(nNumber); }));
    WithField(L, nIndex, "Style", number, appearance([&] { pButton->SetStyle(nNumber); }));
    // ToggleState is applied after Style whatever the table order.
    WithField(L, nIndex, "ToggleState", number, appearance([&] { pButton->SetToggleState(nNumber); }));
    WithField(L, nIndex, "Enabled", flag, appearance([&] {
                  if (bFromScript)
                      nStatus = SetObjectEnabled(L, pButton->m_strObjectName, kKindxButton, bFlag, false);
                  else
                      pButton->m_nEnabled = bFlag ? 1 : 0;
              }));
    // If both Enabled and Visible are given from a script, the Visible status replaces the Enabled
    // one in nStatus.
    WithField(L, nIndex, "Visible", flag, appearance([&] {
                  if (bFromScript)
                      nStatus = SetObjectVisible(L, pButton->m_strObjectName, kKindxButton, bFlag, false);
                  else
                      pButton->m_nVisible = bFlag ? 1 : 0;
              }));
    // Moves and resizes set bGeometryChanged as well as their own flag.
    const RectKeyChanges rectChanges = ApplyRectKeys(L, nIndex, *pButton);
    if (rectChanges.bMoved)
        result.bMoved = result.bGeometryChanged = true;
    if (rectChanges.bResized)
        result.bResized = result.bGeometryChanged = true;
    WithField(L, nIndex, "TooltipText", text, [&] { pButton->m_strTooltipText = strText; });
    WithField(L, nIndex, "Cursor", number, [&] { pButton->m_nCursor = nNumber; });
    ApplySoundKeys(L, nIndex, *pButton);
    ApplyAnchorKeys(L, nIndex, *pButton);

    // The edited font becomes the object's only after every key is read. ApplyToWindow then sends
    // all settings to the window.
    pButton->m_font = font;
    pButton->ApplyToWindow();
    return nStatus;
}

// SetProperties is registered through DocumentFunction, while every other non-common row uses
// LibraryFunction.
const luaL_Reg g_xButtonLibrary[] = {
    {"GetImage", LibraryFunction<GetImage, 1, PushEmptyText>},
    {"GetPos", Common::GetPos},
    {"GetProperties", LibraryFunction<GetProperties, 1, PushNil>},
    {"GetSize", Common::GetSize},
    {"GetState", LibraryFunction<GetState, 1, PushMinusOne>},
    {"GetText", LibraryFunction<GetText, 1, PushEmptyText>},
    {"IsEnabled", Common::IsEnabled},
    {"IsVisible", Common::IsVisible},
    {"SetEnabled", Common::SetEnabled},
    {"SetImage", LibraryFunction<SetImage, 2>},
    {"SetPos", Common::SetPos},
    {"SetProperties", DocumentFunction<SetProperties, 2>},
    {"SetSize", Common::SetSize},
    {"SetState", LibraryFunction<SetState, 1>},
    {"SetText", LibraryFunction<SetText, 2>},
    {"SetVisible", Common::SetVisible},
    {nullptr, nullptr},
};
