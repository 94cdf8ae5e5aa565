// The player's control-site machinery. Every ActiveX control the objects create (Flash, Web, PDF,
// QuickTime) asks CCustomOccManager for its site; the manager asks its site manager, and the
// process-wide CQelCustomSiteManager answers the one Web object announced by PrepareCustomSite
// with the Web kind's own site (host-UI handler with the object's border and scroll-bar choice).
// Every other control gets the class library's default site.
#pragma once

#include <windows.h>

#include "platform/activex/occmanager.h"

class CKivoraBaseObject;

// The site-manager interface. The default CreateSite asks the window hierarchy with the
// registered message "CustomControlSiteMsg" (wParam 1, lParam a CCustomSiteRequest): the
// container's window first, then each parent, until one answers non-zero with a site in the
// request.
class CCustomSiteManager {
public:
    virtual ~CCustomSiteManager() = default;
    // True when a site was chosen (pSite may still be null after a failed allocation).
    virtual bool CreateSite(COleControlContainer* pCtrlCont, COleControlSite*& pSite);
};

struct CCustomSiteRequest {
    COleControlContainer* pCtrlCont;
    COleControlSite* pSite;
};

class CQelCustomSiteManager : public CCustomSiteManager {
public:
    // The process-wide instance, made on first use.
    static CQelCustomSiteManager* GetInstance();
    // Deletes the instance (the application's end).
    static void DeleteInstance();

    // The object whose control is created next.
    void SetPendingObject(CKivoraBaseObject* pObject) { m_pPendingObject = pObject; }
    // Answers for a pending Web object (kind 6) with its site; the pending object serves exactly
    // this one request.
    bool CreateSite(COleControlContainer* pCtrlCont, COleControlSite*& pSite) override;

private:
    CKivoraBaseObject* m_pPendingObject = nullptr;
};

class CCustomOccManager : public COccManager {
public:
    explicit CCustomOccManager(CCustomSiteManager* pSiteManager) : m_pSiteManager(pSiteManager) {}
    // The site manager's site when it gives one, else the default site.
    COleControlSite* CreateSite(COleControlContainer* pCtrlCont) override;

private:
    CCustomSiteManager* m_pSiteManager;
};

// Announces the object whose ActiveX control is created next (called just before the creation).
void PrepareCustomSite(CKivoraBaseObject* pObject);

// The id of the registered message "CustomControlSiteMsg", registered once at start
// (RegisterCustomControlSiteMsg) and 0 before.
extern UINT g_nCustomControlSiteMsg;
void RegisterCustomControlSiteMsg();
// The page view's answer: for wParam 1 and a request with a container, a Web site without border
// or scroll bars is stored in the request and 1 returned; 0 otherwise.
LRESULT AnswerCustomControlSiteMsg(WPARAM wParam, LPARAM lParam);

// Defined with the Web kind (core/WebEventSink.cpp): the site with the browser host-UI handler
// and the given host flags, and the site for a Web object's control (its own flags). Null when
// the site cannot be made.
COleControlSite* CreateWebCustomControlSite(COleControlContainer* pCtrlCont, bool bShowBorder, bool bShowScrollbars);
COleControlSite* CreateWebObjectSite(COleControlContainer* pCtrlCont, CKivoraBaseObject& webObject);
