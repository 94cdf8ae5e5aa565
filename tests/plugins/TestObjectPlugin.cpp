// A small object plug-in for the tests. Its objects fill their rectangle with one colour (grey
// while disabled, nothing while hidden), declare the events "On Poke" (with e_ arguments) and
// "On Plain", and run them through Page.FireEvent with their own address: "On Poke" on a left
// button release, "On Plain" on a right one. Every call the player makes is appended to a log
// beside the DLL (its name with ".log"), one line each, with the object's serial number.
// Given the interpreter state, an object leaves a value on the stack and registers the table
// TestObject (TestWindow for the variant with a window): Log(text) appends "script <text>" to the
// log, PixelAt(x, y) reads a pixel of the window the objects were last drawn in, WindowRect() gives
// the own window's place and size.
//
// The build makes variants: without the version export, with an old version, without the
// translate export, with a property text of 1000 bytes, with a window of its own, one whose
// event records fill every byte without ending their texts, and one built from the other
// description of the interface (TEST_PLUGIN_INT_SLOTS): slots 13 and 14 take an int, which it
// logs ("cursor <serial> <int>", "sounds <serial> <int>"), and the yes/no slots answer BOOLs whose
// low byte alone gives the answer (HasOwnWindow 0x100, the others 0x101).
//
// Built as an outside author builds a plug-in: it includes only KoPlgSDK.h and Lua's headers.
#include <windows.h>

#include <lua.hpp>

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "KoPlgSDK.h"

#ifndef TEST_PLUGIN_SDK_VERSION
#define TEST_PLUGIN_SDK_VERSION 2
#endif

namespace {

constexpr COLORREF kFillColour = RGB(0x20, 0xA0, 0x60);
constexpr COLORREF kDisabledColour = RGB(0x80, 0x80, 0x80);

int g_nObjects = 0;
long g_nTranslated = 0;
HWND g_hLastParent = nullptr;
HWND g_hOwnWindow = nullptr;

std::string LogPath()
{
    HMODULE hModule = nullptr;
    ::GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                         reinterpret_cast<LPCSTR>(&LogPath), &hModule);
    char szPath[MAX_PATH] = {};
    const DWORD n = ::GetModuleFileNameA(hModule, szPath, MAX_PATH);
    std::string path(szPath, n);
    const size_t dot = path.rfind('.');
    return (dot == std::string::npos ? path : path.substr(0, dot)) + ".log";
}

void Log(const char* pszFormat, ...)
{
    char szLine[1200];
    va_list args;
    va_start(args, pszFormat);
    std::vsnprintf(szLine, sizeof szLine, pszFormat, args);
    va_end(args);
    if (FILE* file = std::fopen(LogPath().c_str(), "ab")) {
        std::fprintf(file, "%s\n", szLine);
        std::fclose(file);
    }
}

int ScriptLog(lua_State* L)
{
    Log("script %s", luaL_checkstring(L, 1));
    return 0;
}

int PixelAt(lua_State* L)
{
    if (g_hLastParent == nullptr)
        return 0;
    HDC hDC = ::GetDC(g_hLastParent);
    const COLORREF colour = ::GetPixel(hDC, static_cast<int>(luaL_checknumber(L, 1)),
                                       static_cast<int>(luaL_checknumber(L, 2)));
    ::ReleaseDC(g_hLastParent, hDC);
    lua_pushnumber(L, static_cast<lua_Number>(colour));
    return 1;
}

int WindowRect(lua_State* L)
{
    if (g_hOwnWindow == nullptr || !::IsWindow(g_hOwnWindow))
        return 0;
    RECT rect{};
    ::GetWindowRect(g_hOwnWindow, &rect);
    ::MapWindowPoints(nullptr, ::GetParent(g_hOwnWindow), reinterpret_cast<POINT*>(&rect), 2);
    lua_pushnumber(L, rect.left);
    lua_pushnumber(L, rect.top);
    lua_pushnumber(L, rect.right - rect.left);
    lua_pushnumber(L, rect.bottom - rect.top);
    return 4;
}

const luaL_Reg kFunctions[] = {
    {"Log", ScriptLog},
    {"PixelAt", PixelAt},
    {"WindowRect", WindowRect},
    {nullptr, nullptr},
};

