// CPageSearchDialog: the modal dialog behind Dialog.PageSearch: the user types a search text,
// chooses partial matching and case sensitivity, presses Search (or Enter), and double-clicks a
// result to go to that page. Windows only.
#pragma once

#include <vector>

#include "platform/classlib/dialog.h"
#include "services/PageSearch.h"

class CRuntimeDoc;

class CPageSearchDialog : public CDialog {
public:
    CPageSearchDialog(CRuntimeDoc* pDoc, CWnd* pOwner);

    BOOL OnInitDialog() override;

    // The result of DoModal when a result was double-clicked (anything else but IDCANCEL also
    // means a page was chosen).
    static constexpr int kPageChosen = 0;
    // The chosen page's name after a double-click.
    const CString& GetSelectedPage() const { return m_strResultPageName; }

    // Captions and initial check states, set before DoModal.
    CString m_strTitle = "Search";
    CString m_strSearchLabel = "&Search for:";
    CString m_strPartialCaption = "&Allow partial matches";
    CString m_strCaseCaption = "&Case sensitive";
    CString m_strResultsGroup = "Results  (Double-click to jump to page)";
    CString m_strSearchButton = "S&earch";
    CString m_strCancelButton = "Cancel";
    bool m_bPartial = false;
    bool m_bCase = false;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void OnSearch();
    void OnResultDoubleClick();

    CRuntimeDoc* m_pDoc;
    std::vector<PageSearchHit> m_hits;  // the listed pages, in list order
    CString m_strResultPageName;
};
