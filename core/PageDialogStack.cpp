/*
 * Implements the open-dialog stack as a vector of unowned canvas pointers whose tail is the top,
 * searched from the tail down. One function-local static instance is reached through
 * GetPageDialogStack, and the free functions only forward to it.
 */
#include "core/PageDialogStack.h"

#include <algorithm>

#include "core/PageDialogWnd.h"

void CPageDialogWndStack::Push(CPageDialogWnd* pCanvas)
{
    if (pCanvas != nullptr)
        m_canvases.push_back(pCanvas);
}

void CPageDialogWndStack::Remove(CPageDialogWnd* pCanvas)
{
    // The reverse search removes the entry nearest the top, and std::next(it).base() yields the
    // forward iterator of that same element. With A, B, C removing B, it points at B and its
    // base() at C, so the next one's base() is B.
    const auto it = std::find(m_canvases.rbegin(), m_canvases.rend(), pCanvas);
    if (it != m_canvases.rend())
        m_canvases.erase(std::next(it).base());
}

CPageDialogWnd* CPageDialogWndStack::Find(const char* pszName) const
{
    for (auto it = m_canvases.rbegin(); it != m_canvases.rend(); ++it) {
        // CString compares with the C string byte for byte, so a canvas with no active definition
        // matches only an empty name.
        if ((*it)->GetActiveDefinitionName() == pszName)
            return *it;
    }
    return nullptr;
}

CPageDialogWnd* CPageDialogWndStack::FindShowing(const void* pDefinition) const
{
    for (auto it = m_canvases.rbegin(); it != m_canvases.rend(); ++it) {
        // A null definition never matches, not even a canvas that holds no definition.
        if (pDefinition != nullptr && (*it)->GetActiveDefinition() == pDefinition)
            return *it;
    }
    return nullptr;
}

bool CPageDialogWndStack::HoldsWindow(const void* hWnd) const
{
    return hWnd != nullptr && std::any_of(m_canvases.begin(), m_canvases.end(), [hWnd](const CPageDialogWnd* pCanvas) {
               return pCanvas->GetSafeHwnd() == hWnd;
           });
}

CPageDialogWndStack& GetPageDialogStack()
{
    static CPageDialogWndStack stack;
    return stack;
}

void PushPageDialogWnd(CPageDialogWnd* pCanvas)
{
    GetPageDialogStack().Push(pCanvas);
}

CPageDialogWnd* GetTopPageDialogWnd()
{
    return GetPageDialogStack().GetTop();
}

CPageDialogWnd* FindPageDialogWnd(const char* pszName)
{
    return GetPageDialogStack().Find(pszName);
}

CPageDialogWnd* GetPageDialogWndByName(const char* pszName)
{
    // A null name and an empty name both pick the top canvas.
    return pszName == nullptr || *pszName == '\0' ? GetTopPageDialogWnd() : FindPageDialogWnd(pszName);
}
