// The RichText object (kind 14): a rich edit field showing formatted (RTF) text, read-only by
// default.
#pragma once

#include "objects/BaseObject.h"

class CKivoraRichTextObject : public CKivoraBaseObject {
    DECLARE_SERIAL(CKivoraRichTextObject)
public:
    CKivoraRichTextObject();

    void Exchange(CRecordVisitor& visitor) override;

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

    // Whether the content was last given as RTF (not stored; loading keeps it true). The RichText
    // library sets it with new content, and a new rich edit window takes the content as RTF or
    // as plain text by it.
    bool m_bTextIsRTF = true;
};
