// The texts that project scripts give status codes in the global table `_tblErrorMessages`, and
// the trace line Application.SetLastError prints with them in trace mode.
#pragma once

#include "platform/classlib/text.h"

struct lua_State;

// The text under the code (a number key) of `_tblErrorMessages`; empty when the global is no
// table or the entry is missing or no text. Raises no script error (raw access).
CString GetErrorMessageText(lua_State* L, int nCode);

// "TRACE: LastError = <code> ("<text>")" followed by CR LF.
CString FormatLastErrorTrace(int nCode, const CString& strText);
