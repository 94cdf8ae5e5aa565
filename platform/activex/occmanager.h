// COccManager: the process-wide maker of control sites. Every control created through
// COleControlWnd::CreateControl asks the enabled manager for its site; a derived manager can
// hand out a site of its own (a site that answers further interfaces to the control).
// AfxEnableControlContainer installs the manager (null: the default one); the caller keeps
// ownership of the manager and must keep it alive while controls exist (the application deletes
// it after its last window). COM must be initialised on the user-interface thread.
#pragma once

class COleControlContainer;
class COleControlSite;

class COccManager {
public:
    COccManager() = default;
    virtual ~COccManager() = default;
    COccManager(const COccManager&) = delete;
    COccManager& operator=(const COccManager&) = delete;

    // A new site for a control about to be created in the container; the default is a plain
    // COleControlSite. The site is reference counted (starts at 1, owned by the caller).
    virtual COleControlSite* CreateSite(COleControlContainer* pCtrlCont);
};

// Installs the manager the controls' creation asks (null restores the default).
void AfxEnableControlContainer(COccManager* pManager = nullptr);
// The installed manager, or the default one.
COccManager* AfxGetOccManager();
