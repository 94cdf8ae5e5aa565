// CMissingControlsDlg: lists the technologies the project needs that are not installed, checks
// them again every two seconds and ends when all are present, or when the user aborts the start
// or ignores what is missing. The view offers it before the main window shows and reads how it
// ended from its three flags.
#pragma once

#include <functional>

#include <windows.h>

#include <commctrl.h>

#include <map>

#include "core/MissingTechnology.h"
#include "core/TechnologyDetector.h"
#include "platform/classlib/dialog.h"

class CLUAEngine;

class CMissingControlsDlg : public CDialog {
    DECLARE_DYNAMIC(CMissingControlsDlg)

public:
    // strArchivePath: the data file that holds the icons.
    CMissingControlsDlg(CLUAEngine& engine, const CMissingTechnologyList& list, const CString& strArchivePath);
    ~CMissingControlsDlg() override;

    BOOL OnInitDialog() override;

    bool IsAborted() const { return m_bAborted; }
    bool IsIgnored() const { return m_bIgnored; }
    bool IsAllPresent() const { return m_bAllPresent; }
    // Whether the dialog ended in one of the three ways.
    bool HasEnded() const { return m_bAborted || m_bIgnored || m_bAllPresent; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnCancel() override;  // ignore: only while no required technology is missing
    void OnTimer(UINT_PTR nIDEvent) override;
    void OnDestroy() override;

private:
    void BuildIconList();
    void SetTexts();
    void PlaceButtonsWithoutHelp();
    void FillList();
    // Checks every technology again: entries of those now present go; the dialog ends when none
    // is missing. Runs once at a time: detection functions may pump messages (error boxes).
    void Recheck();
    // Enables the ignore button when no required technology is missing, or ends as all present.
    // Checks every item once (never while a check runs), then shows the result.
    void CheckItems(const std::function<void(const CMissingTechnologyItemRT*, bool bMissing)>& onItem);
    void ShowCheckResult(int nMissing, int nRequiredMissing);
    int FindEntry(const CMissingTechnologyItemRT* pItem) const;
    void OpenLink(const CString& strLink);
    void EndAllPresent();

    void MeasureItem(MEASUREITEMSTRUCT* pMeasure);
    void DrawItem(const DRAWITEMSTRUCT* pDraw);

    HWND GetList() const { return ::GetDlgItem(m_hWnd, 1015); }

    CLUAEngine& m_engine;
    const CMissingTechnologyList& m_list;
    CString m_strArchivePath;
    CTechnologyDetector m_detector;
    HIMAGELIST m_hImageList = nullptr;
    std::map<const CMissingTechnologyItemRT*, int> m_icons;  // image index of each item with one
    UINT_PTR m_nTimer = 0;
    bool m_bChecking = false;
    bool m_bAborted = false;
    bool m_bIgnored = false;
    bool m_bAllPresent = false;
};
