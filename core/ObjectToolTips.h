// The tool tips of the objects of a page or dialog, shown by one tool-tip control of the window
// that shows them (the page view or a dialog's canvas): windowless objects as rectangles of that
// window, windowed ones as their control windows; the text is asked for when the tip shows. Only
// objects with a tool-tip text are tools: a page of thousands of objects without tips costs the
// control nothing. Windows build only.
#pragma once

#include <windows.h>

#include <vector>

#include "platform/classlib/geometry.h"
#include "platform/classlib/text.h"
#include "platform/classlib/tooltipinfo.h"

class CKivoraBaseObject;
class CKivoraMenuPage;
class CToolTipCtrl;
class CWnd;

class CObjectToolTips {
public:
    // The control, null until an object with a tool tip needed it or once its window is gone.
    CToolTipCtrl* GetCtrl() const { return m_pCtrl; }
    // Keeps the owner and the display parameters of the project's tool-tip style: the control is
    // made with them when the first object with a tool-tip text is registered, so that a page
    // without tool tips never makes one.
    void Create(CWnd* pOwner, const CMFCToolTipInfo& params);
    // Removes every tool registered here and registers the container's objects that have a
    // tool-tip text again, a plug-in object only when its plug-in (made first when missing) wants
    // tool tips; every other object's tool ID is -1.
    void Rebuild(const CKivoraMenuPage* pContainer);
    // Registers an object that joined the container since the last rebuild under the next tool ID,
    // by the same rule.
    void AddObject(CKivoraBaseObject& object);
    // The mouse is over the object at the point (owner coordinates): an object that got its
    // tool-tip text since its container was registered (a script set it) is registered now, and
    // the control is told of the mouse there, so that the tip shows as for any other tool.
    void NoteHover(CKivoraBaseObject& object, CPoint point);
    // Whether the notice is the control's request for a text.
    bool IsTextRequest(const NMHDR* pHeader) const;
    // Answers the request with the text as the style splits it into title and text.
    LRESULT AnswerTextRequest(NMHDR* pHeader, int nStyle, const CString& strText);

private:
    struct Tool {
        HWND hWnd;
        UINT_PTR nId;
    };
    // Whether the object takes a tool: it has a text, and a plug-in object's plug-in wants tips.
    static bool TakesTool(CKivoraBaseObject& object);
    // Makes the control when there is none yet; false when it cannot be made.
    bool MakeCtrl();
    // Registers the object under the next ID: its control window when it has one, else its
    // rectangle in the owner; the object keeps the ID (and the rectangle) when the control takes it.
    bool RegisterObject(CKivoraBaseObject& object);
    // Registers a tool whose text is asked for: the rectangle of the window under the ID, or the
    // whole window without a rectangle; false when the control refuses it.
    bool AddTool(CWnd* pWnd, const RECT* pRect, UINT_PTR nId);

    CWnd* m_pOwner = nullptr;   // the window that shows the objects; null until Create
    CMFCToolTipInfo m_params;   // the style the control is made with
    CToolTipCtrl* m_pCtrl = nullptr;  // a child window of the owner that lives as long as its window
    int m_nLastToolId = 0;            // tool IDs 1 .. this have been given out
    std::vector<Tool> m_tools;        // every tool registered, as the control knows it
    char m_szText[260] = {};          // the texts handed out, valid after the request
    wchar_t m_wszText[260] = {};
};
