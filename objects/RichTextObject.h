// The RichText object (kind 14): a rich edit field showing formatted (RTF) text, read-only by
// default. Its window (a CKoRichEditCtrl) exists while its container is shown and stores its
// content back into RawRTF after every change, so that the content outlives the window.
#pragma once

#include "objects/BaseObject.h"

class CKoRichEditCtrl;

class CKivoraRichTextObject : public CKivoraBaseObject {
    DECLARE_SERIAL(CKivoraRichTextObject)
public:
    CKivoraRichTextObject();
    ~CKivoraRichTextObject() override;  // the window and its ID go

    void Exchange(CRecordVisitor& visitor) override;

    // The window style from the settings: a multi-line child that takes Tab stops and Enter, with
    // the scroll bars asked for, disabled with the object.
    DWORD GetWindowStyle() const;

#ifdef _WIN32
    // The first draw creates the window from the settings and fills it with the content; later
    // ones move it to the rectangle. Both show or hide it by Visible.
    void Draw(CWnd* pParent, CDC* pDC, CToolTipCtrl* pToolTip, int nReserved) override;
    // The window goes with its ID; RawRTF keeps the content it last stored.
    void ReleaseWindow() override;
    CWnd* GetWnd(bool bMustExist) override;
    void OnPageResized(int nPageWidth, int nPageHeight) override;
    // The rich edit window while it is one; null otherwise.
    CKoRichEditCtrl* GetControl() const;
#endif

    // The document a new object shows.
    static const char* const kPlaceholderRTF;

    CString m_strRawRTF = kPlaceholderRTF;  // the content; RTF unless m_bTextIsRTF is false
    int m_nTransparent = 1;
    DWORD m_crBackgroundColor = 0xFFFFFF;
    int m_nReadOnly = 1;
    int m_nWordSelection = 1;  // automatic word selection on double click
    int m_nVScrollbar = 1;
    int m_nHScrollbar = 0;
    int m_nAutoDetectURL = 0;
    int m_nBorder = 2;  // not 0: a sunken client edge
    int m_nReadOrder = 0;  // stored and reported; not the project's, and the window does not apply it
    int m_nShowContextMenu = 1;

    // Whether the content is RTF (not stored; loading keeps it true). Content given as plain text
    // clears it; the window sets it again when it stores its content, which is RTF. A new rich edit
    // window takes the content as RTF or as plain text by it.
    bool m_bTextIsRTF = true;

private:
    CKoRichEditCtrl* m_pControl = nullptr;
};
