// The xButton object's window: the markup button, whose clicks play the object's click sound and
// run "On Click" (after a toggle button changed its state), whose right clicks run "On Right-Click",
// whose pointer entering plays the highlight sound and runs "On Enter" and leaving runs "On Leave",
// and whose hyperlinks run "On Hyperlink" with the link's text in e_Hyperlink. The pointer shows the
// object's cursor. Windows build only.
#pragma once

#include "controls/KoMarkupButton.h"

class CKivoraxButtonObject;

class CxButton : public CKoMarkupButton {
public:
    explicit CxButton(CKivoraxButtonObject* pOwner);

protected:
    void FireClick(int nCheck) override;
    void FireRightClick(int nCheck) override;
    void FireEnter() override;
    void FireLeave() override;
    void FireHyperlink(const CString& strText) override;
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;

private:
    CKivoraxButtonObject* const m_pxButton;
};
