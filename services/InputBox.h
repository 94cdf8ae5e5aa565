// CInputBox: the modal prompt behind Dialog.Input, Dialog.PasswordInput and Dialog.MaskedInput: an
// optional standard icon, a prompt that may wrap over several lines (the box grows for it), one
// input field (plain, password or masked) and OK and Cancel. Windows only.
#pragma once

#include "controls/OXMaskedEdit.h"
#include "platform/classlib/dialog.h"
#include "util/UniqueWindowIDMgr.h"

class CInputBox : public CDialog {
public:
    enum Mode : int { kPlain = 0, kPassword = 1, kMasked = 2 };

    explicit CInputBox(CWnd* pOwner);
    ~CInputBox() override;

    BOOL OnInitDialog() override;

    // Filled by the caller before DoModal.
    CString m_strTitle;
    CString m_strPrompt;
    CString m_strDefault;
    int m_nIcon = 0;  // 0 none, 16, 32, 48, 64
    int m_nMode = kPlain;
    CString m_strMask;               // masked mode
    CString m_strPlaceholder = " ";  // masked mode: its first character is the prompt symbol
    bool m_bReturnInputData = false; // masked mode: the result is the input data

    // After OK (DoModal gave IDOK): the answer; in masked mode also the text as shown with the
    // mask's literals and the typed characters alone.
    CString m_strResult;
    CString m_strDisplayed;
    CString m_strInputData;

protected:
    void OnOK() override;

private:
    void CreateMaskedField();
    void SetPasswordFont();
    // Grows the box and moves the field and the buttons down for a prompt of several lines.
    void LayoutToPrompt(HWND hField);

    HFONT m_hPasswordFont = nullptr;
    CUniqueWindowIDMgr m_maskedIds;  // the masked field's one control ID
    COXMaskedEdit m_masked{nullptr};
};
