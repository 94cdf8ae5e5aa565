/*
 * Manages the single menu handle owned by CMenu: Attach accepts a handle only into an empty
 * object, Detach gives the handle up without destroying it, and DestroyMenu destroys whatever is
 * still attached.
 */
#include "platform/classlib/menu.h"

IMPLEMENT_DYNAMIC(CMenu, CObject)

CMenu::~CMenu()
{
    DestroyMenu();
}

BOOL CMenu::Attach(HMENU hMenu)
{
    if (m_hMenu != nullptr || hMenu == nullptr)
        return FALSE;
    m_hMenu = hMenu;
    return TRUE;
}

HMENU CMenu::Detach()
{
    HMENU hMenu = m_hMenu;
    m_hMenu = nullptr;
    return hMenu;
}

BOOL CMenu::DestroyMenu()
{
    HMENU hMenu = Detach();
    // Detaching first leaves the object empty even when the system call fails.
    return hMenu != nullptr && ::DestroyMenu(hMenu);
}

void CMenu::MeasureItem(LPMEASUREITEMSTRUCT) {}

void CMenu::DrawItem(LPDRAWITEMSTRUCT) {}
