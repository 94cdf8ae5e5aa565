// The RichText object's rich edit window.
#include "objects/KoRichEditCtrl_win.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "objects/CursorCodes.h"
#include "objects/RichTextObject.h"

namespace {

// The Lua locals put in front of the "On Key" script, filled in FireKeyEvent in this order: the
// object's name, the key code and the ctrl, alt and shift words, which land unquoted after the
// equals signs.
constexpr char kKeyPrefix[] =
    "local this=\"%s\";local e_Key=%d;local e_Modifiers = {};e_Modifiers.ctrl=%s;e_Modifiers.alt=%s;"
    "e_Modifiers.shift=%s";
// The "On Link" locals: the link's first and end positions as FromZero gives them, the link's text
// and the object's name.
constexpr char kLinkPrefix[] = "local e_Min=%d;local e_Max = %d;local e_Link = \"%s\";local this=\"%s\"";
constexpr char kSelectionPrefix[] = "local e_Min=%d;local e_Max = %d;local this=\"%s\"";

// The editing menu's commands.
enum : UINT { kCmdCut = 7100, kCmdCopy = 7110, kCmdPaste = 7120, kCmdDelete = 7130, kCmdUndo = 7140, kCmdSelectAll = 7150 };

// With GTL_NUMCHARS, code page 1200 (UTF-16) makes EM_GETTEXTLENGTHEX count characters rather than
// the bytes of a multibyte code page.
constexpr UINT kCodePageUnicode = 1200;

// A position the control reports, counted from 1 for scripts; a negative one stays -1.
int FromZero(LONG nPosition)
{
    // For example, control position 0 becomes 1 and 9 becomes 10, while -1 stays -1.
    return nPosition < 0 ? -1 : static_cast<int>(nPosition) + 1;
}

// Stream callbacks: the cookie is the text or file the transfer works on.
struct InText {
    // Where the next bytes to hand out begin; ReadFromText moves it on.
    const char* pData;
    // How many bytes are still to hand out; 0 makes the next read report nothing, which ends the
    // transfer.
    size_t nLeft;
};

// Hands out at most nWanted bytes per call: a 5000-byte text read in 4096-byte requests gives
// 4096, then 904, then 0. It always answers 0, so the control never sees an error.
DWORD CALLBACK ReadFromText(DWORD_PTR dwCookie, LPBYTE pBuffer, LONG nWanted, LONG* pGiven)
{
    auto* pText = reinterpret_cast<InText*>(dwCookie);
    const size_t nGiven = std::min(pText->nLeft, static_cast<size_t>(std::max<LONG>(nWanted, 0)));
    std::copy_n(pText->pData, nGiven, pBuffer);
    pText->pData += nGiven;
    pText->nLeft -= nGiven;
    *pGiven = static_cast<LONG>(nGiven);
    return 0;
}

// Appends each chunk the control streams out to the std::string cookie and reports all of it
// taken; a negative count appends nothing.
DWORD CALLBACK AppendToText(DWORD_PTR dwCookie, LPBYTE pBuffer, LONG nGiven, LONG* pTaken)
{
    reinterpret_cast<std::string*>(dwCookie)->append(reinterpret_cast<const char*>(pBuffer),
                                                       static_cast<size_t>(std::max<LONG>(nGiven, 0)));
    *pTaken = nGiven;
    return 0;
}

// A failed read or a request of no bytes reports 0 bytes given, which ends the transfer like the
// end of the file does.
DWORD CALLBACK ReadFromFile(DWORD_PTR dwCookie, LPBYTE pBuffer, LONG nWanted, LONG* pGiven)
{
    DWORD nRead = 0;
    if (nWanted <= 0 || !::ReadFile(reinterpret_cast<HANDLE>(dwCookie), pBuffer, static_cast<DWORD>(nWanted), &nRead,
                                    nullptr))
        nRead = 0;
    *pGiven = static_cast<LONG>(nRead);
    return 0;
}

// Whether the bytes open an RTF document; the control refuses anything else as RTF, and such a
// text or file is read as plain text instead.
bool StartsAsRTF(const char* pData, size_t nLength)
{
    // True only when there are at least as many bytes as the head and they match, so data shorter
    // than the head (3 bytes, say) never counts as RTF.
    const auto startsWith = [&](const char* pszHead) {
        const size_t nHead = std::strlen(pszHead);
        return nLength >= nHead && std::memcmp(pData, pszHead, nHead) == 0;
    };
    return startsWith("{\\rtf") || startsWith("{\\urtf");
}

std::wstring Widen(const CString& strText)
{
    // The first call only measures and the second converts; an empty text or one that does not
    // convert gives an empty string.
    const int nLength = ::MultiByteToWideChar(CP_ACP, 0, strText.GetString(), strText.GetLength(), nullptr, 0);
    std::wstring wide(static_cast<size_t>(std::max(nLength, 0)), L'\0');
    if (nLength > 0)
        ::MultiByteToWideChar(CP_ACP, 0, strText.GetString(), strText.GetLength(), wide.data(), nLength);
    return wide;
}

// nLength counts wide characters without a terminator, so the measured and converted bytes hold
// none either.
CString Narrow(const wchar_t* pszWide, int nLength)
{
    CString strText;
    const int nBytes = ::WideCharToMultiByte(CP_ACP, 0, pszWide, nLength, nullptr, 0, nullptr, nullptr);
    if (nBytes <= 0)
        return strText;
    char* pBuffer = strText.GetBuffer(nBytes);
    ::WideCharToMultiByte(CP_ACP, 0, pszWide, nLength, pBuffer, nBytes, nullptr, nullptr);
    // Sets the length to exactly the converted bytes.
    strText.ReleaseBuffer(nBytes);
    return strText;
}

}  // namespace

