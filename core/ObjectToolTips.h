// The tool tips of the objects of a page or dialog, shown by one tool-tip control of the window
// that shows them (the page view or a dialog's canvas). The control holds one tool at most: the
// object under the mouse that has a tool-tip text, as a rectangle of that window when it is
// windowless, as its control window when it has one (the mouse over that window never reaches the
// owner). The tool follows the mouse from object to object, and the text is asked for when the tip
// shows. The control copies its whole list of tools at each registration: with one tool, a page of
// thousands of tipped objects costs it no more than a page of one. Windows build only.
#pragma once

#include <windows.h>

#include "platform/classlib/geometry.h"
#include "platform/classlib/text.h"
#include "platform/classlib/tooltipinfo.h"

class CKivoraBaseObject;
class CToolTipCtrl;
class CWnd;

class CObjectToolTips {
public:
    // The control, null until an object with a tool tip needed it or once its window is gone.
    CToolTipCtrl* GetCtrl() const { return m_pCtrl; }
    // Keeps the owner and the display parameters of the project's tool-tip style: the control is
    // made with them when the mouse first comes over an object with a tool-tip text, so that a
    // page without tool tips never makes one.
    void Create(CWnd* pOwner, const CMFCToolTipInfo& params);
    // A container is shown (a page change, a dialog's definition): the tool goes, and none of the
    // container's objects holds one until the mouse comes over it.
    void Reset();
    // A script made the object, the frontmost of its container: when the mouse is over it now, it
    // takes the tool at once.
    void AddObject(CKivoraBaseObject& object);
    // The mouse is at the point (owner coordinates) over the object, null when over none. The tool
    // becomes that object's when it takes one (it has a text, and a plug-in object's plug-in, made
    // first, wants tool tips) and the control is told of the mouse there again, since it saw this
    // move before the tool was there; over any other object, or none, there is no tool.
    void NoteHover(CKivoraBaseObject* pObject, CPoint point);
    // The object leaves its container (a script deleted it): it holds the tool no longer.
    void Forget(const CKivoraBaseObject& object);
    // Whether the notice is the control's request for a text.
    bool IsTextRequest(const NMHDR* pHeader) const;
    // Answers the request with the text as the style splits it into title and text.
    LRESULT AnswerTextRequest(NMHDR* pHeader, int nStyle, const CString& strText);

private:
    // Whether the object takes a tool: it has a text, and a plug-in object's plug-in wants tips.
    static bool TakesTool(CKivoraBaseObject& object);
    // Makes the control when there is none yet; false when it cannot be made.
    bool MakeCtrl();
    // Removes the tool from the control, and its object's tool ID.
    void DropTool();

    CWnd* m_pOwner = nullptr;   // the window that shows the objects; null until Create
    CMFCToolTipInfo m_params;   // the style the control is made with
    CToolTipCtrl* m_pCtrl = nullptr;  // a child window of the owner that lives as long as its window
    int m_nLastToolId = 0;            // tool IDs 1 .. this have been given out
    // The one tool: the object it stands for (null: no tool), the control window that is the tool
    // for a windowed object, and the tool's record as the control knows it.
    CKivoraBaseObject* m_pToolObject = nullptr;
    HWND m_hToolWnd = nullptr;
    struct Tool {
        HWND hWnd;
        UINT_PTR nId;
    } m_tool{};
    char m_szText[260] = {};          // the texts handed out, valid after the request
    wchar_t m_wszText[260] = {};
};
