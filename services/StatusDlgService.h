// The player's one status dialog, per interpreter: made on first use, hidden until shown, and
// gone when hidden (the next use makes a fresh one) or when the interpreter closes. The StatusDlg
// library drives it; the showing flag it keeps in the interpreter's context lets the file jobs
// report to it and holds page input off. Every operation that makes the dialog answers false when
// it cannot be made and then changes nothing. Windows only.
#pragma once

#include <memory>

#include "platform/classlib/text.h"

struct lua_State;
class CKoLUAStatusDlg;
class CScriptContext;

class CStatusDlgService {
public:
    explicit CStatusDlgService(CScriptContext* pContext);
    ~CStatusDlgService();
    CStatusDlgService(const CStatusDlgService&) = delete;
    CStatusDlgService& operator=(const CStatusDlgService&) = delete;

    // The service of the interpreter, made on first use; null when there is no memory for it.
    static CStatusDlgService* FromState(lua_State* L);

    // The dialog, null while there is none.
    CKoLUAStatusDlg* GetDialog() const { return m_pDialog.get(); }
    bool IsShowing() const;

    // Shows the dialog (made with the icon when there is none) with the icon and the cancelled
    // flag, centred on the main window.
    bool Show(int nIconCode, bool bCancelled);
    // Destroys the dialog; every setting goes with it.
    void Hide();

    // The texts; each lets waiting messages run (the message before, the others after).
    bool SetTitle(const CString& strText);
    bool SetMessage(const CString& strText);
    bool SetStatusText(const CString& strText);
    // The meter; both let waiting messages run afterwards.
    bool SetMeterRange(int nLow, int nHigh);
    bool SetMeterPos(int nPos);
    bool ShowMeter(bool bShow);
    bool ShowCancelButton(bool bShow, const CString& strCaption);
    bool SetCancelled(bool bCancelled);
    bool SetAutoSize(bool bAutoSize);

private:
    // The dialog, made hidden with the icon when there is none; null when it cannot be made.
    CKoLUAStatusDlg* Create(int nIconCode);
    void SetShowingFlag(bool bShowing);

    CScriptContext* m_pContext;
    std::unique_ptr<CKoLUAStatusDlg> m_pDialog;
};