// The owner goes to the base class and is also kept with its own type for the RichText fields this
// class uses.
CKoRichEditCtrl::CKoRichEditCtrl(CKivoraRichTextObject* pOwner) : CKoControlWnd(pOwner), m_pRichText(pOwner) {}

BOOL CKoRichEditCtrl::Create(int nVersion, DWORD dwStyle, const CRect& rect, CWnd* pParent, CUniqueWindowIDMgr* pPool)
{
    m_nVersion = nVersion;
    // Version 4 and later take and give UTF-16, which makes GetTextRange and Find use wide
    // buffers.
    m_bWide = nVersion >= 4;
    // Version 4 and later get "RICHEDIT50W", 2 and 3 get "RichEdit20A" and anything lower gets
    // "RICHEDIT".
    const char* pszClass = nVersion >= 4 ? "RICHEDIT50W" : nVersion >= 2 ? "RichEdit20A" : "RICHEDIT";
    return CreateControl(pszClass, "", dwStyle, rect, pParent, pPool);
}

// SendMessage returns only when the whole transfer is done, so a cookie on the caller's stack
// lives as long as the callback needs it.
void CKoRichEditCtrl::Stream(UINT message, DWORD dwFormat, EDITSTREAMCALLBACK pfnCallback, void* pCookie)
{
    EDITSTREAM stream{};
    stream.dwCookie = reinterpret_cast<DWORD_PTR>(pCookie);
    stream.pfnCallback = pfnCallback;
    SendMessage(message, dwFormat, reinterpret_cast<LPARAM>(&stream));
}

CString CKoRichEditCtrl::GetRTFText()
{
    std::string text;
    Stream(EM_STREAMOUT, SF_RTF, AppendToText, &text);
    // Built from the pointer and the length, so the streamed bytes are taken as they are and no
    // terminator is needed.
    return CString(text.data(), static_cast<int>(text.size()));
}

CString CKoRichEditCtrl::GetPlainText()
{
    std::string text;
    Stream(EM_STREAMOUT, SF_TEXT, AppendToText, &text);
    return CString(text.data(), static_cast<int>(text.size()));
}

void CKoRichEditCtrl::SetRTFText(const CString& strRTF)
{
    InText text{strRTF.GetString(), static_cast<size_t>(strRTF.GetLength())};
    // SF_RTF only when the text opens like an RTF document, so "Hello {world}" streams as plain
    // text and shows its braces.
    Stream(EM_STREAMIN, StartsAsRTF(text.pData, text.nLeft) ? SF_RTF : SF_TEXT, ReadFromText, &text);
    // Afterwards the owner's RawRTF holds the control's own RTF of the new content.
    StoreContent();
}

