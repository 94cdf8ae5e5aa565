// CPageDialogWnd: the canvas of one open project dialog and the host of the definition it shows
// (its objects draw, redraw and take their tool tips and mouse capture here). It pushes itself on
// the open-dialog stack when its window is created and pops itself when the window is destroyed.
// The lookups here read the two definitions it holds: the one shown and the one being prepared
// (set only while its "On Preload" runs).
#pragma once

#include "objects/ObjectHost.h"
#include "platform/classlib/wnd.h"

class CKivoraBaseObject;
class CKivoraMenuDialog;

class CPageDialogWnd : public CWnd, public CObjectHost {
public:
    explicit CPageDialogWnd(CObjectPlayer& player) : m_player(player) {}
    ~CPageDialogWnd() override;

    // The definition being prepared when there is one, else the one shown; null before the first
    // show.
    CKivoraMenuDialog* GetActiveDefinition() const;
    // The active definition's name, or empty.
    CString GetActiveDefinitionName() const;
    // The active definition's size, or 0, 0.
    CSize GetActiveDefinitionSize() const;
    // Each definition set here has this canvas as its host until it is replaced.
    void SetShownDefinition(CKivoraMenuDialog* pDefinition);
    void SetPreparedDefinition(CKivoraMenuDialog* pDefinition);

    // The host of the definitions it shows.
    CObjectPlayer& GetPlayer() override { return m_player; }
    CWnd* GetHostWnd() override { return this; }
    CWnd* GetFocusWnd() override { return this; }
    CPoint GetPageOffset() const override { return CPoint(0, 0); }
    CSize GetPageSize() const override { return GetActiveDefinitionSize(); }
    CToolTipCtrl* GetToolTip() const override { return nullptr; }
    // The active definition's redraw switch.
    bool IsRedrawEnabled() const override;
    void SetCaptureObject(CKivoraBaseObject* pObject, int nMode) override;
    void ReleaseCaptureObject() override;
    CKivoraBaseObject* GetCaptureObject() const override { return m_pCaptureObject; }
    int GetCaptureMode() const override { return m_nCaptureMode; }
    void ForgetObject(CKivoraBaseObject* pObject) override;

protected:
    // The canvas enters the open-dialog stack with its window and leaves it with the window.
    int OnCreate(LPCREATESTRUCTA lpCreateStruct) override;
    void OnDestroy() override;

private:
    // Hosts the definition unless it is the other one this canvas still holds.
    void Replace(CKivoraMenuDialog*& pSlot, CKivoraMenuDialog* pDefinition, const CKivoraMenuDialog* pOther);

    CObjectPlayer& m_player;
    CKivoraMenuDialog* m_pShownDefinition = nullptr;
    CKivoraMenuDialog* m_pPreparedDefinition = nullptr;
    CKivoraBaseObject* m_pCaptureObject = nullptr;
    int m_nCaptureMode = -1;
};
