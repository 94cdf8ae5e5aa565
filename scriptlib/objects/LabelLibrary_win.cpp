// The Label script library: project scripts move, show, enable and read the one-line text objects
// of pages and dialogs, set their text (which resizes a label that follows its text) and read or
// set their property tables.
#include "scriptlib/objects/LabelLibrary.h"

#include <windows.h>

#include <lua.hpp>

#include "core/LibraryCall.h"
#include "objects/TextObject.h"
#include "platform/classlib/wnd.h"
#include "scriptlib/objects/ObjectLibraryFrame.h"
#include "util/KoFontMeasure.h"

namespace {

// Labels take the visibility, tooltip and cursor key groups.
constexpr unsigned kLabelKeys = kKeysVisible | kKeysTooltip | kKeysCursor;

using Common = CommonFunctions<kKindLabel, true>;

int SetText(lua_State*, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    const char* pszText = args.Text(2);
    CKivoraTextObject* pLabel = args.Object<CKivoraTextObject>(pszName, kKindLabel);
    if (pLabel == nullptr)
        return kStatusObjectNotFound;
    // The text goes through the object's SetText rather than straight into m_strText.
    pLabel->SetText(pszText);
    return kStatusSuccess;
}

int GetProperties(lua_State* L, CScriptArgs args)
{
    CKivoraTextObject* pLabel = args.Object<CKivoraTextObject>(args.Text(1), kKindLabel);
    if (pLabel == nullptr)
        return kStatusObjectNotFound;
    lua_newtable(L);
    SetTableString(L, "Text", pLabel->m_strText);
    // The font keys come from PushFontProperties, and the four state colours follow as plain
    // numbers.
    PushFontProperties(L, pLabel->m_font);
    SetTableNumber(L, "Alignment", pLabel->m_nAlignment);
    SetTableNumber(L, "Orientation", pLabel->m_nOrientation);
    SetTableNumber(L, "ColorNormal", pLabel->m_crColorNormal);
    SetTableNumber(L, "ColorHighlight", pLabel->m_crColorHighlight);
    SetTableNumber(L, "ColorDisabled", pLabel->m_crColorDisabled);
    SetTableNumber(L, "ColorDown", pLabel->m_crColorDown);
    PushCommonProperties(L, pLabel, kLabelKeys);
    PushSoundProperties(L, pLabel->m_nHighlightSound, pLabel->m_strHighlightSoundFile, pLabel->m_nClickSound,
                        pLabel->m_strClickSoundFile);
    return kStatusSuccess;
}

// What one SetProperties call marks while it reads.
struct LabelMarks {
    // The text area is repainted at the end when this is set.
    bool bRepaint = false;
    // A font change in this call; when set, any Width or Height from the same table is dropped.
    bool bFontChanged = false;
    // RememberLayout runs at the end when this is set.
    bool bLayoutChanged = false;
    // The new edge is stored in nRight or nBottom, and the size is applied after the walk.
    bool bWidthGiven = false;
    bool bHeightGiven = false;
    // The new right and bottom edges, computed from the left and top edges at the moment the key
    // was read.
    int nRight = 0;
    int nBottom = 0;
};

// Width and Height are caught before the writer sees them. Enabled, Visible, X and Y go through
// the writer but get their own marks, and the remaining keys follow after the writer.
void ApplyLabelEntry(lua_State* L, CKivoraTextObject* pLabel, CCommonPropertyWriter& writer, const CString& strKey,
                     int nValue, LabelMarks& marks)
{
    CString strText;
    int nNumber = 0;
    bool bFontChanged = false;
    struct ColourKey {
        const char* pszKey;
        DWORD* pField;
    };
    const ColourKey colours[] = {
        {"ColorNormal", &pLabel->m_crColorNormal},
        {"ColorHighlight", &pLabel->m_crColorHighlight},
        {"ColorDisabled", &pLabel->m_crColorDisabled},
        {"ColorDown", &pLabel->m_crColorDown},
    };
    if (strKey == "Width" || strKey == "Height") {
        // Remembered: the label fits its font to the new size once every entry was read.
        const bool bWidth = strKey == "Width";
        const CRect& rect = pLabel->m_rect;
        // A negative size or the current size is ignored. For example, with left 20 and width 100,
        // a Width of 150 stores nRight 170, while a Width of 100 marks nothing.
        if (ReadNumberValue(L, nValue, nNumber) && nNumber >= 0 && nNumber != (bWidth ? rect.Width() : rect.Height())) {
            (bWidth ? marks.bWidthGiven : marks.bHeightGiven) = true;
            (bWidth ? marks.nRight : marks.nBottom) = (bWidth ? rect.left : rect.top) + nNumber;
        }
        return;
    }
    if (strKey == "Text") {
        if (ReadTextValue(L, nValue, strText)) {
            pLabel->m_strText = strText;
            marks.bRepaint = marks.bLayoutChanged = true;
        }
        return;
    }
    if (strKey == "Enabled" || strKey == "Visible") {
        // A repaint is marked even when the writer rejected the value.
        writer.Apply(L, strKey, nValue);
        marks.bRepaint = true;
        return;
    }
    if (strKey == "X" || strKey == "Y") {
        const CRect rectBefore = pLabel->m_rect;
        writer.Apply(L, strKey, nValue);
        // Only a real move marks a repaint and a layout. For example, an X equal to the current
        // left marks nothing.
        if (rectBefore != pLabel->m_rect)
            marks.bRepaint = marks.bLayoutChanged = true;
        return;
    }
    if (writer.Apply(L, strKey, nValue))
        return;
    if (strKey == "FontSize") {
        // The points are turned into a font height and compared with the current one, so the same
        // size marks nothing. A changed FontSize also marks the layout, unlike the other font
        // keys.
        if (ReadNumberValue(L, nValue, nNumber) && FontPointsToHeight(nNumber) != pLabel->m_font.m_nHeight) {
            pLabel->m_font.m_nHeight = FontPointsToHeight(nNumber);
            marks.bRepaint = marks.bFontChanged = marks.bLayoutChanged = true;
        }
        return;
    }
    if (CCommonPropertyWriter::ApplyFontKey(L, strKey, nValue, pLabel->m_font, bFontChanged)) {
        // Other font keys mark a repaint and a font change, but not the layout.
        if (bFontChanged)
            marks.bRepaint = marks.bFontChanged = true;
        return;
    }
    for (const ColourKey& key : colours) {
        if (strKey == key.pszKey) {
            if (ReadColourValue(L, nValue, *key.pField))
                marks.bRepaint = true;
            return;
        }
    }
    if (strKey == "Alignment") {
        // Only 0 to 2 are taken, as for input fields.
        if (ReadNumberValue(L, nValue, nNumber) && nNumber >= 0 && nNumber <= 2) {
            pLabel->m_nAlignment = nNumber;
            marks.bRepaint = true;
        }
    } else if (strKey == "Orientation") {
        // Only quarter turns are taken, and only when they differ from the current orientation.
        // For example, 45 or the current 90 is ignored.
        if (ReadNumberValue(L, nValue, nNumber) && (nNumber == 0 || nNumber == 90 || nNumber == 180 || nNumber == 270) &&
            nNumber != pLabel->m_nOrientation) {
            pLabel->SetOrientation(pLabel->m_nOrientation, nNumber);  // stores the new orientation
            marks.bRepaint = marks.bLayoutChanged = true;
        }
    }
}

int SetProperties(lua_State* L, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    const int nTable = args.Table(2);
    CKivoraTextObject* pLabel = args.Object<CKivoraTextObject>(pszName, kKindLabel);
    if (pLabel == nullptr)
        return kStatusObjectNotFound;
    const CRect rectBefore = pLabel->m_rect;
    const bool bRedraw = IsObjectRedrawEnabled(*pLabel);
    LabelMarks marks;
    CCommonPropertyWriter writer(pLabel, kLabelKeys, &pLabel->m_nHighlightSound, &pLabel->m_nClickSound);
    ForEachTableEntry(L, nTable, [&](const char* pszKey, int nValue) {
        ApplyLabelEntry(L, pLabel, writer, pszKey, nValue, marks);
    });
    // The sound file names are applied once, after every entry has been read.
    writer.ApplySoundFiles(pLabel->m_strHighlightSoundFile, pLabel->m_strClickSoundFile);
    // A size is applied only when no font changed in the same call. For example, a table holding
    // both Width and a new FontName keeps the old width.
    if ((marks.bWidthGiven || marks.bHeightGiven) && !marks.bFontChanged) {
        if (marks.bWidthGiven)
            pLabel->m_rect.right = marks.nRight;
        if (marks.bHeightGiven)
            pLabel->m_rect.bottom = marks.nBottom;
        // The edges are set first, then the font is fitted to the new rectangle.
        pLabel->FitFontToRect();
        marks.bRepaint = marks.bLayoutChanged = true;
    }
    // The repaint covers both the old rectangle and the new text area, so a label that shrank or
    // moved leaves nothing behind. Nothing is drawn while the label is hidden or redraw is off.
    if (marks.bRepaint && bRedraw && IsObjectShown(*pLabel)) {
        CRect rectRedraw;
        const CRect rectText = pLabel->CalcTextRect();
        rectRedraw.UnionRect(rectText, rectBefore);
        RedrawObjectRect(*pLabel, rectRedraw);
    }
    if (marks.bLayoutChanged)
        pLabel->RememberLayout();
    return kStatusSuccess;
}

}  // namespace

// Size and position changes through SetSize and SetPos go through the common functions, not the
// font fitting of SetProperties.
const luaL_Reg g_LabelLibrary[] = {
    {"GetPos", Common::GetPos},
    {"SetPos", Common::SetPos},
    {"GetSize", Common::GetSize},
    {"SetSize", Common::SetSize},
    {"IsVisible", Common::IsVisible},
    {"SetVisible", Common::SetVisible},
    {"IsEnabled", Common::IsEnabled},
    {"SetEnabled", Common::SetEnabled},
    {"GetText", Common::GetText},
    {"SetText", LibraryFunction<SetText, 2>},
    {"GetProperties", LibraryFunction<GetProperties, 1, PushNil>},
    {"SetProperties", LibraryFunction<SetProperties, 2>},
    {nullptr, nullptr},
};
