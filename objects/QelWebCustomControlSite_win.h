// The control site of a web browser control: the class library's site plus the document-host UI
// handler that tells the browser whether to draw its 3-D border and its scroll bars. The flags are
// fixed when the site is made (the Web object's choice, or both off for the page view's answer
// to "CustomControlSiteMsg").
#pragma once

#include "objects/WebHostUIHandler_win.h"
#include "platform/activex/controlsite.h"

class CQelWebCustomControlSite : public COleControlSite {
public:
    CQelWebCustomControlSite(COleControlContainer* pCtrlCont, bool bShowBorder, bool bShowScrollbars);

protected:
    ~CQelWebCustomControlSite() override = default;
    // IDocHostUIHandler, sharing the site's identity.
    HRESULT QueryExtraInterface(REFIID iid, void** ppvObj) override;

private:
    class CHandler : public CWebHostUIHandler {
    public:
        CHandler(CQelWebCustomControlSite& site, bool bShowBorder, bool bShowScrollbars);
    };
    CHandler m_xDocHostUIHandler;
};
