// A project dialog's definition: a page with window properties (size, title, frame style, icon,
// shape, size limits) and the dialog events. Scripts show it as a modal dialog by name.
#pragma once

#include "objects/MenuPage.h"

class CKivoraMenuDialog : public CKivoraMenuPage {
    DECLARE_SERIAL(CKivoraMenuDialog)
public:
    // Frame styles; any other stored value is read as kStyleStandard.
    enum : int { kStyleStandard = 0, kStyleThin = 1, kStyleNoFrame = 2, kStyleMask = 3 };

    CKivoraMenuDialog();

    // The page part, then the dialog's own.
    void Exchange(CRecordVisitor& visitor) override;
    // The dialog events; an existing "On Timer" gets its argument description.
    void AddDefaultEvents() override;
    // 2: a dialog definition.
    int GetContainerType() const override { return 2; }
#ifdef _WIN32
    // The canvas's new client size becomes the definition's size (a stretched background picture
    // is prepared again for it at the next paint).
    void SetPageSize(int nWidth, int nHeight) override
    {
        m_nWidth = nWidth;
        m_nHeight = nHeight;
    }
#endif

    // 1, 2 and 3 are kept; any other style is the standard frame.
    static int NormalizeDialogStyle(int nStyle) { return (nStyle >= kStyleThin && nStyle <= kStyleMask) ? nStyle : kStyleStandard; }

    // The dialog canvas sets the flag while it shows this definition, and DialogEx.Show refuses to
    // open a definition that is showing already.
    BOOL IsShowing() const { return m_bShowing; }
    void SetShowing(BOOL bShowing) { m_bShowing = bShowing; }

    int m_nWidth = 480;  // client size; also the page size the objects lay out against
    int m_nHeight = 300;
    CString m_strDialogTitle = "MyDialog";
    int m_nDialogStyle = kStyleStandard;
    int m_nMovable = 1;
    int m_nUseCustomIcon = 0;
    CString m_strCustomIcon;  // the first icon of an icon or program file
    int m_nAlwaysOnTop = 0;
    int m_nResizable = 0;
    int m_nMinWidth = 480;
    int m_nMinHeight = 300;
    CString m_strCustomMask;  // shapes the window in style 3
    int m_nFitCustomMaskToWindow = 1;

    // A dialog window shows this definition; not stored.
    BOOL m_bShowing = FALSE;

protected:
    // Normalises the style, completes the dialog events and gives every object the dialog's size
    // as the page size its anchors are measured against.
    void AfterLoad() override;
};
