#pragma once
// The placeholder an object paints when it cannot show its content: a white box with the
// object kind's icon and a message that names the object and the problem.

#include "platform/classlib/dc.h"
#include "platform/classlib/geometry.h"
#include "platform/classlib/object.h"
#include "platform/classlib/text.h"

class CKoBrokenLinkPainter : public CObject {
    DECLARE_DYNAMIC(CKoBrokenLinkPainter)

public:
    // The icon strip: a bitmap resource of the program, 24 x 24 images, magenta transparent.
    static constexpr int kIconStripResource = 245;
    static constexpr int kNoIcon = 128;

    CKoBrokenLinkPainter();
    ~CKoBrokenLinkPainter() override;

    // Kind, rectangle and name (object name or file path); nothing happens without a rectangle.
    void SetObject(const CRect* pRect, int nKind, LPCTSTR lpszName);
    // Formats the message and draws the placeholder. 1.
    int Paint(CDC* pDC);

    const CString& GetMessageText() const { return m_strMessage; }
    int GetIconIndex() const { return m_nIconIndex; }

    // For the media kinds: 1 the file cannot be located, 0 the player is not installed.
    int m_nReason;

private:
    void MakeMessage();
    void DrawPlaceholder();
    void DrawIcon(const RECT& inner);

    int m_nKind;
    CRect m_rect;
    CString m_strMessage;
    CDC* m_pDC;
    CString m_strName;
    int m_nIconIndex;
};
