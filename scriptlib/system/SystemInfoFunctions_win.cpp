// The System library's information functions: the current date and time as text, the system's
// language, display, version, product and memory, the keyboard and the mouse.
#include <windows.h>

#include <ctime>

#include <lua.hpp>

#include "core/RuntimeDoc.h"
#include "core/RuntimeView.h"
#include "core/LibraryCall.h"
#include "platform/classlib/winapp.h"
#include "platform/classlib/wnd.h"
#include "scriptlib/system/SystemLibrary.h"
#include "scriptlib/system/SystemStatusCodes.h"
#include "util/KoOSProductName.h"
#include "util/MemoryStatus.h"
#include "util/SystemDateText.h"

namespace {

// Looks the export up in the kernel32 module already mapped into the process and returns null when
// either the module or the export is missing, so callers can test for functions that only some
// systems provide. The cast goes through void* because a FARPROC cannot be cast straight to an
// unrelated function pointer type.
template <class FN>
FN FindKernelFunction(const char* pszName)
{
    HMODULE hKernel = ::GetModuleHandleA("kernel32.dll");
    return hKernel != nullptr ? reinterpret_cast<FN>(reinterpret_cast<void*>(::GetProcAddress(hKernel, pszName)))
                              : nullptr;
}

bool QueryExtendedVersion(OSVERSIONINFOEXA& info)
{
    // The struct is zeroed and sized as the extended form, so GetVersionExA also fills the service
    // pack, suite and product type fields; when the call fails, false is returned and info stays
    // zeroed.
    info = {};
    info.dwOSVersionInfoSize = sizeof info;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    return ::GetVersionExA(reinterpret_cast<OSVERSIONINFOA*>(&info)) != FALSE;
#pragma GCC diagnostic pop
}

// Formats through int, so the text is signed decimal, as used for the version fields of
// GetOSVersionInfo.
CString NumberText(unsigned long nValue)
{
    CString strText;
    strText.Format("%d", static_cast<int>(nValue));
    return strText;
}

// GetDate and GetTime: the text of the current local time in the format, or "" and the status.
template <class FORMAT>
int PushTimeText(lua_State* L, int nFormat, FORMAT format, int nUnknownStatus)
{
    CString strText;
    // The formatter reports whether nFormat is one it knows, and strText is pushed either way, so
    // the script always gets a string beside the status.
    const bool bKnown = format(nFormat, LocalCalendarTime(std::time(nullptr)), strText);
    lua_pushstring(L, strText);
    return bKnown ? kStatusSuccess : nUnknownStatus;
}

int GetDate(lua_State* L, CScriptArgs args)
{
    // Argument 1 is the format number handed to FormatDateText; GetTime does the same with
    // FormatTimeText.
    return PushTimeText(L, args.Integer(1), FormatDateText, SystemStatus::kUnknownDateFormat);
}

int GetTime(lua_State* L, CScriptArgs args)
{
    return PushTimeText(L, args.Integer(1), FormatTimeText, SystemStatus::kUnknownTimeFormat);
}

int GetDefaultLangID(lua_State* L, CScriptArgs)
{
    const LANGID nLanguage = ::GetSystemDefaultLangID();
    // A zero LANGID returns the status with no table pushed.
    if (nLanguage == 0)
        return SystemStatus::kNoDefaultLanguage;
    lua_createtable(L, 0, 2);
    // Primary is the low 10 bits and Secondary the upper 6, so 0x0409 gives Primary 9 and
    // Secondary 1.
    SetNumberField(L, "Primary", nLanguage & 0x3FF);
    SetNumberField(L, "Secondary", nLanguage >> 10);
    return kStatusSuccess;
}

// The page view's window, null (the screen) when there is none.
HWND PageViewWindow(lua_State* L)
{
    CRuntimeDoc* pDoc = GetRuntimeDoc(L);
    CRuntimeView* pView = pDoc != nullptr ? pDoc->GetPageView() : nullptr;
    return pView != nullptr && pView->IsWindow() ? pView->GetSafeHwnd() : nullptr;
}

int GetDisplayInfo(lua_State* L, CScriptArgs)
{
    const int nWidth = ::GetSystemMetrics(SM_CXSCREEN);
    const int nHeight = ::GetSystemMetrics(SM_CYSCREEN);
    // A null window makes GetDC return the screen's DC, so the depth is still read when there is
    // no page view.
    HWND hWnd = PageViewWindow(L);
    HDC hDC = ::GetDC(hWnd);
    int nDepth = 0;
    if (hDC != nullptr) {
        // ColorDepth stays 0 when no DC could be had.
        nDepth = ::GetDeviceCaps(hDC, BITSPIXEL);
        ::ReleaseDC(hWnd, hDC);
    }
    // Fails only when the width, the height and the DC all came back empty; any one of them is
    // enough to return a table.
    if (nWidth == 0 && nHeight == 0 && hDC == nullptr)
        return SystemStatus::kNoDisplayInfo;
    lua_createtable(L, 0, 3);
    SetNumberField(L, "Width", nWidth);
    SetNumberField(L, "Height", nHeight);
    SetNumberField(L, "ColorDepth", nDepth);
    return kStatusSuccess;
}

int GetOSName(lua_State* L, CScriptArgs)
{
    OSVERSIONINFOEXA info;
    if (!QueryExtendedVersion(info))
        return SystemStatus::kOSVersionFailed;
    // The product name is derived only from the platform, the major and minor numbers and the
    // product type of the extended query.
    lua_pushstring(L, OSProductName(static_cast<int>(info.dwPlatformId), static_cast<int>(info.dwMajorVersion),
                                    static_cast<int>(info.dwMinorVersion), info.wProductType));
    return kStatusSuccess;
}

int GetOSVersionInfo(lua_State* L, CScriptArgs)
{
    OSVERSIONINFOA basic = {};
    basic.dwOSVersionInfoSize = sizeof basic;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    // The basic query must succeed; the extended one below is optional and only gates the service
    // pack, product type, suite and metric fields.
    const bool bBasic = ::GetVersionExA(&basic) != FALSE;
#pragma GCC diagnostic pop
    if (!bBasic)
        return SystemStatus::kOSVersionFailed;
    OSVERSIONINFOEXA extended;
    const bool bExtended = QueryExtendedVersion(extended);
    // On platform VER_PLATFORM_WIN32_WINDOWS only the low word of the build is kept, so 0x040A08CE
    // becomes 0x08CE (2254).
    const DWORD dwBuild = basic.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS ? (basic.dwBuildNumber & 0xFFFF)
                                                                           : basic.dwBuildNumber;
    // Room for 24 fields: five version strings, three numbers, twelve suites and four metrics.
    lua_createtable(L, 0, 24);
    SetStringField(L, "MajorVersion", NumberText(basic.dwMajorVersion));
    SetStringField(L, "MinorVersion", NumberText(basic.dwMinorVersion));
    SetStringField(L, "BuildNumber", NumberText(dwBuild));
    SetStringField(L, "PlatformId", NumberText(basic.dwPlatformId));
    SetStringField(L, "CSDVersion", basic.szCSDVersion);
    // These three numbers are -1 when the extended query failed.
    SetNumberField(L, "ServicePackMajor", bExtended ? extended.wServicePackMajor : -1);
    SetNumberField(L, "ServicePackMinor", bExtended ? extended.wServicePackMinor : -1);
    SetNumberField(L, "ProductType", bExtended ? extended.wProductType : -1);
    static const struct {
        const char* pszKey;
        unsigned nBit;
    } kSuites[] = {
        {"BackOffice", 0x0004}, {"Blade", 0x0400},        {"ComputeServer", 0x4000},
        {"DataCenter", 0x0080}, {"Enterprise", 0x0002},   {"EmbeddedNT", 0x0040},
        {"Personal", 0x0200},   {"SingleUserTerminalService", 0x0100},
        {"SmallBusiness", 0x0001}, {"SmallBusinessRestricted", 0x0020},
        {"Terminal", 0x0010},   {"Communications", 0x0008},
    };
    for (const auto& suite : kSuites)
        SetBooleanField(L, suite.pszKey, bExtended && (extended.wSuiteMask & suite.nBit) != 0);
    static const struct {
        const char* pszKey;
        int nMetric;
    } kMetrics[] = {{"Server2003R2", 89}, {"XPMediaCenterEdition", 87}, {"StarterEdition", 88},
                    {"TabletPCEdition", 86}};
    for (const auto& metric : kMetrics)
        SetBooleanField(L, metric.pszKey, bExtended && ::GetSystemMetrics(metric.nMetric) != 0);
    return kStatusSuccess;
}

int GetOSProductInfo(lua_State* L, CScriptArgs)
{
    using GetProductInfoFn = BOOL(WINAPI*)(DWORD, DWORD, DWORD, DWORD, PDWORD);
    // Stays -1 when the version query fails, the export is absent or the call fails; the status is
    // success in every case.
    double dProduct = -1;
    OSVERSIONINFOEXA info;
    const auto pfnProductInfo = FindKernelFunction<GetProductInfoFn>("GetProductInfo");
    DWORD dwProduct = 0;
    // The version query runs first, so its major, minor and service pack numbers are what
    // GetProductInfo is asked about.
    if (QueryExtendedVersion(info) && pfnProductInfo != nullptr &&
        pfnProductInfo(info.dwMajorVersion, info.dwMinorVersion, info.wServicePackMajor, info.wServicePackMinor,
                       &dwProduct))
        dProduct = dwProduct;
    lua_pushnumber(L, dProduct);
    return kStatusSuccess;
}

int GetMemoryInfo(lua_State* L, CScriptArgs)
{
    // Every size field is truncated to whole megabytes by WholeMegabytes; MemoryLoad is passed
    // through as the status gives it.
    const MemoryStatus status = QueryMemoryStatus();
    lua_createtable(L, 0, 7);
    SetNumberField(L, "TotalRAM", WholeMegabytes(status.nTotalPhys));
    SetNumberField(L, "TotalPageFile", WholeMegabytes(status.nTotalPageFile));
    SetNumberField(L, "TotalVirtual", WholeMegabytes(status.nTotalVirtual));
    SetNumberField(L, "AvailableRAM", WholeMegabytes(status.nAvailPhys));
    SetNumberField(L, "AvailablePageFile", WholeMegabytes(status.nAvailPageFile));
    SetNumberField(L, "AvailableVirtual", WholeMegabytes(status.nAvailVirtual));
    SetNumberField(L, "MemoryLoad", status.nLoad);
    return kStatusSuccess;
}

int IsKeyDown(lua_State* L, CScriptArgs args)
{
    const int nKey = args.Integer(1);
    // Argument 1 is a virtual-key code; the high bit of GetKeyState's result is set while the key
    // is down.
    lua_pushboolean(L, (::GetKeyState(nKey) & 0x8000) != 0 ? 1 : 0);
    return kStatusSuccess;
}

int GetMousePosition(lua_State* L, CScriptArgs args)
{
    // Argument 1 defaults to true, so positions are window-relative unless false is passed.
    const bool bRelative = args.BooleanIfGiven(1, true);
    // Argument 2, when given, is a window handle passed as an address.
    const std::uintptr_t nHandle = args.IsPresent(2) ? GetAddressArg(L, 2) : 0;
    POINT point = {};
    ::GetCursorPos(&point);
    if (bRelative) {
        HWND hWnd = nullptr;
        // An explicit handle wins over the main window; with neither, or with a handle that is no
        // longer a window, the screen coordinates are returned.
        if (nHandle != 0) {
            hWnd = reinterpret_cast<HWND>(nHandle);
        } else if (CWnd* pMainWnd = AfxGetMainWnd(); pMainWnd != nullptr) {
            hWnd = pMainWnd->GetSafeHwnd();
        }
        if (hWnd != nullptr && ::IsWindow(hWnd))
            ::ScreenToClient(hWnd, &point);
    }
    lua_createtable(L, 0, 2);
    SetNumberField(L, "X", point.x);
    SetNumberField(L, "Y", point.y);
    return kStatusSuccess;
}

int Is64BitOS(lua_State* L, CScriptArgs)
{
#ifdef _WIN64
    // A 64-bit process runs on a 64-bit system only.
    const BOOL b64Bit = TRUE;
#else
    // A 32-bit process on a 64-bit system runs under the 32-bit emulation.
    using IsWow64ProcessFn = BOOL(WINAPI*)(HANDLE, PBOOL);
    BOOL b64Bit = FALSE;
    const auto pfnIsWow64 = FindKernelFunction<IsWow64ProcessFn>("IsWow64Process");
    // A missing export or a failed call both count as not 64-bit.
    if (pfnIsWow64 == nullptr || !pfnIsWow64(::GetCurrentProcess(), &b64Bit))
        b64Bit = FALSE;
#endif
    lua_pushboolean(L, b64Bit);
    return kStatusSuccess;
}

}  // namespace

// Script names mapped to their wrappers, ended by the null pair that luaL_register needs.
const luaL_Reg g_SystemInfoFunctions[] = {
    {"GetDate", LibraryFunction<GetDate, 1, PushEmptyText>},
    {"GetTime", LibraryFunction<GetTime, 1, PushEmptyText>},
    {"GetDefaultLangID", LibraryFunction<GetDefaultLangID, 0, PushNil>},
    {"GetDisplayInfo", LibraryFunction<GetDisplayInfo, 0, PushNil>},
    {"GetOSName", LibraryFunction<GetOSName, 0, PushEmptyText>},
    {"GetOSVersionInfo", LibraryFunction<GetOSVersionInfo, 0, PushNil>},
    {"GetOSProductInfo", LibraryFunction<GetOSProductInfo, 0, PushMinusOne>},
    {"GetMemoryInfo", LibraryFunction<GetMemoryInfo, 0, PushNil>},
    {"IsKeyDown", LibraryFunction<IsKeyDown, 1, PushFalse>},
    {"GetMousePosition", LibraryFunction<GetMousePosition, 0, PushNil>},
    {"Is64BitOS", LibraryFunction<Is64BitOS, 0, PushFalse>},
    {nullptr, nullptr},
};
