// The search jobs of File.Find and Folder.Find.
#include "scriptlib/system/LUAFileSearch.h"

#include <lua.hpp>

#include "core/ScriptContext.h"
#include "core/ScriptGlobals.h"
#include "core/ScriptLocation.h"

namespace {

constexpr int kSearchMessageLength = 55;
constexpr int kFolderHookPathLength = 47;

}  // namespace

CLUAFileSearch::CLUAFileSearch(lua_State* L, bool bHasFolderCallback, bool bHasFileCallback)
    : m_progress(L),
      m_bHasFolderCallback(bHasFolderCallback),
      m_bHasFileCallback(bHasFileCallback),
      m_nFolderCallbackIndex(lua_gettop(L) >= 6 ? -2 : -1)
{
}

bool CLUAFileSearch::OnFolder(const CString& strPath)
{
    lua_State* L = m_progress.GetState();
    CLUAStatusDlgReport report;
    report.strTitle = GetNotificationMessage(L, "MSG_SEARCHING");
    report.SetMessage(CFileInfoArray::AbbreviatePath(strPath, kSearchMessageLength));
    // The callback receives the full path; only the dialog's message is shortened.
    return m_progress.Report(m_bHasFolderCallback, m_nFolderCallbackIndex, {strPath}, report);
}

bool CLUAFileSearch::OnFile(const CString& strPath)
{
    // Without a file callback the answer is true, so the search goes on for every file.
    return !m_bHasFileCallback || m_progress.CallCallback(-1, {strPath});
}

CLUAFolderSearch::CLUAFolderSearch(lua_State* L, bool bHasCallback) : m_progress(L), m_bHasCallback(bHasCallback)
{
}

bool CLUAFolderSearch::OnFolder(const CString& strPath)
{
    lua_State* L = m_progress.GetState();
    // Unlike File.Find, the callback also receives the shortened path, not the full one.
    const CString strShown = CKoLUAFileInfoArray::AbbreviatePath(strPath, kFolderHookPathLength);
    CLUAStatusDlgReport report;
    report.strTitle = GetNotificationMessage(L, "MSG_SEARCHING");
    report.SetMessage(strShown);
    return m_progress.Report(m_bHasCallback, -1, {strShown}, report);
}

bool IsCalledFromPreload(lua_State* L)
{
    const CScriptContext* pContext = CScriptContext::FromState(L);
    // Without a script context the call is not treated as coming from a preload script.
    if (pContext == nullptr)
        return false;
    const CScriptOwner& owner = pContext->GetScriptOwner();
    // Only a container's own event counts; an object event named "On Preload" does not.
    return owner.kind == CScriptOwner::Kind::Container && !owner.bObjectEvent && owner.strEvent == "On Preload";
}