#ifdef TEST_PLUGIN_INT_SLOTS
// The interface at the same places, as the other description gives it.
class CTestBase {
public:
    virtual void Reserved0() {}
    virtual void Reserved1() {}
    virtual BOOL HasOwnWindow() = 0;
    virtual HWND GetWindowHandle() = 0;
    virtual void Reserved4() {}
    virtual void Draw(HDC hDC, HWND hParent, RECT rect, BOOL bVisible, BOOL bEnabled) = 0;
    virtual void ReleaseWindow() = 0;
    virtual int GetProperties(char* pszBuffer, int* pnSize) = 0;
    virtual void SetProperties(char* pszProperties) = 0;
    virtual void Reserved9() {}
    virtual BOOL GetEvent(int nIndex, KoPlgEventRecord* pRecord) = 0;
    virtual int GetEventCount() = 0;
    virtual void SetLuaState(lua_State* L) = 0;
    virtual BOOL WantsCursor(int nValue) = 0;
    virtual BOOL WantsSounds(int nValue) = 0;
    virtual BOOL WantsTooltip() = 0;
    virtual BOOL ExposesWindow() = 0;
    virtual void Reserved17() {}
    virtual void Reserved18() {}
    virtual void OnMouseEnter(HWND hView, int x, int y, RECT rect) = 0;
    virtual void OnMouseLeave(HWND hView, int x, int y, RECT rect) = 0;
    virtual void Reserved21() {}
    virtual void OnLButtonUp(HWND hView, int x, int y, RECT rect) = 0;
    virtual void OnLButtonDblClk(HWND, int, int, RECT) {}
    virtual void OnRButtonDown(HWND hView, int x, int y, RECT rect) = 0;
    virtual void OnRButtonUp(HWND hView, int x, int y, RECT rect) = 0;
    virtual void OnOtherButton(HWND, int, int, RECT) {}

protected:
    ~CTestBase() = default;
};
using Answer = BOOL;
constexpr Answer kYes = 0x101;
constexpr Answer kNo = 0x100;
#else
using CTestBase = CKoPlgObject;
using Answer = bool;
constexpr Answer kYes = true;
constexpr Answer kNo = false;
#endif

class CTestObject final : public CTestBase {
public:
    CTestObject() : m_nSerial(++g_nObjects) { Log("create %d", m_nSerial); }

    ~CTestObject()
    {
        DestroyOwnWindow();
        Log("delete %d", m_nSerial);
    }

    Answer HasOwnWindow() override { return kOwnWindow ? kYes : kNo; }
    HWND GetWindowHandle() override { return m_hWnd; }

    void Draw(HDC hDC, HWND hParent, RECT rect, BOOL bVisible, BOOL bEnabled) override
    {
        Log("draw %d %ld %ld %ld %ld %d %d", m_nSerial, rect.left, rect.top, rect.right, rect.bottom, bVisible,
            bEnabled);
        g_hLastParent = hParent;
        if (kOwnWindow && m_hWnd == nullptr && hParent != nullptr) {
            // Made at a place of its own: the player moves it onto the object's rectangle.
            m_hWnd = ::CreateWindowExA(0, "STATIC", "own", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, hParent, nullptr,
                                       nullptr, nullptr);
            g_hOwnWindow = m_hWnd;
        }
        if (!bVisible || hDC == nullptr)
            return;
        HBRUSH hBrush = ::CreateSolidBrush(bEnabled ? kFillColour : kDisabledColour);
        ::FillRect(hDC, &rect, hBrush);
        ::DeleteObject(hBrush);
    }

    void ReleaseWindow() override
    {
        Log("release %d", m_nSerial);
        DestroyOwnWindow();
    }

    int GetProperties(char* pszBuffer, int* pnSize) override
    {
        std::string text = m_properties;
        if (kLargeProperties && text.size() < 999)
            text.append(999 - text.size(), '.');  // 1000 bytes with the end
        Log("getproperties %d %d", m_nSerial, *pnSize);
        if (static_cast<int>(text.size()) + 1 > *pnSize) {
            *pnSize = static_cast<int>(text.size());
            return -1;
        }
        std::memcpy(pszBuffer, text.c_str(), text.size() + 1);
        return static_cast<int>(text.size());
    }

    void SetProperties(char* pszProperties) override
    {
        m_properties = pszProperties;
        Log("properties %d %s", m_nSerial, pszProperties);
    }

    Answer GetEvent(int nIndex, KoPlgEventRecord* pRecord) override
    {
        if (kUnterminatedEvents && nIndex == 0) {
            std::memset(pRecord, 'A', sizeof *pRecord);
            return kYes;
        }
        const char* pszName = nIndex == 0 ? "On Poke" : nIndex == 1 ? "On Plain" : nullptr;
        if (pszName == nullptr)
            return kNo;
        std::strcpy(pRecord->szEventName, pszName);
        std::strcpy(pRecord->szArguments, nIndex == 0 ? "e_Count (number), e_Text (string)" : "");
        return kYes;
    }

    int GetEventCount() override
    {
        Log("events %d", m_nSerial);
        return 3;  // the last one is reported missing
    }

