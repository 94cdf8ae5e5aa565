// The base of every control window that a page object creates: the owner it fires its events
// through, the control ID it holds from its kind's pool while the window exists, and the text and
// background colours, brush and font of the controls that paint text or a background of their
// own. Windows build only.
#pragma once

#include "controls/ControlOwner.h"
#include "platform/classlib/gdiobj.h"
#include "platform/classlib/geometry.h"
#include "platform/classlib/wnd.h"

class CEventPrefix;
class CKoFont;
class CUniqueWindowIDMgr;

// The words "true" or "false" of the Ctrl, Alt and Shift keys in a key event's e_Modifiers, read
// from the keyboard state when the event is built.
struct KoModifierWords {
    bool bCtrl = false;
    bool bAlt = false;
    bool bShift = false;
};
KoModifierWords GetModifierWords();

class CKoControlWnd : public CWnd {
public:
    // A null owner fires no event.
    explicit CKoControlWnd(CKoControlOwner* pOwner) : m_pOwner(pOwner) {}
    ~CKoControlWnd() override;  // destroys the window still attached (its ID goes back)

    // Creates the window of the class (with the extended style) as a child of the parent with the
    // lowest free ID of the pool. FALSE, with no window made, when the pool has none (or there is
    // no pool or parent); FALSE, with the ID back in the pool, when the window cannot be created.
    // The ID goes back when the window is destroyed.
    BOOL CreateControl(LPCSTR lpszClassName, LPCSTR lpszText, DWORD dwStyle, const CRect& rect, CWnd* pParent,
                       CUniqueWindowIDMgr* pPool, DWORD dwExStyle = 0);
    // The ID held, 0 while there is no window.
    int GetControlID() const { return m_nControlID; }
    // The window's rectangle in its parent's client coordinates.
    CRect GetRectInParent() const;
    // Moves the window to the rectangle (with repaint) when it stands elsewhere.
    void PlaceAt(const CRect& rect);
    // The window's redraw switch; switching it on repaints the whole window.
    void SetRedraw(bool bRedraw);

    // The two colours; the background brush is made again in the new background colour.
    void SetColors(COLORREF crText, COLORREF crBackground);
    COLORREF GetTextColor() const { return m_crText; }
    COLORREF GetBackgroundColor() const { return m_crBackground; }
    // Builds the font from the object's font record once and gives it to the window (WM_SETFONT,
    // redraw on); later calls do nothing.
    void SetOwnerFont(const CKoFont& font);
    bool HasOwnerFont() const { return m_bFontCreated; }
    const CFont& GetOwnerFont() const { return m_font; }

    // The owner's script for the event with the prefix, or with the plain prefix.
    void FireControlEvent(const char* pszEventName, const CEventPrefix& prefix);
    void FireControlEvent(const char* pszEventName);
    // Tab in the control: the owner's automatic tab order, backwards with Shift.
    void HandleTabKey(bool bShiftDown);

protected:
    void OnDestroy() override;
    // The reflected WM_CTLCOLOR*: the two colours on the device context, the background brush as
    // the answer. Controls that answer otherwise override it.
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    CKoControlOwner* const m_pOwner;

private:
    void ReleaseControlID();

    CUniqueWindowIDMgr* m_pPool = nullptr;
    int m_nControlID = 0;
    COLORREF m_crText = 0;
    COLORREF m_crBackground = 0xFFFFFF;
    HBRUSH m_hBackgroundBrush = nullptr;
    CFont m_font;
    bool m_bFontCreated = false;
};
