// The PDF object's host window: the PDF reader control, created by its class identifier, driven by
// dispatch calls with plain values.
#pragma once

#include "objects/HostedControl.h"
#include "platform/activex/controlwnd.h"

class CKivoraBaseObject;

class CAcroAXDocShim : public COleControlWnd, public CHostedControl {
public:
    // The reader control's class.
    static const CLSID kClassID;

    // The owner's automatic tab order is where a tab-out notice of the control goes.
    explicit CAcroAXDocShim(CKivoraBaseObject& owner) : m_owner(owner) {}

    BOOL Create(LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
    {
        return CreateControl(kClassID, lpszWindowName, dwStyle, rect, pParentWnd, nID);
    }

    bool IsLive() const override { return IsWindow() != FALSE; }
    bool Invoke(long nDispID, DispatchKind kind, std::initializer_list<CDispatchValue> args,
                CDispatchValue* pResult = nullptr) override;

    // The control's tab-out notice (message 5200) moves the focus on; a null message is consumed.
    BOOL PreTranslateMessage(MSG* pMsg) override;

private:
    CKivoraBaseObject& m_owner;
};
