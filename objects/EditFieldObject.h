// The Input object (kind 7): a single-line, password, masked or multi-line text field. Its edit
// window (a CQelEditField) exists while its container is shown; the object's Text follows what
// the user types.
#pragma once

#include "objects/BaseObject.h"
#include "objects/NewObjectReadOrder.h"
#include "util/KoFont.h"

class CQelEditField;

class CKivoraEditFieldObject : public CKivoraBaseObject {
    DECLARE_SERIAL(CKivoraEditFieldObject)
public:
    CKivoraEditFieldObject();
    ~CKivoraEditFieldObject() override;  // the window and its ID go

    void Exchange(CRecordVisitor& visitor) override;

    // The edit window's style and extended style from the settings.
    DWORD GetWindowStyle() const;
    DWORD GetExtendedStyle() const;

#ifdef _WIN32
    // The first draw creates the window from the settings and shows the Text; later ones move it
    // to the rectangle. Both show or hide it by Visible.
    void Draw(CWnd* pParent, CDC* pDC, CToolTipCtrl* pToolTip, int nReserved) override;
    // The window goes with its ID.
    void ReleaseWindow() override;
    CWnd* GetWnd(bool bMustExist) override;
    // The anchors move the rectangle and the window follows.
    void OnPageResized(int nPageWidth, int nPageHeight) override;
    // The edit window while it is one; null otherwise.
    CQelEditField* GetControl() const;
    // The window shows the Text: through the mask with InputStyle 2, else as it is.
    void ShowText();
    // Stores the text and shows it (ShowText); a window without a mask that shows the text
    // already is left as it is, its caret and selection too.
    void SetText(const CString& strText);
#endif

    CString m_strText;                     // the initial text
    DWORD m_crFontColor = 0;               // 0x00BBGGRR
    DWORD m_crBackgroundColor = 0xFFFFFF;
    CKoFont m_font;
    int m_nAlignment = 0;                  // 0 left, 1 centred, 2 right
    int m_nBorder = 2;                     // 0 none, 1 plain, 2 sunken
    int m_nVScrollbar = 1;
    int m_nHScrollbar = 0;
    int m_nReadOrder = GetNewObjectReadOrder();  // right-to-left reading; the project's by default
    int m_nMultiline = 0;
    int m_nInputStyle = 0;                 // 0 standard, 1 password, 2 input mask
    CString m_strMaskText;
    CString m_strPlaceholder = " ";        // stands in the empty positions of the mask
    int m_nMaskReturnMode = 0;
    int m_nReadOnly = 0;

private:
    CQelEditField* m_pControl = nullptr;
};
