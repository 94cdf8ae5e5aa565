/*
 * Runs each technology's detection function through a generated Lua chunk and reads the version it
 * leaves in a global. IsTechnologyMissing clears that global, runs the chunk from
 * MakeDetectionChunk, reads the global back with ReadDetectedVersion and compares it through
 * IsVersionAccepted. Items whose chunk once failed are kept in m_failedItems, so their later
 * chunks wrap the call in pcall.
 */
#include "core/TechnologyDetector.h"

#include <lua.hpp>

#include "core/LuaEngine.h"
#include "core/ScriptGlobals.h"
#include "core/ScriptRunner.h"
#include "util/ScriptText.h"
#include "util/VersionNumbers.h"

const char kDetectedVersionGlobal[] = "__KO_TEMP_DETECT_VER";
const char kNoDetectedVersion[] = "0.0.0.0";

namespace {

bool IsNameStart(char ch)
{
    return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || ch == '_';
}

bool IsNameChar(char ch)
{
    return IsNameStart(ch) || (ch >= '0' && ch <= '9');
}

// A name or a dotted path of names ("Detect", "Media.Detect"): safe to write into a chunk as it
// is. Keywords pass too; they only make the chunk fail to load, which is reported.
bool IsNamePath(const CString& strText)
{
    // True means the next character must start a name, so "" fails (loop skipped), "a." fails at
    // the end, and "a..b" fails because a dot cannot start a name.
    bool bAtStart = true;
    for (int i = 0; i < strText.GetLength(); ++i) {
        const char ch = strText[i];
        if (bAtStart) {
            if (!IsNameStart(ch))
                return false;
            bAtStart = false;
        } else if (ch == '.') {
            bAtStart = true;
        } else if (!IsNameChar(ch)) {
            return false;
        }
    }
    return !bAtStart;
}

}  // namespace

void RunDetectionScripts(CLUAEngine& engine, const CMissingTechnologyList& list)
{
    for (POSITION pos = list.m_items.GetHeadPosition(); pos;) {
        const auto* pItem = static_cast<const CMissingTechnologyItemRT*>(list.m_items.GetNext(pos));
        CString strLocation;
        strLocation.Format("Detection script: %s", LocationPart(pItem->m_strName).GetString());
        RunScript(engine, pItem->m_strDetectionScript, strLocation, "");
    }
}

CString CTechnologyDetector::MakeDetectionChunk(const CString& strFunction, bool bReport)
{
    // Any other name is looked up as a global by its text, which goes in escaped.
    CString strCallee = strFunction;
    // For example "My Tool" becomes _G["My Tool"], then called as _G["My Tool"]().
    if (!IsNamePath(strFunction))
        strCallee.Format("_G[\"%s\"]", EscapeLuaString(strFunction).GetString());
    CString strChunk;
    // Unprotected, an error reaches DoString, which reports it. Under pcall a failure leaves the
    // cleared global nil.
    if (bReport)
        strChunk.Format("%s = %s();", kDetectedVersionGlobal, strCallee.GetString());
    else
        strChunk.Format("local bOk, vVersion = pcall(function() return %s() end)\r\n"
                        "if bOk then %s = vVersion end",
                        strCallee.GetString(), kDetectedVersionGlobal);
    return strChunk;
}

CString CTechnologyDetector::ReadDetectedVersion()
{
    lua_State* L = m_engine.GetState();
    // Raw: a metatable the detection scripts gave the globals cannot raise outside a protected call.
    PushRawGlobal(L, kDetectedVersionGlobal);
    CString strVersion;
    // Only strings and numbers count; lua_tolstring turns a number into text on the stack, which
    // the pop below discards. Any other type yields an empty version.
    const int nType = lua_type(L, -1);
    if (nType == LUA_TSTRING || nType == LUA_TNUMBER) {
        size_t nLength = 0;
        const char* pszVersion = lua_tolstring(L, -1, &nLength);
        strVersion = CString(pszVersion, static_cast<int>(nLength));
    }
    lua_pop(L, 1);
    return strVersion;
}

bool CTechnologyDetector::IsTechnologyMissing(const CMissingTechnologyItemRT& item)
{
    m_engine.SetGlobalNil(kDetectedVersionGlobal);
    // The choice is made before the run. The first failure reports and records the item; every
    // later run of it goes through pcall, and a chunk that fails even to load is recorded the same
    // way.
    const bool bReport = m_failedItems.count(&item) == 0;
    if (m_engine.DoString(MakeDetectionChunk(item.m_strDetectionFunction, bReport)) != 0)
        m_failedItems.insert(&item);

    CString strDetected = ReadDetectedVersion();
    const bool bMissing = !IsVersionAccepted(strDetected, item.m_strRequiredVersion);
    if (strDetected.IsEmpty())
        strDetected = kNoDetectedVersion;
    if (!item.m_strResultVariable.IsEmpty())
        m_engine.SetGlobalString(item.m_strResultVariable, strDetected);
    return bMissing;
}

bool CTechnologyDetector::IsVersionAccepted(const CString& strDetected, const CString& strRequired)
{
    return !strDetected.IsEmpty() && CompareVersionParts(strDetected, strRequired) >= 0;
}
