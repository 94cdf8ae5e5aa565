// The xButton object (kind 20): a themed push or toggle button whose caption may hold markup,
// with an optional image.
#pragma once

#include "objects/BaseObject.h"
#include "util/KoFont.h"

#ifdef _WIN32
#include "platform/classlib/gdiobj.h"
class CxButton;
#endif

// The control ID of every xButton's window: its events do not go through the ID.
inline constexpr int kxButtonControlID = 7756;

class CKivoraxButtonObject : public CKivoraBaseObject {
    DECLARE_SERIAL(CKivoraxButtonObject)
public:
    CKivoraxButtonObject();
    ~CKivoraxButtonObject() override;  // the window goes

    void Exchange(CRecordVisitor& visitor) override;

    // The values the settings keep: out-of-range values become the fallback of each setting.
    static int NormalizeAlignment(int nAlignment);  // 0..8, else 2 (centred)
    static int NormalizeImageTextRelation(int nRelation);  // 0, 2, 3 or 4, else 1
    static int NormalizeTheme(int nTheme);  // 1..6, else 0
    static int NormalizeStyle(int nStyle);  // 1 toggle button, else 0 push button
    // The button style bits of an alignment (0 to 8): vertical centre, top or bottom by value / 3,
    // left, right or centre by value % 3.
    static unsigned AlignmentStyleBits(int nAlignment);

#ifdef _WIN32
    // The first draw creates the button window from the settings (hidden when not Visible); later
    // ones move it to the rectangle. A window that cannot be made is tried again at the next draw.
    void Draw(CWnd* pParent, CDC* pDC, CToolTipCtrl* pToolTip, int nReserved) override;
    // The window and its font go; the settings stay.
    void ReleaseWindow() override;
    CWnd* GetWnd(bool bMustExist) override;
    // The button while it is a window; null otherwise.
    CxButton* GetButton() const;
    // Pushes every setting to the window, when it exists.
    void ApplyToWindow();

    // The setters store and, while the window exists, give the window the new value at once.
    void SetText(const CString& strText);
    // The path is handed to the window unchanged (an empty one removes the image).
    void SetButtonImage(const CString& strPath);
    void SetStyle(int nStyle);
    // The window's state while it is a toggle button, else the stored one.
    int GetToggleState() const;
    // Presses (1) or releases the window only when Style is 1.
    void SetToggleState(int nState);
    void ShowControl(bool bShow);
    // The click sound (true) or the highlight sound (false) by its kind.
    void PlaySound(bool bClick) const;
#endif

    CString m_strText = "Click Here";  // markup when m_bEnableMarkup
    CKoFont m_font;
    DWORD m_crTextColor = 0;
    bool m_bEnableMarkup = false;
    CString m_strButtonImage;
    // Alignments: row value / 3 (centre, top, bottom), column value % 3 (left, right, centre).
    int m_nTextAlignment = 2;
    int m_nImageAlignment = 0;
    int m_nImageTextRelation = 3;
    int m_nTheme = 6;
    int m_nStyle = 0;
    int m_nToggleState = 0;  // 1 down (toggle buttons)
    int m_nHighlightSound = 0;  // 0 none, 1 the project's default sound, 2 the object's own file
    int m_nClickSound = 0;
    CString m_strHighlightSoundFile;
    CString m_strClickSoundFile;

protected:
    void AfterLoad() override;

#ifdef _WIN32
private:
    CxButton* m_pButton = nullptr;
    CFont m_gdiFont;  // made from m_font for the window
#endif
};
