// The RadioButton object's control: the painted radio button. A click on a button that is not
// checked has the object's container check it and uncheck the rest of its group; every click then
// stores the state, plays the click sound and runs "On Click". The arrow keys move the check
// within the group; the pointer and the right button run the events as the check box's do.
// Windows build only.
#pragma once

#include "controls/KoRadioButton.h"

class CKivoraRadioButtonObject;

class CQelRadioButton : public CKoRadioButton {
public:
    explicit CQelRadioButton(CKivoraRadioButtonObject* pOwner);

protected:
    void OnClicked(bool bChecked) override;
    void OnTabKey(bool bShiftDown) override;
    void OnArrowKey(UINT nKey) override;
    void OnMouseEnter() override;
    void OnMouseLeave() override;
    void ToggleCheck() override;
    void OnRButtonUp(UINT nFlags, CPoint point) override;
    // The object's cursor, over the button or not.
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;

private:
    CKivoraRadioButtonObject* const m_pRadio;
};
