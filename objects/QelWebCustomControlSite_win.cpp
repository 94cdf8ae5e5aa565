/*
 * Builds the web control site together with its UI handler, and gives that handler out when the
 * browser asks the site for IDocHostUIHandler. Any other interface goes to the class library's
 * site.
 */
#include "objects/QelWebCustomControlSite_win.h"

CQelWebCustomControlSite::CHandler::CHandler(CQelWebCustomControlSite& site, bool bShowBorder, bool bShowScrollbars)
    // The site's IUnknown (its first base) answers for the handler.
    : CWebHostUIHandler(static_cast<IOleClientSite*>(&site), bShowBorder, bShowScrollbars)
{
}

CQelWebCustomControlSite::CQelWebCustomControlSite(COleControlContainer* pCtrlCont, bool bShowBorder,
                                                   bool bShowScrollbars)
    : COleControlSite(pCtrlCont), m_xDocHostUIHandler(*this, bShowBorder, bShowScrollbars)
{
}

HRESULT CQelWebCustomControlSite::QueryExtraInterface(REFIID iid, void** ppvObj)
{
    if (iid == IID_IDocHostUIHandler) {
        *ppvObj = static_cast<IDocHostUIHandler*>(&m_xDocHostUIHandler);
        // The reference is counted on the site, because the handler shares the site's identity and
        // lives as its member.
        ExternalAddRef();
        return S_OK;
    }
    return COleControlSite::QueryExtraInterface(iid, ppvObj);
}