void CKoRichEditCtrl::SetPlainText(const CString& strText)
{
    InText text{strText.GetString(), static_cast<size_t>(strText.GetLength())};
    Stream(EM_STREAMIN, SF_TEXT, ReadFromText, &text);
    StoreContent();
}

void CKoRichEditCtrl::StreamInFromFile(HANDLE hFile)
{
    // The file's first bytes choose how it is read; it is read again from its start.
    char head[6] = {};
    DWORD nRead = 0;
    // A failed read counts as nothing read, so the file goes in as plain text.
    if (!::ReadFile(hFile, head, sizeof(head), &nRead, nullptr))
        nRead = 0;
    ::SetFilePointer(hFile, 0, nullptr, FILE_BEGIN);
    // Rewound before this, so the stream reads the file from byte 0, head included.
    Stream(EM_STREAMIN, StartsAsRTF(head, nRead) ? SF_RTF : SF_TEXT, ReadFromFile, hFile);
    // Afterwards the owner holds the control's RTF of what was read from the file.
    StoreContent();
}

bool CKoRichEditCtrl::StreamOutToFile(HANDLE hFile)
{
    // Gathered first: a control that stops half way leaves no half-written file behind the answer.
    std::string text;
    Stream(EM_STREAMOUT, SF_RTF, AppendToText, &text);
    size_t nDone = 0;
    while (nDone < text.size()) {
        DWORD nWritten = 0;
        // At most 1 MiB per WriteFile call: 2.5 MiB of RTF goes out as 1, 1 and 0.5 MiB.
        const auto nChunk = static_cast<DWORD>(std::min<size_t>(text.size() - nDone, 1 << 20));
        // A write that fails or takes no bytes ends with false; a partial write moves nDone on and
        // the loop writes the rest.
        if (!::WriteFile(hFile, text.data() + nDone, nChunk, &nWritten, nullptr) || nWritten == 0)
            return false;
        nDone += nWritten;
    }
    return true;
}

long CKoRichEditCtrl::GetTextLength()
{
    // Version 1 has no EM_GETTEXTLENGTHEX, so WM_GETTEXTLENGTH gives the count there.
    if (m_nVersion < 2)
        return static_cast<long>(SendMessage(WM_GETTEXTLENGTH));
    GETTEXTLENGTHEX length{GTL_NUMCHARS | GTL_PRECISE, kCodePageUnicode};
    return static_cast<long>(SendMessage(EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&length)));
}

CString CKoRichEditCtrl::GetTextRange(long nMin, long nMax, long* pCopied)
{
    if (pCopied != nullptr)
        *pCopied = 0;
    // A negative end means up to the end of the content.
    if (nMax < 0)
        nMax = GetTextLength();
    // A negative start or an empty or reversed range gives an empty text, with *pCopied left at 0.
    if (nMin < 0 || nMax <= nMin)
        return CString();
    // Room for the characters and the terminator in the class's character size.
    const size_t nCount = static_cast<size_t>(nMax - nMin) + 1;
    // The ANSI record serves both window classes; for the wide class its text pointer holds
    // wchar_t memory, which that class fills with UTF-16.
    TEXTRANGEA range{};
    range.chrg = {nMin, nMax};
    long nCopied = 0;
    CString strText;
    if (m_bWide) {
        std::vector<wchar_t> buffer(nCount, L'\0');
        range.lpstrText = reinterpret_cast<LPSTR>(buffer.data());
        nCopied = static_cast<long>(SendMessage(EM_GETTEXTRANGE, 0, reinterpret_cast<LPARAM>(&range)));
        // Keeps the count within the buffer, so an answer larger than the room cannot make the
        // conversion read past it.
        nCopied = std::clamp<long>(nCopied, 0, static_cast<long>(nCount - 1));
        // The wide characters become bytes of the system code page.
        strText = Narrow(buffer.data(), static_cast<int>(nCopied));
    } else {
        std::vector<char> buffer(nCount, '\0');
        range.lpstrText = buffer.data();
        nCopied = static_cast<long>(SendMessage(EM_GETTEXTRANGE, 0, reinterpret_cast<LPARAM>(&range)));
        nCopied = std::clamp<long>(nCopied, 0, static_cast<long>(nCount - 1));
        strText = CString(buffer.data(), static_cast<int>(nCopied));
    }
    if (pCopied != nullptr)
        *pCopied = nCopied;
    return strText;
}

