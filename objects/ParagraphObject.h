// The Paragraph: a windowless object that shows a longer text in a box, optionally filled and
// framed, wrapped at words or not, with scroll bars of its own. It has the Label's mouse states,
// sounds and events.
#pragma once

#include "objects/BaseObject.h"
#include "objects/ParagraphScrollBars.h"
#include "util/KoFont.h"
#ifdef _WIN32
#include "objects/TextLayoutCache_win.h"
#endif

class CKivoraParagraphObject : public CKivoraBaseObject {
    DECLARE_SERIAL(CKivoraParagraphObject)
public:
    CKivoraParagraphObject();
    ~CKivoraParagraphObject() override;  // ends a running scroll-bar capture

    void Exchange(CRecordVisitor& visitor) override;

    // The scroll position of the vertical (else horizontal) bar, and its range; a position set
    // here is clamped by the next paint, which the caller asks for.
    int GetScrollPos(bool bVertical) const;
    void GetScrollRange(bool bVertical, int& nMin, int& nMax) const;
    void SetScrollPos(bool bVertical, int nPos);
    // (Re)loads the scroll-bar skin: SkinFile itself when such a file exists, else "sb_" SkinFile
    // ".png" in the plug-ins folder; nothing for the standard look. Windows reads the folder from
    // the document; the host gives it.
    void LoadScrollBarSkinFrom(const CString& strPlugInsFolder);

#ifdef _WIN32
    // Stores the text and repaints the paragraph at once in its container, whatever the redraw
    // switch; the text it has already repaints nothing.
    void SetText(const CString& strText);
    void LoadScrollBarSkin();
    void Draw(CWnd* pParent, CDC* pDC, CToolTipCtrl* pToolTip, int nReserved) override;
    // Ends a scroll-bar capture of its container that is still running for this object.
    void ReleaseWindow() override;
    void OnMouseOver(int x, int y) override;
    void OnMouseOut(int x, int y) override;
    void OnLButtonDown(int x, int y) override;
    void OnLButtonUp(int x, int y) override;
    void OnRButtonUp(int x, int y) override;
    // The base test, and the point off the shown bars.
    bool HitTest(CPoint point, CWnd* pParent) override;

    // Whether a shown bar lies under the point (the container then routes the press here).
    bool IsOnScrollBar(CPoint point) const;
    // The scroll-bar input the container window drives while its host captures the mouse for the
    // object (view coordinates); the object begins and ends the capture through its host.
    void OnScrollBarButtonDown(CWnd* pContainer, int x, int y);
    void OnScrollBarButtonUp(CWnd* pContainer);
    void OnScrollBarMouseMove(CWnd* pContainer, int x, int y);
    void OnScrollBarTimer(CWnd* pContainer);
#endif

    // The bars' state, rewritten at every paint; positions persist.
    CParagraphScrollBars m_scrollBars;

    // The text of a new Paragraph: a placeholder of 708 characters.
    static const char s_szPlaceholderText[];

    CString m_strText = s_szPlaceholderText;  // lines break at CR LF and, when wrapping, at words
    DWORD m_crColorNormal = 0;
    DWORD m_crColorHighlight = 0;
    DWORD m_crColorDown = 0;
    DWORD m_crColorDisabled = 0xC0C0C0;
    DWORD m_crBorderColor = 0;
    DWORD m_crBGColor = 0xFFFFFF;
    int m_nBGStyle = 1;           // 0 filled with BGColor, otherwise transparent
    int m_nScrollVertical = 0;    // 0 automatic, 1 always, 2 never
    int m_nScrollHorizontal = 2;  // 0 automatic, 1 always, 2 never (and the text wraps at words)
    int m_nScrollStyle = 1;       // 0 the standard look, otherwise the skin of SkinFile
    CString m_strSkinFile = "Windows7";
    int m_nBorderStyle = 0;  // 0 none, otherwise a one-pixel frame in BorderColor
    CKoFont m_font;
    int m_nAlignment = 0;  // 0 left, 1 centred, 2 right
    CString m_strHighlightSoundFile;
    CString m_strClickSoundFile;
    int m_nHighlightSound = 0;  // 0 none, 1 the project's default sound, 2 the object's own file
    int m_nClickSound = 0;

private:
    // A paint that needs a bar loads the skin once; an explicit reload tries again.
    bool m_bSkinTried = false;
#ifdef _WIN32
    // The font and the layouts of the text, kept from paint to paint.
    CTextLayoutCache m_textCache;
    void BeginScrollCapture(int nPart);
    // The part the host's capture tracks; -1 without a host.
    int CaptureMode() const;
    // Ends the scroll-bar capture that this object began and its host still runs.
    void EndScrollCapture();
#endif
};
