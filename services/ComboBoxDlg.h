// CComboBoxDlg: the modal combo-box prompt behind Dialog.ComboBox: a question with an optional
// standard icon, a combo box of choices (sorted or not, editable or a fixed list) and OK and
// Cancel. Windows only.
#pragma once

#include <vector>

#include "platform/classlib/dialog.h"

class CComboBoxDlg : public CDialog {
public:
    CComboBoxDlg(CWnd* pOwner, const CString& strTitle, const CString& strPrompt, std::vector<CString> choices,
                 const CString& strDefault, bool bSorted, bool bEditable, int nIcon);

    BOOL OnInitDialog() override;

    // The chosen or typed text; valid after DoModal gave IDOK.
    const CString& GetSelectedText() const { return m_strResult; }

protected:
    void OnOK() override;

private:
    // Replaces the template's combo box by one of the wanted style with a list of 250 pixels.
    HWND CreateChoices();
    // Without an icon the controls move left into its place and the box narrows by as much.
    void CloseIconGap(HWND hChoices);

    CString m_strTitle;
    CString m_strPrompt;
    std::vector<CString> m_choices;
    CString m_strDefault;
    bool m_bSorted;
    bool m_bEditable;
    int m_nIcon;
    CString m_strResult;
};