    void SetLuaState(lua_State* L) override
    {
        m_L = L;
        Log("lua %d", m_nSerial);
        luaL_register(L, kOwnWindow ? "TestWindow" : "TestObject", kFunctions);
        lua_pushstring(L, "left on the stack");
    }

#ifdef TEST_PLUGIN_INT_SLOTS
    Answer WantsCursor(int nValue) override
    {
        Log("cursor %d %d", m_nSerial, nValue);
        return kYes;
    }
    Answer WantsSounds(int nValue) override
    {
        Log("sounds %d %d", m_nSerial, nValue);
        return kYes;
    }
#else
    Answer WantsCursor() override { return kYes; }
    Answer WantsSounds() override { return kYes; }
#endif
    Answer WantsTooltip() override { return kYes; }
    Answer ExposesWindow() override { return kOwnWindow ? kYes : kNo; }

    void OnMouseEnter(HWND, int x, int y, RECT) override { Log("enter %d %d %d", m_nSerial, x, y); }
    void OnMouseLeave(HWND, int x, int y, RECT) override { Log("leave %d %d %d", m_nSerial, x, y); }

    void OnLButtonUp(HWND, int x, int y, RECT) override
    {
        Log("lup %d %d %d", m_nSerial, x, y);
        char szArguments[200];
        // A line break and surplus semicolons, as a careless plug-in might write them.
        std::snprintf(szArguments, sizeof szArguments, "local e_Count = %d;\nlocal e_Text = \"a;b\";;", ++m_nPokes);
        FireEvent("On Poke", szArguments);
    }

    void OnRButtonDown(HWND, int x, int y, RECT) override { Log("rdown %d %d %d", m_nSerial, x, y); }

    void OnRButtonUp(HWND, int x, int y, RECT) override
    {
        Log("rup %d %d %d", m_nSerial, x, y);
        FireEvent("On Plain", nullptr);
    }

private:
#ifdef TEST_PLUGIN_OWN_WINDOW
    static constexpr bool kOwnWindow = true;
#else
    static constexpr bool kOwnWindow = false;
#endif
#ifdef TEST_PLUGIN_LARGE_PROPERTIES
    static constexpr bool kLargeProperties = true;
#else
    static constexpr bool kLargeProperties = false;
#endif
#ifdef TEST_PLUGIN_UNTERMINATED_EVENTS
    static constexpr bool kUnterminatedEvents = true;
#else
    static constexpr bool kUnterminatedEvents = false;
#endif

    // Page.FireEvent(<own address>, event[, arguments]).
    void FireEvent(const char* pszEvent, const char* pszArguments)
    {
        if (m_L == nullptr)
            return;
        const int nTop = lua_gettop(m_L);
        lua_getglobal(m_L, "Page");
        if (!lua_istable(m_L, -1)) {
            lua_settop(m_L, nTop);
            return;
        }
        lua_getfield(m_L, -1, "FireEvent");
        lua_pushnumber(m_L, static_cast<lua_Number>(reinterpret_cast<std::uintptr_t>(this)));
        lua_pushstring(m_L, pszEvent);
        if (pszArguments != nullptr)
            lua_pushstring(m_L, pszArguments);
        if (lua_pcall(m_L, pszArguments != nullptr ? 3 : 2, 0, 0) != 0)
            Log("fire error %d %s", m_nSerial, lua_tostring(m_L, -1));
        lua_settop(m_L, nTop);
    }

    void DestroyOwnWindow()
    {
        if (m_hWnd == nullptr)
            return;
        if (g_hOwnWindow == m_hWnd)
            g_hOwnWindow = nullptr;
        ::DestroyWindow(m_hWnd);
        m_hWnd = nullptr;
    }

    int m_nSerial;
    std::string m_properties;
    lua_State* m_L = nullptr;
    HWND m_hWnd = nullptr;
    int m_nPokes = 0;
};

}  // namespace

// The variant's object has the same table at the same place; the player sees it as a CKoPlgObject.
KOPLG_EXPORT CKoPlgObject* koPlg_Object_CreateObject()
{
    return reinterpret_cast<CKoPlgObject*>(static_cast<CTestBase*>(new CTestObject));
}

KOPLG_EXPORT void koPlg_Object_DeleteObject(CKoPlgObject* pObject)
{
    delete static_cast<CTestObject*>(reinterpret_cast<CTestBase*>(pObject));
}

#ifndef TEST_PLUGIN_NO_TRANSLATE
KOPLG_EXPORT bool koPlg_Object_TranslateMessage(MSG*)
{
    ++g_nTranslated;
    return true;
}
#endif

// How many messages the translate export has seen (for the tests that load the DLL themselves).
extern "C" __declspec(dllexport) long TestObject_TranslateCount()
{
    return g_nTranslated;
}

#ifndef TEST_PLUGIN_NO_VERSION
KOPLG_EXPORT int koPlg_GetSDKVersion()
{
    return TEST_PLUGIN_SDK_VERSION;
}
#endif
