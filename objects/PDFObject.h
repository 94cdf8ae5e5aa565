// The PDF object: a rectangle in which the PDF reader control shows a PDF file with the stored
// view settings.
#pragma once

#include "objects/BaseObject.h"
#include "objects/HostedControl.h"

#ifdef _WIN32
class CAcroAXDocShim;
#endif

// The control's dispatch ids.
enum PDFDispID : long {
    kPdfSrc = 1,
    kPdfLoadFile = 2,
    kPdfSetShowToolbar = 3,
    kPdfGotoFirstPage = 4,
    kPdfGotoLastPage = 5,
    kPdfGotoNextPage = 6,
    kPdfGotoPreviousPage = 7,
    kPdfSetCurrentPage = 8,
    kPdfGoForwardStack = 9,
    kPdfGoBackwardStack = 10,
    kPdfSetPageMode = 11,
    kPdfSetLayoutMode = 12,
    kPdfSetNamedDest = 13,
    kPdfPrintWithDialog = 15,
    kPdfSetZoom = 16,
    kPdfSetZoomScroll = 17,
    kPdfSetViewScroll = 19,
    kPdfPrintPagesFit = 22,
    kPdfPrintAllFit = 24,
    kPdfSetShowScrollbars = 25,
};

// The status of the control operations when there is no control (besides 0 and 1115).
inline constexpr int kStatusPDFNoControl = 8000;

class CKivoraPDFObject : public CKivoraBaseObject {
    DECLARE_SERIAL(CKivoraPDFObject)
public:
    CKivoraPDFObject();
    ~CKivoraPDFObject() override;

    void Exchange(CRecordVisitor& visitor) override;

    // The setters store a changed value; with bApply they hand it to the control: 8000 without
    // one, 1115 when the control refuses (the value stays stored). An unchanged value calls
    // nothing and gives 0.
    int SetFile(const CString& strPath, bool bApply);
    int SetShowScrollbars(bool bShow, bool bApply);
    int SetShowToolbar(bool bShow, bool bApply);
    // A changed frame applied releases the control, which the next paint makes again.
    int SetShowBorder(bool bShow, bool bApply);
    int SetLayout(const CString& strLayout, bool bApply);
    int SetPageMode(const CString& strMode, bool bApply);
    // Store only; true when the value changed. ApplyView hands both to the control.
    bool SetView(const CString& strView);
    bool SetViewOffset(int nOffset);
    int ApplyView();

    // The actions: 0, 8000 without a control, 1115 when the control refuses.
    int SetZoomScroll(int nPercent, int nLeft, int nTop);
    // 0 first, 1 last, 2 next, 3 previous page, 4 forward, 5 back in the view history; any other
    // type calls nothing.
    int Navigate(int nType);
    int GoToPage(int nPage);
    int PrintWithDialog();
    // nTo -1 prints every page.
    int Print(int nFrom, int nTo, bool bShrink);
    int SetNamedDest(const CString& strName);

    bool IsControlCreated() const { return GetLiveControl() != nullptr; }

    // The control the object drives while it exists (the Windows build attaches its window).
    void AttachControl(CHostedControl* pControl) { m_pControl = pControl; }
    CHostedControl* GetLiveControl() const;

#ifdef _WIN32
    void Draw(CWnd* pParent, CDC* pDC, CToolTipCtrl* pToolTip, int nReserved) override;
    void ReleaseWindow() override;
    CWnd* GetWnd(bool bMustExist) override;
    // A pixel inside the frame while the object draws one.
    CRect GetControlRect() const override;
    void OnPageResized(int nPageWidth, int nPageHeight) override;
#endif

    CString m_strFile;
    bool m_bShowScrollbars = true;
    bool m_bShowToolbar = true;
    bool m_bShowBorder = true;  // a one-pixel frame, the control one pixel inside it
    // Handed to the control unchanged: the page layout, the page mode (side pane) and the view
    // with its scroll offset.
    CString m_strLayout = "SinglePage";
    CString m_strPage = "none";
    CString m_strView = "FitH";
    int m_nViewOffset = 0;

private:
    // The control loads the file; when it answers false, after 10 ms its source becomes the file.
    bool LoadIntoControl(CHostedControl& control, const CString& strPath);
    // Hands the settings to a new control in order, the file as the path given; false at the
    // first refused call.
    bool ApplyAllToControl(CHostedControl& control, const CString& strPath);
    bool ApplyViewTo(CHostedControl& control);
    // A status for a call that needs the control: 8000 without it, 1115 when the call fails.
    template <class Call>
    int WithControl(Call call);

    CHostedControl* m_pControl = nullptr;
    int m_nControlID = 0;
#ifdef _WIN32
    // The pool the control's ID came from, so that the ID goes back whoever shows the page then.
    CUniqueWindowIDMgr* m_pIDPool = nullptr;
    CAcroAXDocShim* m_pHost = nullptr;
    void DrawFrame(CDC* pDC) const;
#endif
};
