#include "tests/harness/DialogAnswers.h"

#include "tests/harness/PlayerWindows.h"

namespace e2e {

namespace {

constexpr UINT kSendTimeoutMs = 1000;

struct Search {
    const char* className;
    HWND found;
};

BOOL CALLBACK FindVisibleChild(HWND child, LPARAM param) {
    auto* search = reinterpret_cast<Search*>(param);
    if (IsWindowVisible(child) && ClassOf(child) == search->className) {
        search->found = child;
        return FALSE;
    }
    return TRUE;
}

// The first visible child of the class (the hidden fields of a dialog that swaps them are skipped).
HWND VisibleChild(HWND dialog, const char* className) {
    Search search{className, nullptr};
    EnumChildWindows(dialog, FindVisibleChild, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

void Press(HWND dialog, int id) {
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

// Types the text as characters, the way the keyboard's translated keys arrive.
void Type(HWND field, const std::string& text) {
    for (const char c : text) PostMessageA(field, WM_CHAR, static_cast<unsigned char>(c), 1);
}

bool Fail(HWND dialog, std::string& error, const std::string& reason) {
    error = reason;
    Press(dialog, IDCANCEL);
    return false;
}

}  // namespace

bool TakesAnswers(HWND dialog) {
    return GetDlgItem(dialog, IDOK) != nullptr || GetDlgItem(dialog, IDCANCEL) != nullptr;
}

std::string DescribeAnswer(const DialogAnswer& answer) {
    switch (answer.kind) {
    case DialogAnswer::Kind::Ok: return "--dialog-ok \"" + answer.text + "\"";
    case DialogAnswer::Kind::Cancel: return "--dialog-cancel";
    case DialogAnswer::Kind::Choose: return "--dialog-choose \"" + answer.text + "\"";
    case DialogAnswer::Kind::Search: return "--dialog-search \"" + answer.text + "\" " + std::to_string(answer.row);
    }
    return {};
}

bool GiveAnswer(HWND dialog, const DialogAnswer& answer, std::string& error) {
    switch (answer.kind) {
    case DialogAnswer::Kind::Cancel:
        Press(dialog, IDCANCEL);
        return true;
    case DialogAnswer::Kind::Ok: {
        const HWND field = VisibleChild(dialog, "Edit");
        if (field == nullptr) return Fail(dialog, error, "the dialog has no visible edit field");
        Type(field, answer.text);
        Press(dialog, IDOK);
        return true;
    }
    case DialogAnswer::Kind::Choose: {
        const HWND choices = VisibleChild(dialog, "ComboBox");
        if (choices == nullptr) return Fail(dialog, error, "the dialog has no visible combo box");
        DWORD_PTR index = static_cast<DWORD_PTR>(CB_ERR);
        if (!SendMessageTimeoutA(choices, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                                 reinterpret_cast<LPARAM>(answer.text.c_str()), SMTO_ABORTIFHUNG, kSendTimeoutMs,
                                 &index) ||
            static_cast<LRESULT>(index) == CB_ERR)
            return Fail(dialog, error, "the combo box has no entry starting with \"" + answer.text + "\"");
        Press(dialog, IDOK);
        return true;
    }
    case DialogAnswer::Kind::Search: {
        const HWND field = VisibleChild(dialog, "Edit");
        const HWND results = VisibleChild(dialog, "ListBox");
        DWORD_PTR defaultId = 0;
        if (field == nullptr || results == nullptr ||
            !SendMessageTimeoutA(dialog, DM_GETDEFID, 0, 0, SMTO_ABORTIFHUNG, kSendTimeoutMs, &defaultId) ||
            HIWORD(defaultId) != DC_HASDEFID)
            return Fail(dialog, error, "the dialog has no edit field, list box or default button");
        // Posted in order, so the search has filled the list when the row is selected.
        Type(field, answer.text);
        Press(dialog, LOWORD(defaultId));
        PostMessageA(results, LB_SETCURSEL, static_cast<WPARAM>(answer.row), 0);
        PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(results), LBN_DBLCLK), reinterpret_cast<LPARAM>(results));
        return true;
    }
    }
    return Fail(dialog, error, "unknown answer");
}

}  // namespace e2e
