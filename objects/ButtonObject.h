// The Button object: a windowless push or toggle button drawn from a button skin file, with its
// own text over the skin and highlight and click sounds.
#pragma once

#include <memory>

#include "controls/KoButton.h"
#include "objects/BaseObject.h"
#include "util/KoFont.h"
#ifdef _WIN32
#include "objects/TextLayoutCache_win.h"
#endif

class CKivoraButtonObject : public CKivoraBaseObject {
    DECLARE_SERIAL(CKivoraButtonObject)
public:
    CKivoraButtonObject();

    void Exchange(CRecordVisitor& visitor) override;

    bool IsToggle() const { return m_nStyle != 0; }
    // The state the button rests in: down (3, or 5 when disabled) for a latched toggle button,
    // else 0 (2 when disabled).
    int GetRestState() const;
    void ResetState() { m_nDrawState = GetRestState(); }
    // The text colour of a visual state.
    DWORD GetStateTextColor(int nState) const;
    // Where the text goes: the margins' width and the measured height, its top placed by the
    // skin's caption centre plus the state's vertical offset (percent of the height).
    CRect GetTextRect(int nTextHeight, int nCenterY, int nDeltaY) const;
    // The skin's alpha test for a point inside the rectangle: true without a 32-bit state image
    // or with the threshold -1; false outside the image.
    bool SkinHitAt(CPoint point);

    // The visual-state steps of the mouse operations. Enter and leave and press return true when
    // their follow-ups (sound, repaint, event) are due.
    bool HighlightOnEnter();
    bool RestOnLeave();
    bool PressDown();
    void ReleaseUp();
    void AfterClick();

#ifdef _WIN32
    // Stores the caption and repaints the button at once in its container, whatever the redraw
    // switch; the caption it has already repaints nothing.
    void SetText(const CString& strText);
    void Draw(CWnd* pParent, CDC* pDC, CToolTipCtrl* pToolTip, int nReserved) override;
    void ReleaseWindow() override;
    void OnMouseOver(int x, int y) override;
    void OnMouseOut(int x, int y) override;
    void OnLButtonDown(int x, int y) override;
    void OnLButtonUp(int x, int y) override;
    void OnRButtonUp(int x, int y) override;
    bool HitTest(CPoint point, CWnd* pParent) override;
    // Loads the skin of ButtonFile (resolved against the project folder), shared with the other
    // Buttons that show the same file; SkinLoaded tells whether that worked. The Button library
    // calls it after changing the file.
    void LoadButtonFile();
#endif

    CString m_strButtonFile;       // skin file, relative to the project folder
    int m_nStyle = 0;              // 0 push button, any other value toggle button
    int m_nToggleState = 0;        // a toggle button is latched down
    CString m_strText;
    CKoFont m_font;
    int m_nAlignment = 1;          // 0 left, 1 centre, 2 right
    DWORD m_crColorNormal = 0;     // 0x00BBGGRR
    DWORD m_crColorDown = 0;
    DWORD m_crColorHighlight = 0;
    DWORD m_crColorDisabled = 0;
    int m_nXOffset = 0;
    int m_nYOffset = 0;
    int m_nLeftMargin = 0;
    int m_nRightMargin = 0;
    int m_nHighlightSound = 1;     // 0 none, 1 the project's default sound, 2 own file
    int m_nClickSound = 1;
    CString m_strHighlightSoundFile;
    CString m_strClickSoundFile;

    // Run-time state, not stored.
    std::shared_ptr<const CKoButton> m_pButtonSkin;  // the skin of ButtonFile while SkinLoaded
    CKoButtonSizes m_skinSizes;                      // its state images at the rectangle's size
    int m_nSkinLoaded = 0;

#ifdef _WIN32
private:
    // The text over the skin in the state's colour, placed by the skin's caption centre.
    void DrawCaption(CDC* pDC, int nState);

    // The caption's font and layouts, kept from paint to paint.
    CTextLayoutCache m_textCache;
#endif
};
