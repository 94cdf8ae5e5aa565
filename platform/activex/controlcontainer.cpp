/*
 * Keeps one container per parent window in a static map. ForWindow returns the existing container
 * or makes and registers a new one. Sites add and remove themselves, and a container with no sites
 * erases its map entry and deletes itself.
 */
#include "platform/activex/controlcontainer.h"

#include <algorithm>
#include <map>

#include "platform/classlib/wnd.h"

namespace {
// The containers by parent window; user-interface thread only.
std::map<HWND, COleControlContainer*>& Containers()
{
    static std::map<HWND, COleControlContainer*> containers;
    return containers;
}
}  // namespace

COleControlContainer* COleControlContainer::ForWindow(HWND hWndParent)
{
    auto& containers = Containers();
    auto it = containers.find(hWndParent);
    if (it != containers.end())
        return it->second;
    auto* pContainer = new COleControlContainer(hWndParent);
    containers[hWndParent] = pContainer;
    return pContainer;
}

CWnd* COleControlContainer::GetWnd() const
{
    return CWnd::FromHandlePermanent(m_hWnd);
}

void COleControlContainer::AddSite(COleControlSite* pSite)
{
    m_sites.push_back(pSite);
}

void COleControlContainer::RemoveSite(COleControlSite* pSite)
{
    // Removing a site not in the list changes nothing, but the container may still be deleted if
    // it is empty.
    m_sites.erase(std::remove(m_sites.begin(), m_sites.end(), pSite), m_sites.end());
    DeleteIfUnused();
}

void COleControlContainer::DeleteIfUnused()
{
    if (!m_sites.empty())
        return;
    Containers().erase(m_hWnd);
    // This must be the last step: after it, neither members nor any caller's pointer to the
    // container may be used.
    delete this;
}
