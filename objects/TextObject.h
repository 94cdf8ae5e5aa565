// The Label: a windowless object that draws a short text, possibly of several lines and turned by
// a multiple of 90 degrees, in a colour that follows the mouse state.
#pragma once

#include "objects/BaseObject.h"
#include "util/KoFont.h"
#ifdef _WIN32
#include "objects/TextLayoutCache_win.h"
#endif

class CKivoraTextObject : public CKivoraBaseObject {
    DECLARE_SERIAL(CKivoraTextObject)
public:
    CKivoraTextObject();

    void Exchange(CRecordVisitor& visitor) override;

    // Turns the label from one orientation to another: the rectangle is turned about its
    // bottom-left (to 90) or top-left (to 270) corner, then the orientation is stored.
    void SetOrientation(int nFrom, int nTo);
    // The rectangle a text block of the size needs at the orientation, anchored at rect: turned
    // text grows from the bottom-left (90) or top-left (270) corner; other orientations keep rect.
    static CRect TextRectFor(const CRect& rect, int nOrientation, CSize sizeBlock);
    // The rectangle sized to a fitted block: the top-left corner stays, except at 180 and 270,
    // where the top-right corner stays.
    static CRect FittedRectFor(const CRect& rect, int nOrientation, CSize sizeBlock);
    // The rectangle turned back to the unturned text's shape: width and height swapped at 90 and
    // 270, the top-left corner kept (fitting a font looks only at the size).
    static CRect UnturnedRect(const CRect& rect, int nOrientation);

#ifdef _WIN32
    // Sizes the rectangle to the text and draws it in the colour of the visual state.
    void Draw(CWnd* pParent, CDC* pDC, CToolTipCtrl* pToolTip, int nReserved) override;
    // The base's, then FitRect follows the rectangle.
    bool RememberLayout() override;
    void OnMouseOver(int x, int y) override;
    void OnMouseOut(int x, int y) override;
    void OnLButtonDown(int x, int y) override;
    void OnLButtonUp(int x, int y) override;
    void OnRButtonUp(int x, int y) override;
    // The anchored edges move FitRect, the font is fitted to it and the rectangle follows.
    void OnPageResized(int nPageWidth, int nPageHeight) override;

    // Stores the text. On a shown page a label that follows its text is sized to it (the layout
    // recorded), and while the page's redraw is on the old and the new rectangle are repainted at
    // once; nothing is repainted when neither the text nor the rectangle changed.
    void SetText(const CString& strText);
    // Chooses the font height that makes the text fill the rectangle and sizes the rectangle to
    // the text (the script library's resizing).
    void FitFontToRect();
    // The rectangle the text needs at the current font and orientation.
    CRect CalcTextRect() const;
    // The font height (its sign kept) whose unturned text block fills the target less the margins:
    // grown while it falls short in either direction, then shrunk while it overflows in either,
    // down to a magnitude of 2. An empty text, or no device context, keeps the font's height.
    static int FitFontHeight(CDC* pDC, const CKoFont& font, const CString& text, const CRect& target, int nMarginX,
                             int nMarginY);
#endif

    CString m_strText;  // lines separated by LF; a CR before the LF is ignored
    DWORD m_crColorNormal = 0x993300;
    DWORD m_crColorHighlight = 0x993300;
    DWORD m_crColorDown = 0x993300;
    DWORD m_crColorDisabled = 0xC0C0C0;
    CKoFont m_font;
    int m_nAlignment = 0;  // 0 left, 1 centred, 2 right
    int m_nAutoSize = 1;
    CString m_strHighlightSoundFile;
    CString m_strClickSoundFile;
    int m_nHighlightSound = 0;  // 0 none, 1 the project's default sound, 2 the object's own file
    int m_nClickSound = 0;
    int m_nOrientation = 0;  // 0, 90, 180 or 270 degrees

    // Not stored: the rectangle the font is fitted to when the page is resized.
    CRect m_FitRect;

protected:
    void AfterLoad() override;

#ifdef _WIN32
private:
    // The font and the layouts of the text, kept from paint to paint.
    CTextLayoutCache m_textCache;
#endif
};
