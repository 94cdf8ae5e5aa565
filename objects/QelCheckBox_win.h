// The CheckBox object's control: the painted check box, whose clicks store the state in the
// object, play its click sound and run its "On Click"; the pointer entering and leaving plays the
// highlight sound and runs "On Enter" and "On Leave"; a right click runs "On Right-Click".
// Windows build only.
#pragma once

#include "controls/KoRadioButton.h"

class CKivoraCheckBoxObject;

class CQelCheckBox : public CKoRadioButton {
public:
    explicit CQelCheckBox(CKivoraCheckBoxObject* pOwner);

protected:
    void OnClicked(bool bChecked) override;
    void OnTabKey(bool bShiftDown) override;
    void OnMouseEnter() override;
    void OnMouseLeave() override;
    void OnRButtonUp(UINT nFlags, CPoint point) override;
    // The object's cursor while the pointer is over the box; otherwise not answered.
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;

private:
    CKivoraCheckBoxObject* const m_pCheckBox;
};
