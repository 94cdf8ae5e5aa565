// COleControlContainer: the controls of one parent window. It is made with the first control
// created on the window and goes when the last of its sites is released; the site manager receives
// it with each site request and a custom site keeps a pointer to it for its life.
#pragma once

#include <windows.h>

#include <vector>

class COleControlSite;
class CWnd;

class COleControlContainer {
public:
    // The container of the parent window, made when there is none yet.
    static COleControlContainer* ForWindow(HWND hWndParent);

    // The parent window of the controls.
    HWND GetWindow() const { return m_hWnd; }
    CWnd* GetWnd() const;  // our object for it, or null

    // Sites join when created and leave when released; the last one leaving deletes the container.
    void AddSite(COleControlSite* pSite);
    void RemoveSite(COleControlSite* pSite);
    // Deletes the container when no site joined it (a site request that gave none).
    void DeleteIfUnused();

private:
    explicit COleControlContainer(HWND hWnd) : m_hWnd(hWnd) {}

    HWND m_hWnd;
    std::vector<COleControlSite*> m_sites;
};
