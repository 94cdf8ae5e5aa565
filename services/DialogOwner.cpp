/*
 * Finds the window that owns script dialogs and hands it out as an object or as a handle.
 */
#include "services/DialogOwner.h"

#include "core/PageDialogStack.h"
#include "core/PageDialogWnd.h"
#include "platform/classlib/winapp.h"

CWnd* GetDialogOwnerWindow()
{
    // GetAncestor with GA_ROOT climbs from the page dialog's canvas to its top-level frame.
    if (CPageDialogWnd* pCanvas = GetTopPageDialogWnd(); pCanvas != nullptr && pCanvas->IsWindow())
        return CWnd::FromHandle(::GetAncestor(pCanvas->GetSafeHwnd(), GA_ROOT));
    return AfxGetMainWnd();
}

HWND GetDialogOwnerHwnd()
{
    CWnd* pOwner = GetDialogOwnerWindow();
    return pOwner != nullptr && pOwner->IsWindow() ? pOwner->GetSafeHwnd() : nullptr;
}
