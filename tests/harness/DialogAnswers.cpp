#include "tests/harness/DialogAnswers.h"

#include <vector>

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

// The messages that give an answer, posted only once everything the answer needs was read.
struct Posts {
    std::vector<MSG> messages;

    void Add(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        messages.push_back(MSG{window, message, wParam, lParam, 0, {}});
    }
    void Press(HWND dialog, int id) {
        Add(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
    }
    // Types the text as characters, the way the keyboard's translated keys arrive.
    void Type(HWND field, const std::string& text) {
        for (const char c : text) Add(field, WM_CHAR, static_cast<unsigned char>(c), 1);
    }
};

// Reads what the answer needs and plans its messages; false, with the reason, when the dialog lacks it.
bool Plan(HWND dialog, const DialogAnswer& answer, Posts& posts, std::string& reason) {
    switch (answer.kind) {
    case DialogAnswer::Kind::Cancel:
        posts.Press(dialog, IDCANCEL);
        return true;
    case DialogAnswer::Kind::Ok: {
        const HWND field = VisibleChild(dialog, "Edit");
        if (field == nullptr) {
            reason = "the dialog has no visible edit field";
            return false;
        }
        posts.Type(field, answer.text);
        posts.Press(dialog, IDOK);
        return true;
    }
    case DialogAnswer::Kind::Choose: {
        const HWND choices = VisibleChild(dialog, "ComboBox");
        if (choices == nullptr) {
            reason = "the dialog has no visible combo box";
            return false;
        }
        DWORD_PTR index = static_cast<DWORD_PTR>(CB_ERR);
        if (!SendMessageTimeoutA(choices, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                                 reinterpret_cast<LPARAM>(answer.text.c_str()), SMTO_ABORTIFHUNG, kSendTimeoutMs,
                                 &index) ||
            static_cast<LRESULT>(index) == CB_ERR) {
            reason = "the combo box has no entry starting with \"" + answer.text + "\"";
            return false;
        }
        posts.Press(dialog, IDOK);
        return true;
    }
    case DialogAnswer::Kind::Search: {
        const HWND field = VisibleChild(dialog, "Edit");
        const HWND results = VisibleChild(dialog, "ListBox");
        DWORD_PTR defaultId = 0;
        if (field == nullptr || results == nullptr ||
            !SendMessageTimeoutA(dialog, DM_GETDEFID, 0, 0, SMTO_ABORTIFHUNG, kSendTimeoutMs, &defaultId) ||
            HIWORD(defaultId) != DC_HASDEFID) {
            reason = "the dialog has no edit field, list box or default button";
            return false;
        }
        // Posted in order, so the search has filled the list when the row is selected.
        posts.Type(field, answer.text);
        posts.Press(dialog, LOWORD(defaultId));
        posts.Add(results, LB_SETCURSEL, static_cast<WPARAM>(answer.row), 0);
        posts.Add(dialog, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(results), LBN_DBLCLK), reinterpret_cast<LPARAM>(results));
        return true;
    }
    }
    reason = "unknown answer";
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

AnswerResult GiveAnswer(HWND dialog, const DialogAnswer& answer, std::string& error) {
    Posts posts, cancel;
    std::string reason;
    const bool planned = Plan(dialog, answer, posts, reason);
    if (!planned) cancel.Press(dialog, IDCANCEL);
    // Last: a dialog destroyed while it was read is hidden first, so one still showing was whole.
    if (!IsWindowVisible(dialog)) return AnswerResult::Gone;
    if (!planned) error = reason;
    for (const MSG& message : (planned ? posts : cancel).messages)
        PostMessageA(message.hwnd, message.message, message.wParam, message.lParam);
    return planned ? AnswerResult::Given : AnswerResult::Failed;
}

}  // namespace e2e
