// CPageDialogWnd: the canvas of one open project dialog. It pushes itself on the open-dialog
// stack when its window is created and pops itself when the window is destroyed. The lookups here
// read the two definitions it holds: the one shown and the one being prepared (set only while its
// "On Preload" runs).
#pragma once

#include "platform/classlib/wnd.h"

class CKivoraBaseObject;
class CKivoraMenuDialog;

class CPageDialogWnd : public CWnd {
public:
    // The definition being prepared when there is one, else the one shown; null before the first
    // show.
    CKivoraMenuDialog* GetActiveDefinition() const;
    // The active definition's name, or empty.
    CString GetActiveDefinitionName() const;
    // The active definition's size, or 0, 0.
    CSize GetActiveDefinitionSize() const;
    // The first object of the active definition, in list order, whose kind equals the kind and
    // whose name equals the name exactly; null when none.
    CKivoraBaseObject* FindObject(const char* pszName, int nKind) const;

    void SetShownDefinition(CKivoraMenuDialog* pDefinition) { m_pShownDefinition = pDefinition; }
    void SetPreparedDefinition(CKivoraMenuDialog* pDefinition) { m_pPreparedDefinition = pDefinition; }

protected:
    // The canvas enters the open-dialog stack with its window and leaves it with the window.
    int OnCreate(LPCREATESTRUCTA lpCreateStruct) override;
    void OnDestroy() override;

private:
    CKivoraMenuDialog* m_pShownDefinition = nullptr;
    CKivoraMenuDialog* m_pPreparedDefinition = nullptr;
};
