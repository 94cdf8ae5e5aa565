// CPageDialog: the modal window of an open project dialog, built from its definition. It carries
// the frame (caption or none, border, icon, mask outline, size limits, position) and holds the
// canvas (CPageDialogWnd) that fills its client area and plays the definition. Esc and the close
// box close it through the canvas's close veto; Enter never closes it.
#pragma once

#include "core/PageDialogWnd.h"
#include "platform/classlib/dialog.h"
#include "platform/classlib/geometry.h"
#include "platform/classlib/text.h"

class CKivoraMenuDialog;
class CRuntimeDoc;

class CPageDialog : public CDialog {
    DECLARE_DYNAMIC(CPageDialog)

public:
    // The dialog template the window is built on.
    static constexpr UINT kTemplateID = 146;
    // The canvas's control ID.
    static constexpr UINT kCanvasID = 0x205B;

    // pPosition: the window's top-left corner, in the parent's client area when bRelative, else on
    // the screen; null centres it on the parent window.
    CPageDialog(CRuntimeDoc& doc, CKivoraMenuDialog& definition, CWnd* pParent, const CPoint* pPosition, bool bRelative);
    ~CPageDialog() override;

    CPageDialogWnd& GetCanvas() { return m_canvas; }
    CKivoraMenuDialog& GetDefinition() { return m_definition; }

    // Closes the canvas's content when the veto allows and then ends the modal loop with the result.
    void EndDialogIfAllowed(int nResult);
    // Closes the canvas's content without asking the veto and ends the modal loop as cancelled: the
    // player is closing.
    void EndDialogForClose();
    // Stores the client size and, with a window, sizes the window to it without moving it.
    void Resize(int nWidth, int nHeight);
    // Stores the frame style and mask and, with a window, applies the frame and the outline.
    void ApplyStyle(int nStyle, const CString& strMaskPath, bool bFitMask);
    // Stores the icon file and, with a window, sets its small icon: the file's first icon, else
    // the program's.
    void SetIcon(const CString& strPath);
    void SetResizable(bool bResizable) { m_bResizable = bResizable; }
    // Also forgets the computed tracking limits.
    void SetMinSize(int nWidth, int nHeight);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnSize(UINT nType, int cx, int cy) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    void OnGetMinMaxInfo(MINMAXINFO* lpMMI) override;

private:
    // The first show plays the definition on the canvas, once.
    void ShowContentOnce();
    void StartDrag(CPoint point);
    CSize GetFrameSize() const;
    void ApplyMaskShape();

    CRuntimeDoc& m_doc;
    CKivoraMenuDialog& m_definition;
    CPageDialogWnd m_canvas;
    CSize m_size;
    bool m_bFirstShowPending = true;
    CString m_strTitle;
    int m_nStyle = 0;
    CString m_strIconPath;
    HICON m_hCustomIcon = nullptr;
    bool m_bAlwaysOnTop = false;
    bool m_bResizable = false;
    CSize m_minSize;
    CSize m_minTrack;  // (0, 0) until computed
    CString m_strMaskPath;
    bool m_bFitMask = true;
    bool m_bHasPosition = false;
    CPoint m_position;
    bool m_bRelative = true;
    bool m_bMovable = true;
    bool m_bDragging = false;
    CPoint m_dragStart;
    HCURSOR m_hSavedCursor = nullptr;
    bool m_bShaped = false;
};

// The dialog window whose canvas is the top of the open-dialog stack; null when none.
CPageDialog* GetTopPageDialog();
// The dialog window whose canvas shows the definition; null when none does.
CPageDialog* FindPageDialogShowing(const CKivoraMenuDialog* pDefinition);
