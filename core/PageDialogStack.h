// The open-dialog stack: the canvases of the open project dialogs in opening order (not owned);
// the tail is the top, the innermost dialog. Object lookups, timers, page changes and the dialog
// functions find the innermost dialog, or a dialog by name, through it.
#pragma once

#include <vector>

class CPageDialogWnd;

class CPageDialogWndStack {
public:
    // Appends at the top; a null canvas is ignored.
    void Push(CPageDialogWnd* pCanvas);
    // Removes the canvas wherever it stands (a dialog closed out of order leaves no stale entry).
    void Remove(CPageDialogWnd* pCanvas);
    CPageDialogWnd* GetTop() const { return m_canvases.empty() ? nullptr : m_canvases.back(); }
    // The canvas whose active definition's name equals the name byte for byte, searching from the
    // top down; null when none.
    CPageDialogWnd* Find(const char* pszName) const;
    // The canvas that shows (or prepares) the definition, searching from the top down; null when
    // none does.
    CPageDialogWnd* FindShowing(const void* pDefinition) const;
    // True when the window is the canvas of an open dialog.
    bool HoldsWindow(const void* hWnd) const;

private:
    std::vector<CPageDialogWnd*> m_canvases;
};

// The process's stack, made on first use.
CPageDialogWndStack& GetPageDialogStack();
void PushPageDialogWnd(CPageDialogWnd* pCanvas);
CPageDialogWnd* GetTopPageDialogWnd();
CPageDialogWnd* FindPageDialogWnd(const char* pszName);
// The top canvas for an empty name, else FindPageDialogWnd.
CPageDialogWnd* GetPageDialogWndByName(const char* pszName);
