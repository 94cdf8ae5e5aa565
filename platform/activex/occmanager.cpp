/*
 * Returns the installed control-site manager, or a static default when none is installed; the
 * default's CreateSite makes a plain COleControlSite.
 */
#include "platform/activex/occmanager.h"

#include "platform/activex/controlsite.h"

namespace {
COccManager g_defaultManager;
COccManager* g_pManager = nullptr;
}  // namespace

COleControlSite* COccManager::CreateSite(COleControlContainer* pCtrlCont)
{
    return new COleControlSite(pCtrlCont);
}

void AfxEnableControlContainer(COccManager* pManager)
{
    g_pManager = pManager;
}

COccManager* AfxGetOccManager()
{
    return g_pManager != nullptr ? g_pManager : &g_defaultManager;
}
