// The one way the player runs a script: a header line (prefix, "--@@", location) is put before
// the script text and the whole chunk runs in the engine. The document's RunScript calls this.
#pragma once

#include "core/ScriptContext.h"
#include "core/ScriptLocation.h"
#include "platform/classlib/text.h"

class CLUAEngine;

// 0 for an empty script (which changes nothing), while scripts are held off (CScriptHold: the
// script does not run), on success and on a silent stop; otherwise the
// engine's error code (the engine has reported the error). Sets the engine's event context to the
// location (and the owner's event name) for every non-empty script, and makes the owner the
// engine's while the script runs.
int RunScript(CLUAEngine& engine, const CString& strScript, const CString& strLocation,
              const CString& strPrefix, CScriptOwner owner = CScriptOwner());
// How many non-empty scripts RunScript has started (all on the user-interface thread): while it
// stays the same, no script has changed anything.
unsigned GetScriptRunCount();