bool CKoRichEditCtrl::Find(const CString& strText, long nMin, long nMax, DWORD dwFlags, CHARRANGE& found)
{
    // Stays -1 when there is no match; otherwise it is the match's first position.
    LRESULT nAt = -1;
    if (m_bWide) {
        // Kept alive in this local until SendMessage returns, because the record points into it.
        const std::wstring wide = Widen(strText);
        FINDTEXTEXW find{};
        find.chrg = {nMin, nMax};
        find.lpstrText = wide.c_str();
        nAt = SendMessage(EM_FINDTEXTEXW, dwFlags, reinterpret_cast<LPARAM>(&find));
        // chrgText holds the match's start and end.
        found = find.chrgText;
    } else {
        FINDTEXTEXA find{};
        find.chrg = {nMin, nMax};
        find.lpstrText = strText.GetString();
        nAt = SendMessage(EM_FINDTEXTEX, dwFlags, reinterpret_cast<LPARAM>(&find));
        found = find.chrgText;
    }
    return nAt != -1;
}

CHARRANGE CKoRichEditCtrl::GetSel()
{
    CHARRANGE range{};
    SendMessage(EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range));
    return range;
}

void CKoRichEditCtrl::SetSel(long nMin, long nMax)
{
    CHARRANGE range{nMin, nMax};
    SendMessage(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
}

void CKoRichEditCtrl::StoreContent()
{
    // Nothing happens without an owner or before the window exists, for example before Create.
    if (m_pRichText == nullptr || !IsWindow())
        return;
    m_pRichText->m_strRawRTF = GetRTFText();
    // What is stored now is RTF, whatever the content was given as.
    m_pRichText->m_bTextIsRTF = true;
}

bool CKoRichEditCtrl::IsReadOnlyWindow() const
{
    // The style is read from the window each time, so a read-only state set after creation is
    // seen.
    return (::GetWindowLongA(m_hWnd, GWL_STYLE) & ES_READONLY) != 0;
}

LRESULT CKoRichEditCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case kKeyEventMessage:
        FireKeyEvent(static_cast<UINT>(wParam));  // may delete this window: nothing after it
        return 0;
    case kFocusEventMessage:
        FireControlEvent("On Focus");  // may delete this window: nothing after it
        return 0;
    case kNoticeEventMessage:
        FireNextNotice();  // may delete this window: nothing after it
        return 0;
    case WM_CONTEXTMENU:
        // The coordinates are cast to signed short, so points left of or above the primary screen
        // stay negative; the message stops here whether or not the menu shows.
        if (m_bShowContextMenu)
            ShowContextMenu(CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))));
        return 0;
    case WM_EXITMENULOOP: {
        // The default handling comes first, then the flag is cleared, so OnSetCursor returns to
        // the base class's cursor.
        const LRESULT lResult = Default();
        m_bMenuShowing = false;
        return lResult;
    }
    default:
        return CKoControlWnd::WindowProc(message, wParam, lParam);
    }
}

BOOL CKoRichEditCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // The control's reflected commands: a change stores the content and repaints the whole client
    // area, erased, with children and frame.
    if (message == WM_COMMAND) {
        *pResult = 0;
        if (HIWORD(wParam) == EN_CHANGE) {
            StoreContent();
            RECT rc{};
            ::GetClientRect(m_hWnd, &rc);
            ::RedrawWindow(m_hWnd, &rc, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
        }
        // The control's notices end here: its control ID is no command of the parent's.
        return TRUE;
    }
    // Link and selection notices are consumed here; any other code returns FALSE without reaching
    // the base class.
    if (message == WM_NOTIFY && lParam != 0) {
        const auto* pHeader = reinterpret_cast<const NMHDR*>(lParam);
        if (pHeader->code == EN_LINK) {
            OnLink(*reinterpret_cast<const ENLINK*>(lParam));
            *pResult = 0;
            return TRUE;
        }
        if (pHeader->code == EN_SELCHANGE) {
            OnSelChange(*reinterpret_cast<const SELCHANGE*>(lParam));
            *pResult = 0;
            return TRUE;
        }
        return FALSE;
    }
    return CKoControlWnd::OnChildNotify(message, wParam, lParam, pResult);
}

