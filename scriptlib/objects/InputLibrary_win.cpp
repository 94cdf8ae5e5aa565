// The Input script library: project scripts read and set the text of the input fields of pages and
// dialogs and drive their edit windows (selection, clipboard, undo, scrolling), read or set their
// property tables and move, show and enable them. Without an edit window
// (before the page's first paint, after it was left) the window functions do nothing and report 0.
#include "scriptlib/objects/InputLibrary.h"

#include <windows.h>

#include <cstdint>

#include <lua.hpp>

#include "core/LibraryCall.h"
#include "objects/EditFieldObject.h"
#include "objects/QelEditField_win.h"
#include "scriptlib/objects/ObjectLibraryFrame.h"

namespace {

using Common = CommonFunctions<kKindInput, true>;

// The field of argument 1; null when the container has none.
CKivoraEditFieldObject* FindField(CScriptArgs args)
{
    // The lookup is by the name in argument 1 among input objects only.
    return args.Object<CKivoraEditFieldObject>(args.Text(1), kKindInput);
}

template <class Work>
int OnFieldWindow(CScriptArgs args, Work work)
{
    // Every window function goes through OnObjectControl for the input kind, and work is given the
    // field's edit control.
    return OnObjectControl<CKivoraEditFieldObject, kKindInput>(args, work);
}

// A window command without arguments.
template <UINT Message>
int SendToWindow(lua_State*, CScriptArgs args)
{
    // Copy, Cut, Paste and Undo are all instances of this template, with WM_COPY, WM_CUT, WM_PASTE
    // and EM_UNDO.
    return OnFieldWindow(args, [](CQelEditField* pControl) { pControl->SendMessage(Message); });
}

int SetText(lua_State*, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    const char* pszText = args.Text(2);
    CKivoraEditFieldObject* pField = args.Object<CKivoraEditFieldObject>(pszName, kKindInput);
    if (pField == nullptr)
        return kStatusObjectNotFound;
    // Goes through the object rather than the edit window, so there is no control check here,
    // unlike the window functions.
    pField->SetText(pszText);
    return kStatusSuccess;
}

// Nil without a window.
int GetSelection(lua_State* L, CScriptArgs args)
{
    CKivoraEditFieldObject* pField = FindField(args);
    if (pField == nullptr)
        return kStatusObjectNotFound;
    CQelEditField* pControl = pField->GetControl();
    if (pControl == nullptr)
        return kStatusSuccess;
    // The combined answer: the start in the low word, the end in the high one.
    const auto nSelection = static_cast<DWORD>(pControl->SendMessage(EM_GETSEL));
    const int nStart = LOWORD(nSelection);
    const int nEnd = HIWORD(nSelection);
    // The line is the one holding the selection's start. The start, the end and the line are all
    // turned from counting at 0 to counting at 1.
    const auto nLine = static_cast<int>(pControl->SendMessage(EM_LINEFROMCHAR, static_cast<WPARAM>(nStart)));
    lua_newtable(L);
    // For example, a selection over characters 0 to 4 on the first line gives Start 1, End 5 and
    // LineNum 1.
    SetTableNumber(L, "Start", nStart + 1);
    SetTableNumber(L, "End", nEnd + 1);
    SetTableNumber(L, "LineNum", nLine + 1);
    return kStatusSuccess;
}

int SetSelection(lua_State*, CScriptArgs args)
{
    return OnFieldWindow(args, [args](CQelEditField* pControl) {
        // Counted from 1; -1 keeps its meaning (no selection, to the end).
        const auto fromOne = [](int nValue) { return nValue == -1 ? -1 : nValue - 1; };
        // Script values count from 1, so 5 becomes 4 and 1 becomes 0. Both arguments are required
        // by the registration.
        const int nStart = fromOne(args.Integer(2));
        const int nEnd = fromOne(args.Integer(3));
        // The focus may run the field's "On Focus": the window is looked at again after it.
        const HWND hWnd = pControl->GetSafeHwnd();
        ::SetFocus(hWnd);
        // The selection is posted rather than sent, so it is applied when the window handles its
        // queue, after the focus handling has run.
        if (::IsWindow(hWnd))
            ::PostMessageA(hWnd, EM_SETSEL, static_cast<WPARAM>(nStart), static_cast<LPARAM>(nEnd));
    });
}

int Delete(lua_State*, CScriptArgs args)
{
    // Simulates a Delete key press on the control rather than sending a clipboard message.
    return OnFieldWindow(args, [](CQelEditField* pControl) { pControl->SendMessage(WM_KEYDOWN, VK_DELETE, 0); });
}

int CanUndo(lua_State* L, CScriptArgs args)
{
    CKivoraEditFieldObject* pField = FindField(args);
    if (pField == nullptr)
        return kStatusObjectNotFound;
    CQelEditField* pControl = pField->GetControl();
    // Without a control this pushes false with a success status.
    lua_pushboolean(L, pControl != nullptr && pControl->SendMessage(EM_CANUNDO) != 0);
    return kStatusSuccess;
}

int ScrollLines(lua_State*, CScriptArgs args)
{
    return OnFieldWindow(args, [args](CQelEditField* pControl) {
        // The count goes in lParam as a number of lines, with no horizontal scroll. A negative
        // count scrolls up.
        pControl->SendMessage(EM_LINESCROLL, 0, static_cast<LPARAM>(args.Integer(2)));
    });
}

int ScrollToLine(lua_State*, CScriptArgs args)
{
    // Argument 2 is passed to ScrollEditToLine as it stands, with no shift from counting at 1.
    return OnFieldWindow(args, [args](CQelEditField* pControl) { ScrollEditToLine(*pControl, args.Integer(2)); });
}

int GetProperties(lua_State* L, CScriptArgs args)
{
    CKivoraEditFieldObject* pField = FindField(args);
    if (pField == nullptr)
        return kStatusObjectNotFound;
    lua_newtable(L);
    SetTableString(L, "Text", pField->m_strText);
    PushFontProperties(L, pField->m_font);
    SetTableNumber(L, "FontColor", pField->m_crFontColor);
    SetTableBoolean(L, "Multiline", pField->m_nMultiline != 0);
    SetTableBoolean(L, "VScrollbar", pField->m_nVScrollbar != 0);
    SetTableBoolean(L, "HScrollbar", pField->m_nHScrollbar != 0);
    SetTableNumber(L, "InputStyle", pField->m_nInputStyle);
    SetTableString(L, "MaskText", pField->m_strMaskText);
    SetTableString(L, "Placeholder", pField->m_strPlaceholder);
    SetTableNumber(L, "MaskReturnMode", pField->m_nMaskReturnMode);
    SetTableNumber(L, "Border", pField->m_nBorder);
    SetTableNumber(L, "ReadOrder", pField->m_nReadOrder);
    // ReadOrder is reported twice: as its number and as a boolean that is true for any nonzero
    // value.
    SetTableBoolean(L, "ReadOrderBoolean", pField->m_nReadOrder != 0);
    SetTableNumber(L, "BackgroundColor", pField->m_crBackgroundColor);
    SetTableBoolean(L, "ReadOnly", pField->m_nReadOnly != 0);
    SetTableNumber(L, "Alignment", pField->m_nAlignment);
    // Input fields take the visibility and tooltip groups only, with no cursor or sound keys.
    PushCommonProperties(L, pField, kKeysVisible | kKeysTooltip);
    const CQelEditField* pControl = pField->GetControl();
    // The control may be null here, before the first paint or after the page was left.
    SetTableWindowHandle(L, pControl);
    return kStatusSuccess;
}

// What the field's own keys ask for after the walk.
struct FieldMarks {
    bool bText = false;        // the window shows the text again
    bool bRebuild = false;     // the window is built again from the settings
    bool bBackground = false;  // the background colour changed
};

// The field's own keys; true when the key is one.
bool ApplyFieldKey(lua_State* L, CKivoraEditFieldObject* pField, const CString& strKey, int nValue, FieldMarks& marks)
{
    // The tables are searched in order (text keys, then on-off keys, then the 0-to-2 keys) before
    // the single keys below. A matched key always returns true, whatever its value.
    int nNumber = 0;
    bool bFlag = false;
    CString strText;
    struct TextKey {
        const char* pszKey;
        CString* pField;
    };
    // Text, MaskText and Placeholder mark bText only. The window is told to show the text again
    // rather than being rebuilt.
    const TextKey texts[] = {
        {"Text", &pField->m_strText}, {"MaskText", &pField->m_strMaskText}, {"Placeholder", &pField->m_strPlaceholder}};
    struct FlagKey {
        const char* pszKey;
        int* pField;
    };
    const FlagKey flags[] = {{"Multiline", &pField->m_nMultiline},
                             {"VScrollbar", &pField->m_nVScrollbar},
                             {"HScrollbar", &pField->m_nHScrollbar},
                             {"ReadOnly", &pField->m_nReadOnly}};
    // Keys whose values 0, 1 and 2 are taken.
    const FlagKey choices[] = {{"InputStyle", &pField->m_nInputStyle},
                               {"Alignment", &pField->m_nAlignment},
                               {"Border", &pField->m_nBorder}};
    for (const TextKey& key : texts) {
        if (strKey == key.pszKey) {
            if (ReadTextValue(L, nValue, strText)) {
                *key.pField = strText;
                marks.bText = true;
            }
            return true;
        }
    }
    for (const FlagKey& key : flags) {
        if (strKey == key.pszKey) {
            if (ReadBooleanValue(L, nValue, bFlag)) {
                *key.pField = bFlag ? 1 : 0;
                marks.bRebuild = true;
            }
            return true;
        }
    }
    for (const FlagKey& key : choices) {
        if (strKey == key.pszKey) {
            // A value outside 0 to 2 is dropped without a mark. For example, an Alignment of 3
            // leaves the field unchanged.
            if (ReadNumberValue(L, nValue, nNumber) && nNumber >= 0 && nNumber <= 2) {
                *key.pField = nNumber;
                marks.bRebuild = true;
            }
            return true;
        }
    }
    if (strKey == "ReadOrder") {
        // A boolean maps to 1 or 0. A number is stored as it stands, with no range check.
        if (lua_type(L, nValue) == LUA_TBOOLEAN) {
            pField->m_nReadOrder = lua_toboolean(L, nValue) ? 1 : 0;
            marks.bRebuild = true;
        } else if (ReadNumberValue(L, nValue, nNumber)) {
            pField->m_nReadOrder = nNumber;
            marks.bRebuild = true;
        }
        return true;
    }
    if (strKey == "MaskReturnMode") {
        // Only 0 and 1 are taken, and the key marks nothing: neither a rebuild nor a repaint.
        if (ReadNumberValue(L, nValue, nNumber) && (nNumber == 0 || nNumber == 1))
            pField->m_nMaskReturnMode = nNumber;
        return true;
    }
    if (strKey == "FontColor") {
        // A font colour change rebuilds the window, while a background change only marks
        // bBackground, which SetProperties applies to the live control.
        if (ReadColourValue(L, nValue, pField->m_crFontColor))
            marks.bRebuild = true;
        return true;
    }
    if (strKey == "BackgroundColor") {
        if (ReadColourValue(L, nValue, pField->m_crBackgroundColor))
            marks.bBackground = true;
        return true;
    }
    return false;
}

int SetProperties(lua_State* L, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    const int nTable = args.Table(2);
    CKivoraEditFieldObject* pField = args.Object<CKivoraEditFieldObject>(pszName, kKindInput);
    if (pField == nullptr)
        return kStatusObjectNotFound;
    // The redraw state and the rectangle are captured before the walk changes them.
    const bool bRedraw = IsObjectRedrawEnabled(*pField);
    const CRect rectBefore = pField->m_rect;
    FieldMarks marks;
    CCommonPropertyWriter writer(pField, kKeysVisible | kKeysTooltip, nullptr, nullptr);
    ForEachTableEntry(L, nTable, [&](const char* pszKey, int nValue) {
        bool bFontChanged = false;
        // Keys are tried in order: the common writer first, then the font keys, then the field's
        // own keys. A font key whose value leaves the font as it was does not rebuild.
        if (writer.Apply(L, pszKey, nValue))
            return;
        if (CCommonPropertyWriter::ApplyFontKey(L, pszKey, nValue, pField->m_font, bFontChanged))
            marks.bRebuild = marks.bRebuild || bFontChanged;
        else
            ApplyFieldKey(L, pField, pszKey, nValue, marks);
    });
    const bool bRectChanged = writer.IsRectChanged();
    CQelEditField* pControl = pField->GetControl();
    // A background change is pushed into the existing control with both colours, then its window
    // is redrawn with frame and erase. No rebuild is needed for this.
    if (marks.bBackground && pControl != nullptr) {
        pControl->SetColors(pField->m_crFontColor, pField->m_crBackgroundColor);
        ::RedrawWindow(pControl->GetSafeHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ERASE);
    }
    // ShowText runs once after the walk, however many text keys the table held.
    if (marks.bText)
        pField->ShowText();
    // The existing control is moved only while redraw is on. With redraw off, only m_rect holds
    // the new place.
    if (bRectChanged && pControl != nullptr && bRedraw)
        pControl->PlaceAt(pField->m_rect);
    // The repaint block also runs with redraw off when the background changed. The old rectangle
    // is cleared first when the field moved.
    if (bRedraw || marks.bBackground) {
        if (rectBefore != pField->m_rect)
            RedrawObjectRect(*pField, rectBefore);
        // The next paint builds the window from the new settings.
        if (marks.bRebuild)
            pField->ReleaseWindow();
        RedrawObjectRect(*pField, pField->m_rect);
    }
    // The layout is recorded last, after any move and repaint.
    if (bRectChanged)
        pField->RememberLayout();
    return kStatusSuccess;
}

}  // namespace

