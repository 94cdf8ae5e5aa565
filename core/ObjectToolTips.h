// The tool tips of the objects of a page or dialog, shown by one tool-tip control of the window
// that shows them (the page view or a dialog's canvas): windowless objects as rectangles of that
// window, windowed ones as their control windows; the text is asked for when the tip shows.
// Windows build only.
#pragma once

#include <windows.h>

#include <vector>

#include "platform/classlib/text.h"

class CKivoraBaseObject;
class CKivoraMenuPage;
class CToolTipCtrl;
struct CMFCToolTipInfo;
class CWnd;

class CObjectToolTips {
public:
    // The control, null until it is made or once its window is gone.
    CToolTipCtrl* GetCtrl() const { return m_pCtrl; }
    // Makes the control with the display parameters of the project's tool-tip style and activates
    // it; nothing when it exists.
    void Create(CWnd* pOwner, const CMFCToolTipInfo& params);
    // Removes every tool registered here and registers the container's objects again, a plug-in object only when its plug-in (made first when missing)
    // wants tool tips; each object keeps its tool ID, -1 without one.
    void Rebuild(CWnd* pOwner, const CKivoraMenuPage* pContainer);
    // Registers an object that joined the container since the last rebuild under the next tool ID:
    // its control window when it has one, else its rectangle in the owner; its text is asked for
    // when the tip shows. Nothing without a control.
    void AddObject(CWnd* pOwner, CKivoraBaseObject& object);
    // Whether the notice is the control's request for a text.
    bool IsTextRequest(const NMHDR* pHeader) const;
    // Answers the request with the text as the style splits it into title and text.
    LRESULT AnswerTextRequest(NMHDR* pHeader, int nStyle, const CString& strText);

private:
    struct Tool {
        HWND hWnd;
        UINT_PTR nId;
    };
    // Registers the object under the ID: its control window when it has one, else its rectangle
    // in the owner; the object keeps the ID (and the rectangle) when the control takes it.
    void RegisterObject(CWnd* pOwner, CKivoraBaseObject& object, int nId);
    // Registers a tool whose text is asked for: the rectangle of the window under the ID, or the
    // whole window without a rectangle; false when the control refuses it.
    bool AddTool(CWnd* pWnd, const RECT* pRect, UINT_PTR nId);

    CToolTipCtrl* m_pCtrl = nullptr;  // a child window of the owner that lives as long as its window
    int m_nLastToolId = 0;            // tool IDs 1 .. this are registered
    std::vector<Tool> m_tools;        // every tool registered, as the control knows it
    char m_szText[260] = {};          // the texts handed out, valid after the request
    wchar_t m_wszText[260] = {};
};