void CKoRichEditCtrl::OnLink(const ENLINK& link)
{
    // Only a left button press on a link acts; other mouse messages over it do nothing.
    if (link.msg != WM_LBUTTONDOWN)
        return;
    // The link's text is selected before its event is queued.
    SetSel(link.chrg.cpMin, link.chrg.cpMax);
    if (m_pRichText == nullptr)
        return;
    // The link's text is the document's: it goes into the prefix as an escaped string.
    const CString strLink = GetTextRange(link.chrg.cpMin, link.chrg.cpMax);
    // Queued and posted rather than fired, so the script runs only after the control has finished
    // this notice.
    PostNotice("On Link", CEventPrefix(kLinkPrefix, {FromZero(link.chrg.cpMin), FromZero(link.chrg.cpMax), strLink,
                                                     m_pRichText->m_strObjectName}));
}

void CKoRichEditCtrl::OnSelChange(const SELCHANGE& change)
{
    if (m_pRichText == nullptr)
        return;
    // The selection's first and end positions, counted from 1, and the object's name.
    PostNotice("On Selection Changed", CEventPrefix(kSelectionPrefix, {FromZero(change.chrg.cpMin),
                                                                        FromZero(change.chrg.cpMax),
                                                                        m_pRichText->m_strObjectName}));
}

void CKoRichEditCtrl::PostNotice(const char* pszEvent, CEventPrefix prefix)
{
    // The queue keeps several notices that arrive before the first posted turn; each
    // kNoticeEventMessage fires one, and one that finds the queue already drained by
    // RunQueuedNotices fires nothing.
    m_notices.push_back({pszEvent, std::move(prefix)});
    PostMessage(kNoticeEventMessage);
}

void CKoRichEditCtrl::RunQueuedNotices(HWND hWnd)
{
    for (;;) {
        // Looked up from the handle each turn; once the window object is gone this is null and the
        // loop ends.
        auto* pControl = dynamic_cast<CKoRichEditCtrl*>(CWnd::FromHandlePermanent(hWnd));
        if (pControl == nullptr || pControl->m_notices.empty())
            return;
        pControl->FireNextNotice();  // may delete the window: looked up again
    }
}

void CKoRichEditCtrl::FireNextNotice()
{
    if (m_notices.empty())
        return;
    // Copied and taken off the queue before the script runs, so the event and prefix it uses stay
    // valid even when the script deletes this window.
    const Notice notice = m_notices.front();
    m_notices.pop_front();
    FireControlEvent(notice.pszEvent, notice.prefix);
}

void CKoRichEditCtrl::OnKeyDown(UINT nChar, UINT, UINT)
{
    // The handle is kept in a local, because after moving the focus this object may be gone;
    // ::IsWindow checks it.
    const HWND hWnd = m_hWnd;
    // Tab goes to the tab order only in a read-only object; an editable one lets Default put the
    // Tab into the text.
    if (nChar == VK_TAB && m_pRichText != nullptr && m_pRichText->m_nReadOnly != 0) {
        HandleTabKey(::GetKeyState(VK_SHIFT) < 0);
        // Moving the focus may run another control's script that left the page.
        if (!::IsWindow(hWnd))
            return;
    } else if (nChar == VK_ESCAPE) {
        ::SetFocus(::GetParent(hWnd));
        if (!::IsWindow(hWnd))
            return;
    }
    // The key event is posted for every key that gets here, Tab and Escape included; Escape alone
    // is kept from the control's default handling.
    PostMessage(kKeyEventMessage, nChar, 0);
    if (nChar != VK_ESCAPE)
        Default();
}