// SetSelection needs all three arguments. The window commands need only the name.
const luaL_Reg g_InputLibrary[] = {
    {"Copy", LibraryFunction<SendToWindow<WM_COPY>, 1>},
    {"Cut", LibraryFunction<SendToWindow<WM_CUT>, 1>},
    {"Delete", LibraryFunction<Delete, 1>},
    {"GetPos", Common::GetPos},
    {"GetProperties", LibraryFunction<GetProperties, 1, PushNil>},
    {"GetSelection", LibraryFunction<GetSelection, 1, PushNil>},
    {"GetSize", Common::GetSize},
    {"GetText", Common::GetText},
    {"IsEnabled", Common::IsEnabled},
    {"IsVisible", Common::IsVisible},
    {"Paste", LibraryFunction<SendToWindow<WM_PASTE>, 1>},
    {"ScrollLines", LibraryFunction<ScrollLines, 2>},
    {"ScrollToLine", LibraryFunction<ScrollToLine, 2>},
    {"SetEnabled", Common::SetEnabled},
    {"SetPos", Common::SetPos},
    {"SetProperties", LibraryFunction<SetProperties, 2>},
    {"SetSelection", LibraryFunction<SetSelection, 3>},
    {"SetSize", Common::SetSize},
    {"SetText", LibraryFunction<SetText, 2>},
    {"SetVisible", Common::SetVisible},
    {"CanUndo", LibraryFunction<CanUndo, 1, PushFalse>},
    {"Undo", LibraryFunction<SendToWindow<EM_UNDO>, 1>},
    {nullptr, nullptr},
};
