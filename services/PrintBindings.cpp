// Page.Print and DialogEx.Print (see PrintBindings.h).
#include "services/PrintBindings.h"

#include <lua.hpp>

#include "core/PageDialogStack.h"
#include "core/RuntimeDoc.h"
#include "core/LibraryCall.h"
#include "services/DialogExLibrary.h"
#include "services/QelDialogPrint.h"

namespace {

// Runs the job; a C++ exception from the system's printing ends it as failed.
PrintOutcome RunPrintJob(CKoPrintBase& job)
{
    try {
        return job.Print();
    } catch (...) {
        return PrintOutcome::Failed;
    }
}

}  // namespace

int PagePrint(lua_State* L, CScriptArgs args)
{
    // Both arguments default to true when the script leaves them out, so a bare call shows the
    // print dialog and fits the picture to the paper.
    const bool bShowDialog = args.BooleanIfGiven(1, true);
    const bool bFitToPage = args.BooleanIfGiven(2, true);
    CRuntimeDoc* pDoc = GetRuntimeDoc(L);
    // Without a document no job is made, and the shared failure status is returned rather than a
    // print code.
    if (pDoc == nullptr)
        return kStatusFailure;
    CQelPrint job(pDoc, bShowDialog, bFitToPage);
    return PrintStatus(RunPrintJob(job), kPagePrintStatusBase);
}

int DialogExPrint(lua_State* L, CScriptArgs args)
{
    const bool bShowDialog = args.BooleanIfGiven(1, true);
    const bool bFitToPage = args.BooleanIfGiven(2, true);
    CPageDialogWnd* pCanvas = GetTopPageDialogWnd();
    // With no dialog on top, the library's own status is returned before any job is made.
    if (pCanvas == nullptr)
        return kStatusNoDialogOpen;
    CQelDialogPrint job(GetRuntimeDoc(L), bShowDialog, pCanvas, bFitToPage);
    return PrintStatus(RunPrintJob(job), kDialogExPrintStatusBase);
}
