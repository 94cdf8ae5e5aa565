/*
 * Runs the page search dialog. OnInitDialog applies the captions and check states the caller set
 * on the public members, and OnCommand routes the Search button and Enter to OnSearch and a list
 * double-click to OnResultDoubleClick. OnSearch collects the document's pages in index order, asks
 * SearchPageKeywords for the hits, keeps them in m_hits and lists their shown texts, each entry
 * carrying its hit index as item data. A double-click maps the selected entry back through that
 * index to the hit's page name, stores it for GetSelectedPage and ends the dialog with
 * kPageChosen.
 */
#include "services/PageSearchDialog.h"

#include "core/RuntimeDoc.h"
#include "resources/StockDialogIds.h"

namespace {

// The length is read first, and the buffer gets room for the terminator (nLength + 1);
// ReleaseBuffer then fixes the string's length. A missing control or empty text gives an empty
// string.
CString ItemText(HWND hDialog, int nID)
{
    const HWND hItem = ::GetDlgItem(hDialog, nID);
    CString strText;
    const int nLength = hItem != nullptr ? ::GetWindowTextLengthA(hItem) : 0;
    if (nLength > 0) {
        ::GetWindowTextA(hItem, strText.GetBufferSetLength(nLength), nLength + 1);
        strText.ReleaseBuffer();
    }
    return strText;
}

}  // namespace

CPageSearchDialog::CPageSearchDialog(CRuntimeDoc* pDoc, CWnd* pOwner) : CDialog(IDD_PAGE_SEARCH, pOwner), m_pDoc(pDoc)
{
}

BOOL CPageSearchDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(m_strTitle);
    ::SetDlgItemTextA(m_hWnd, IDC_SEARCH_LABEL, m_strSearchLabel);
    ::SetDlgItemTextA(m_hWnd, IDC_SEARCH_PARTIAL, m_strPartialCaption);
    ::SetDlgItemTextA(m_hWnd, IDC_SEARCH_CASE, m_strCaseCaption);
    ::SetDlgItemTextA(m_hWnd, IDC_SEARCH_GROUP, m_strResultsGroup);
    ::SetDlgItemTextA(m_hWnd, IDC_SEARCH_BUTTON, m_strSearchButton);
    ::SetDlgItemTextA(m_hWnd, IDCANCEL, m_strCancelButton);
    ::CheckDlgButton(m_hWnd, IDC_SEARCH_PARTIAL, m_bPartial ? BST_CHECKED : BST_UNCHECKED);
    ::CheckDlgButton(m_hWnd, IDC_SEARCH_CASE, m_bCase ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

BOOL CPageSearchDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Enter presses the default button: the search, never the end of the dialog.
    if ((LOWORD(wParam) == IDC_SEARCH_BUTTON || LOWORD(wParam) == IDOK) && HIWORD(wParam) == BN_CLICKED) {
        OnSearch();
        return TRUE;
    }
    if (LOWORD(wParam) == IDC_SEARCH_RESULTS && HIWORD(wParam) == LBN_DBLCLK) {
        OnResultDoubleClick();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CPageSearchDialog::OnSearch()
{
    // The old result and hits are cleared before the document check, so a search without a
    // document shows an empty list and chooses nothing.
    m_strResultPageName.Empty();
    m_hits.clear();
    const HWND hList = ::GetDlgItem(m_hWnd, IDC_SEARCH_RESULTS);
    ::SendMessageA(hList, LB_RESETCONTENT, 0, 0);
    if (m_pDoc == nullptr)
        return;
    const CString strSearch = ItemText(m_hWnd, IDC_SEARCH_TEXT);
    // The check states are read back, so the members hold the choices of the last search.
    m_bPartial = ::IsDlgButtonChecked(m_hWnd, IDC_SEARCH_PARTIAL) == BST_CHECKED;
    m_bCase = ::IsDlgButtonChecked(m_hWnd, IDC_SEARCH_CASE) == BST_CHECKED;
    std::vector<const CKivoraMenuPage*> pages;
    for (int i = 0; i < m_pDoc->GetPageCount(); ++i)
        pages.push_back(m_pDoc->GetPage(i));
    m_hits = SearchPageKeywords(pages, strSearch, m_bPartial, m_bCase);
    // Each entry keeps its hit's index, so equal texts still go to their own pages.
    for (size_t i = 0; i < m_hits.size(); ++i) {
        const LRESULT nIndex =
            ::SendMessageA(hList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(m_hits[i].strShown.GetString()));
        // A failed add returns a negative index, and that entry gets no item data.
        if (nIndex >= 0)
            ::SendMessageA(hList, LB_SETITEMDATA, static_cast<WPARAM>(nIndex), static_cast<LPARAM>(i));
    }
}

void CPageSearchDialog::OnResultDoubleClick()
{
    m_strResultPageName.Empty();
    const HWND hList = ::GetDlgItem(m_hWnd, IDC_SEARCH_RESULTS);
    const LRESULT nSelected = ::SendMessageA(hList, LB_GETCURSEL, 0, 0);
    // With no selection, the result stays empty and the dialog stays open.
    if (nSelected < 0)
        return;
    const LRESULT nHit = ::SendMessageA(hList, LB_GETITEMDATA, static_cast<WPARAM>(nSelected), 0);
    // Item data outside the hits is ignored the same way, so the index into m_hits is always in
    // range.
    if (nHit < 0 || static_cast<size_t>(nHit) >= m_hits.size())
        return;
    m_strResultPageName = m_hits[static_cast<size_t>(nHit)].strPageName;
    EndDialog(kPageChosen);
}
