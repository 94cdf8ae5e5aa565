// The delete engine's file work on the Win32 file functions.
#include "util/KoLUADeleteFiles.h"

#include <windows.h>

#include "util/FullPath.h"
#include "util/KoFileJobSupport_win.h"
#include "util/KoFolder.h"
#include "util/MessagePump.h"

namespace {

CString FolderOf(const CString& strPath)
{
    // Returns the text before the last backslash, so "C:\a\b.txt" gives "C:\a"; a path with no
    // backslash gives an empty string.
    const int nSlash = strPath.ReverseFind('\\');
    return nSlash < 0 ? CString() : strPath.Left(nSlash);
}

}  // namespace

int CKoLUADeleteFiles::Run()
{
    OnStatusText("Start deleting files");
    m_bPumpMessages = TRUE;
    m_items.SetNoPump(false);
    m_nItemsTotal = m_nItemsDone = 0;
    int nResult = kDeleteOk;
    if (const char* pszReason = CheckAndResolvePath(m_strSource, CheckSource)) {
        OnStatusText(pszReason);
        OnStatusText("Invalid source");
        // On a refused path, the error list holds just that path and replaces any earlier list.
        m_strErrorPaths = m_strSource;
        nResult = kDeleteInvalidSource;
    } else {
        BuildItemList();
        bool bGoOn = true;
        const bool bFilesOk = DeleteFiles(bGoOn);
        // When the file pass ended early (a cancel, a stop, or a failure without
        // continue-on-error), the folders are left alone and the file result decides; otherwise a
        // cancelled folder pass also fails the run.
        const bool bFoldersOk = !bGoOn || RemoveFolders();
        if (!bFilesOk || !bFoldersOk) {
            OnStatusText("Failed to delete one or more files");
            nResult = kDeleteFailed;
        }
    }
    OnStatusText("End deleting files");
    return nResult;
}

void CKoLUADeleteFiles::BuildItemList()
{
    m_items.RemoveAll();
    // A negative mask index means the source names one file; otherwise the text before the index
    // is searched, with the rest as the name mask.
    const int nMask = FindNameMask(m_strSource);
    if (nMask < 0) {
        m_items.AddFile(m_strSource, kFileSortNone);
    } else {
        m_items.SearchDirectory(m_strSource.Left(nMask), m_strSource.Mid(nMask), m_bRecurse != FALSE, kFileSortNone,
                                m_bRecurse != FALSE, nullptr);
    }
    // The total counts folders as well as files, since both passes report through ReportItem.
    m_nItemsTotal = static_cast<std::int32_t>(m_items.GetSize());
}

bool CKoLUADeleteFiles::ReportItem(const CString& strPath)
{
    ++m_nItemsDone;
    // Counts the item before reporting it, so the first call reports 1 against the total.
    return OnProgress(AbbreviatePath(strPath, m_nAbbreviateLength), m_nItemsDone, m_nItemsTotal) != 0;
}

bool CKoLUADeleteFiles::DeleteFiles(bool& bGoOn)
{
    // Emptied folders are removed up to the source's own folder, but never that folder itself.
    const CString strSourceFolder = FolderOf(m_strSource);
    bool bOk = true;
    for (INT_PTR i = 0; i < m_items.GetSize() && bGoOn; ++i) {
        const CFileInfo& info = m_items[i];
        if (info.IsDirectory())
            continue;
        const CString strPath = info.m_strPath.IsEmpty() ? m_strSource : info.m_strPath;
        OnStatusText(strPath);
        if (!ReportItem(strPath))
            return bGoOn = false;
        if (m_bPumpMessages)
            PumpWaitingMessages();
        // A stop flag set elsewhere, checked after waiting messages are handled, ends the run the
        // same way as a cancel from the hook.
        if (StopRequested())
            return bGoOn = false;
        // Only what the list found is touched: a name not found there fails without a look.
        const DWORD dwAttributes =
            info.m_strPath.IsEmpty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesA(info.m_strPath);
        if (dwAttributes == INVALID_FILE_ATTRIBUTES) {
            OnStatusText("Delete failed");
            AddErrorPath(strPath);
            return bGoOn = false;
        }
        // Skipped hidden or system files are taken off the total, so later reports are measured
        // against the items really handled.
        if (!m_bIncludeHiddenSystem && (dwAttributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM))) {
            --m_nItemsTotal;
            continue;
        }
        // Clears read-only and other attributes so that DeleteFileA can remove the file; with
        // continue-on-error, the delete is still tried when this fails.
        if (!SetFileAttributesA(strPath, FILE_ATTRIBUTE_NORMAL)) {
            bOk = false;
            if (!m_bContinueOnError) {
                OnStatusText("Delete failed");
                AddErrorPath(strPath);
                return bGoOn = false;
            }
        }
        if (DeleteFileA(strPath)) {
            OnStatusText("Delete successful");
            const CString strFolder = FolderOf(strPath);
            // Only the file's own folder is tried here; its parents are tried in the folder pass.
            if (m_bRemoveEmptiedFolders && strFolder.CompareNoCase(strSourceFolder) != 0)
                RemoveFolder(strFolder);  // fails, as meant, while the folder holds anything
        } else {
            OnStatusText("Delete failed");
            bOk = false;
            AddErrorPath(strPath);
            if (!m_bContinueOnError)
                bGoOn = false;
        }
    }
    return bOk;
}

bool CKoLUADeleteFiles::RemoveFolders()
{
    const CString strSourceFolder = FolderOf(m_strSource);
    for (INT_PTR i = 0; i < m_items.GetSize(); ++i) {
        const CFileInfo& info = m_items[i];
        if (!info.IsDirectory())
            continue;
        if (!ReportItem(info.m_strPath))
            return false;
        // Removals fail quietly on folders that still hold anything. A link found in the tree is
        // removed as the link, never what it leads to. The walk up ends at the source's folder:
        // it and everything above it stay.
        RemoveFolder(info.m_strPath);
        // For example, with source folder "C:\a" and item "C:\a\b\c": after "C:\a\b\c" the loop
        // tries "C:\a\b", then stops at "C:\a" because it is no longer longer than the source
        // folder.
        for (CString strParent = FolderOf(info.m_strPath);
             strParent.GetLength() > strSourceFolder.GetLength() && strParent != strSourceFolder;
             strParent = FolderOf(strParent))
            RemoveFolder(strParent);
    }
    return true;
}
