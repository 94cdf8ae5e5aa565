// The last HTTP and FTP errors and the certificate switch, looked up in the caller's document.
#include "core/InternetErrorInfo.h"

#include "core/RuntimeDoc.h"

namespace {

// Every accessor below goes through this lookup, so an interpreter without a runtime document
// reads 0 and writes nowhere.
CInternetErrorInfo* FindInfo(lua_State* L)
{
    CRuntimeDoc* pDoc = GetRuntimeDoc(L);
    return pDoc != nullptr ? &pDoc->GetInternetErrorInfo() : nullptr;
}

}  // namespace

void ClearHTTPErrorInfo(lua_State* L)
{
    // Clearing is a set with zeros, so without a document it also does nothing.
    SetHTTPErrorInfo(L, 0, 0);
}

void SetHTTPErrorInfo(lua_State* L, int32_t nNumber, int32_t nStatus)
{
    // Number and status are always written together; a call cannot change only one of them.
    if (CInternetErrorInfo* pInfo = FindInfo(L)) {
        pInfo->m_nHTTPErrorNumber = nNumber;
        pInfo->m_nHTTPErrorStatus = nStatus;
    }
}

int32_t GetHTTPErrorNumber(lua_State* L)
{
    const CInternetErrorInfo* pInfo = FindInfo(L);
    return pInfo != nullptr ? pInfo->m_nHTTPErrorNumber : 0;
}

int32_t GetHTTPErrorStatus(lua_State* L)
{
    const CInternetErrorInfo* pInfo = FindInfo(L);
    return pInfo != nullptr ? pInfo->m_nHTTPErrorStatus : 0;
}

void ClearFTPErrorNumber(lua_State* L)
{
    // Like the HTTP clear, this is a set with 0 and does nothing without a document.
    SetFTPErrorNumber(L, 0);
}

void SetFTPErrorNumber(lua_State* L, int32_t nNumber)
{
    if (CInternetErrorInfo* pInfo = FindInfo(L))
        pInfo->m_nFTPErrorNumber = nNumber;
}

int32_t GetFTPErrorNumber(lua_State* L)
{
    const CInternetErrorInfo* pInfo = FindInfo(L);
    return pInfo != nullptr ? pInfo->m_nFTPErrorNumber : 0;
}

bool GetIgnoreInvalidCertificate(lua_State* L)
{
    // Read from the document on each call, so the result follows its current switch; without a
    // document it is false.
    CRuntimeDoc* pDoc = GetRuntimeDoc(L);
    return pDoc != nullptr && pDoc->IsIgnoreInvalidCertificate();
}