void CKoRichEditCtrl::FireKeyEvent(UINT nKey)
{
    if (m_pRichText == nullptr)
        return;
    const KoModifierWords words = GetModifierWords();
    FireControlEvent("On Key", CEventPrefix(kKeyPrefix, {m_pRichText->m_strObjectName, static_cast<int>(nKey),
                                                         words.bCtrl, words.bAlt, words.bShift}));
}

void CKoRichEditCtrl::OnSetFocus(CWnd* pOldWnd)
{
    CKoControlWnd::OnSetFocus(pOldWnd);
    // Posted, so "On Focus" runs after the focus change is complete.
    PostMessage(kFocusEventMessage, reinterpret_cast<WPARAM>(pOldWnd != nullptr ? pOldWnd->GetSafeHwnd() : nullptr));
}

void CKoRichEditCtrl::ShowContextMenu(CPoint point)
{
    const HMENU hMenu = ::CreatePopupMenu();
    if (hMenu == nullptr)
        return;
    const CHARRANGE selection = GetSel();
    const bool bSelection = selection.cpMin != selection.cpMax;
    const bool bReadOnly = IsReadOnlyWindow();
    const auto state = [](bool bEnabled) { return bEnabled ? MF_ENABLED : MF_GRAYED; };
    ::AppendMenuA(hMenu, MF_STRING | state(SendMessage(EM_CANUNDO) != 0), kCmdUndo, "Undo");
    ::AppendMenuA(hMenu, MF_SEPARATOR, 0, nullptr);
    ::AppendMenuA(hMenu, MF_STRING | state(bSelection && !bReadOnly), kCmdCut, "Cut");
    ::AppendMenuA(hMenu, MF_STRING | state(bSelection), kCmdCopy, "Copy");
    ::AppendMenuA(hMenu, MF_STRING | state(SendMessage(EM_CANPASTE) != 0 && !bReadOnly), kCmdPaste, "Paste");
    ::AppendMenuA(hMenu, MF_STRING | state(bSelection && !bReadOnly), kCmdDelete, "Delete");
    ::AppendMenuA(hMenu, MF_SEPARATOR, 0, nullptr);
    // Select All is grayed when the selection already runs from 0 to at least the text length.
    const bool bAllSelected = selection.cpMin == 0 && selection.cpMax >= GetTextLength();
    ::AppendMenuA(hMenu, MF_STRING | state(!bAllSelected), kCmdSelectAll, "Select All");
    // Set while TrackPopupMenu runs and cleared on WM_EXITMENULOOP; the chosen command comes back
    // to this window as a WM_COMMAND with lParam 0.
    m_bMenuShowing = true;
    ::TrackPopupMenu(hMenu, TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, 0, m_hWnd, nullptr);
    ::DestroyMenu(hMenu);
}

BOOL CKoRichEditCtrl::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // A nonzero lParam means the command came from a control, not from the editing menu.
    if (lParam != 0)
        return CKoControlWnd::OnCommand(wParam, lParam);
    const CHARRANGE selection = GetSel();
    const bool bSelection = selection.cpMin != selection.cpMax;
    // Each command checks the state again, and every menu command answers TRUE even when it does
    // nothing.
    switch (LOWORD(wParam)) {
    case kCmdUndo:
        if (SendMessage(EM_CANUNDO) != 0)
            SendMessage(EM_UNDO);
        return TRUE;
    case kCmdCut:
    case kCmdCopy:
    case kCmdDelete:
        if (bSelection)
            SendMessage(LOWORD(wParam) == kCmdCut ? WM_CUT : LOWORD(wParam) == kCmdCopy ? WM_COPY : WM_CLEAR);
        return TRUE;
    case kCmdPaste:
        if (SendMessage(EM_CANPASTE) != 0)
            SendMessage(WM_PASTE);
        return TRUE;
    case kCmdSelectAll:
        // The end -1 selects up to the end of the content.
        SetSel(0, -1);
        return TRUE;
    default:
        return CKoControlWnd::OnCommand(wParam, lParam);
    }
}

BOOL CKoRichEditCtrl::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (!m_bMenuShowing)
        return CKoControlWnd::OnSetCursor(pWnd, nHitTest, message);
    // While the menu shows, the cursor is set by code 0 instead of by the base class.
    SetCursorByCode(0);
    return TRUE;
}
