// CKoPrintBase: a print job. Print asks for a printer (the print dialog, or the default printer
// when printing directly), then runs the document: StartDoc, one StartPage / PrintPage / EndPage
// per page of the dialog's range, and EndDoc, or AbortDoc when a page failed. The page printers
// derive from it and render their pages in PrintPage. A job lives on its caller's stack for one
// run. Windows build only.
#pragma once

#include "platform/classlib/dc.h"
#include "platform/classlib/printinfo.h"
#include "services/PrintLayout.h"

class CKoPrintBase {
public:
    CKoPrintBase() = default;
    virtual ~CKoPrintBase() = default;
    CKoPrintBase(const CKoPrintBase&) = delete;
    CKoPrintBase& operator=(const CKoPrintBase&) = delete;

    virtual BOOL BeginPrinting(CDC* pDC, CPrintInfo* pInfo);
    // Renders the current page; false when it had nothing to print or something was left out.
    virtual BOOL PrintPage(CDC* pDC, CPrintInfo* pInfo);
    virtual void EndPrinting(CDC* pDC, CPrintInfo* pInfo);
    // The page range's maximum is raised to its minimum; printing directly takes the default
    // printer (the dialog shows only when there is none), otherwise the dialog shows with the
    // default printer chosen. False when the dialog was not ended with OK or no printer device
    // context results.
    virtual BOOL PreparePrinting(CPrintInfo* pInfo);

    // Runs the whole job with a print dialog that asks for no page range, no selection and no
    // file (PD_NOSELECTION, PD_NOPAGENUMS, PD_USEDEVMODECOPIESANDCOLLATE, PD_HIDEPRINTTOFILE):
    // one page. Answers how it ended.
    PrintOutcome Print();

protected:
    // Why preparing failed: the dialog was cancelled, or there was no printer.
    PrintOutcome m_prepareFailure = PrintOutcome::NoPrinter;
};
