// Page.Print and DialogEx.Print (see PrintBindings.h).
#include "services/PrintBindings.h"

#include <lua.hpp>

#include "core/PageDialogStack.h"
#include "core/RuntimeDoc.h"
#include "core/ScriptBinding.h"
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

int PagePrint(lua_State* L)
{
    CallAppResetLastError(L);
    const bool bShowDialog = GetGivenBooleanArg(L, 1, true);
    const bool bFitToPage = GetGivenBooleanArg(L, 2, true);
    int nStatus = kStatusFailure;
    if (CRuntimeDoc* pDoc = GetRuntimeDoc(L); pDoc != nullptr) {
        CQelPrint job(pDoc, bShowDialog, bFitToPage);
        nStatus = PrintStatus(RunPrintJob(job), kPagePrintStatusBase);
    }
    CallAppSetLastError(L, nStatus);
    return 0;
}

int DialogExPrint(lua_State* L)
{
    CallAppResetLastError(L);
    const bool bShowDialog = GetGivenBooleanArg(L, 1, true);
    const bool bFitToPage = GetGivenBooleanArg(L, 2, true);
    int nStatus = kStatusNoDialogOpen;
    if (CPageDialogWnd* pCanvas = GetTopPageDialogWnd(); pCanvas != nullptr) {
        CQelDialogPrint job(GetRuntimeDoc(L), bShowDialog, pCanvas, bFitToPage);
        nStatus = PrintStatus(RunPrintJob(job), kDialogExPrintStatusBase);
    }
    CallAppSetLastError(L, nStatus);
    return 0;
}
