// The last HTTP and FTP errors that the internet libraries report through their error-info
// functions, held by the document of the calling interpreter, and the switch that relaxes the
// certificate checks of secure transfers. Without a document the getters give 0 (false) and the
// setters do nothing.
#pragma once

#include <cstdint>

struct lua_State;

// The holders, 0 at start.
struct CInternetErrorInfo {
    int32_t m_nHTTPErrorNumber = 0;
    int32_t m_nHTTPErrorStatus = 0;
    int32_t m_nFTPErrorNumber = 0;
};

// Number and status back to 0, at the start of each HTTP call.
void ClearHTTPErrorInfo(lua_State* L);
void SetHTTPErrorInfo(lua_State* L, int32_t nNumber, int32_t nStatus);
int32_t GetHTTPErrorNumber(lua_State* L);
int32_t GetHTTPErrorStatus(lua_State* L);
void ClearFTPErrorNumber(lua_State* L);
void SetFTPErrorNumber(lua_State* L, int32_t nNumber);
int32_t GetFTPErrorNumber(lua_State* L);

// True only while the script global _IgnoreInvalidCertificate holds the boolean true.
bool GetIgnoreInvalidCertificate(lua_State* L);
