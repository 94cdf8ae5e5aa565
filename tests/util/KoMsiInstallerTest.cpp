// The installer's functions without an installer library and over a library that lacks them:
// every operation reports which of the two it met and calls nothing.
#include "util/KoMsiInstaller_win.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Every operation of the installer, named.
std::vector<std::pair<std::string, std::function<int(const CKoMsiInstaller&)>>> AllOperations()
{
    // Static, so the capture-free lambdas below can name it; a non-static local would have to be
    // captured. Each test expects only the status of a missing library or a missing entry, so the
    // argument values have no bearing on the expected result.
    static const char kCode[] = "{00000000-0000-0000-0000-000000000000}";
    // One row per operation, 34 in all, each holding a name and a callable over a const installer.
    // Both tests drive every operation through the same loop and name the failing one in the
    // message. An operation left out of this list is checked by neither test.
    return {
        {"InstallProduct", [](const CKoMsiInstaller& i) { return i.InstallProduct("a.msi", ""); }},
        {"ReinstallProduct", [](const CKoMsiInstaller& i) { return i.ReinstallProduct(kCode, 0); }},
        {"ConfigureProduct", [](const CKoMsiInstaller& i) { return i.ConfigureProduct(kCode, 0, 0); }},
        {"ConfigureProductEx", [](const CKoMsiInstaller& i) { return i.ConfigureProductEx(kCode, 0, 0, ""); }},
        {"ConfigureFeature", [](const CKoMsiInstaller& i) { return i.ConfigureFeature(kCode, "f", 0); }},
        {"ReinstallFeature", [](const CKoMsiInstaller& i) { return i.ReinstallFeature(kCode, "f", 0); }},
        {"InstallMissingComponent", [](const CKoMsiInstaller& i) { return i.InstallMissingComponent(kCode, kCode, 0); }},
        {"InstallMissingFile", [](const CKoMsiInstaller& i) { return i.InstallMissingFile(kCode, "f"); }},
        {"ApplyPatch", [](const CKoMsiInstaller& i) { return i.ApplyPatch("p.msp", "a.msi", 0, ""); }},
        {"VerifyPackage", [](const CKoMsiInstaller& i) { return i.VerifyPackage("a.msi"); }},
        {"EnableLog", [](const CKoMsiInstaller& i) { return i.EnableLog(0, nullptr, 0); }},
        {"SetInternalUI", [](const CKoMsiInstaller& i) { HWND h = nullptr; int n = 0; return i.SetInternalUI(2, h, n); }},
        {"QueryProductState", [](const CKoMsiInstaller& i) { int n = 0; return i.QueryProductState(kCode, n); }},
        {"QueryFeatureState", [](const CKoMsiInstaller& i) { int n = 0; return i.QueryFeatureState(kCode, "f", n); }},
        {"GetComponentPath", [](const CKoMsiInstaller& i) { MsiComponentPath p; return i.GetComponentPath(kCode, kCode, p); }},
        {"LocateComponent", [](const CKoMsiInstaller& i) { MsiComponentPath p; return i.LocateComponent(kCode, p); }},
        {"GetUserInfo", [](const CKoMsiInstaller& i) { MsiUserInfo u; return i.GetUserInfo(kCode, u); }},
        {"GetFeatureInfo", [](const CKoMsiInstaller& i) { CString a, b; return i.GetFeatureInfo(1, "f", 0, a, b); }},
        {"GetProductInfo", [](const CKoMsiInstaller& i) { CString s; return i.GetProductInfo(kCode, "p", s); }},
        {"GetPatchInfo", [](const CKoMsiInstaller& i) { CString s; return i.GetPatchInfo(kCode, "p", s); }},
        {"GetFileVersion", [](const CKoMsiInstaller& i) { CString a, b; return i.GetFileVersion("f", a, b); }},
        {"GetProductCode", [](const CKoMsiInstaller& i) { CString s; return i.GetProductCode(kCode, s); }},
        {"GetShortcutTarget", [](const CKoMsiInstaller& i) { MsiShortcutTarget t; return i.GetShortcutTarget("s", t); }},
        {"GetFeatureUsage", [](const CKoMsiInstaller& i) { MsiFeatureUsage u; return i.GetFeatureUsage(kCode, "f", u); }},
        {"GetProductProperty", [](const CKoMsiInstaller& i) { CString s; return i.GetProductProperty(1, "p", s); }},
        {"OpenProduct", [](const CKoMsiInstaller& i) { uint32_t h = 0; return i.OpenProduct(kCode, h); }},
        {"OpenPackage", [](const CKoMsiInstaller& i) { uint32_t h = 0; return i.OpenPackage("a.msi", h); }},
        {"CloseHandle", [](const CKoMsiInstaller& i) { return i.CloseHandle(1); }},
        {"EnumProducts", [](const CKoMsiInstaller& i) { std::vector<CString> v; return i.EnumProducts(v); }},
        {"EnumRelatedProducts", [](const CKoMsiInstaller& i) { std::vector<CString> v; return i.EnumRelatedProducts(kCode, v); }},
        {"EnumComponents", [](const CKoMsiInstaller& i) { std::vector<CString> v; return i.EnumComponents(v); }},
        {"EnumClients", [](const CKoMsiInstaller& i) { std::vector<CString> v; return i.EnumClients(kCode, v); }},
        {"EnumFeatures", [](const CKoMsiInstaller& i) { std::vector<MsiTextPair> v; return i.EnumFeatures(kCode, v); }},
        {"EnumPatches", [](const CKoMsiInstaller& i) { std::vector<MsiTextPair> v; return i.EnumPatches(kCode, v); }},
    };
}

TEST(KoMsiInstaller, WithoutTheLibraryEveryOperationReportsIt)
{
    // With a null module handle, every operation must return kStatusMsiNoModule.
    const CKoMsiInstaller installer(nullptr);
    for (const auto& [name, operation] : AllOperations())
        EXPECT_EQ(operation(installer), kStatusMsiNoModule) << name;
}

TEST(KoMsiInstaller, ALibraryWithoutTheFunctionsReportsEachMissing)
{
    // kernel32 is loaded in every Windows process, so this gives a real module handle. The test
    // expects none of the installer's entry points to be found in it, so each operation returns
    // kStatusMsiNoEntry rather than kStatusMsiNoModule.
    const CKoMsiInstaller installer(::GetModuleHandleA("kernel32.dll"));
    for (const auto& [name, operation] : AllOperations())
        EXPECT_EQ(operation(installer), kStatusMsiNoEntry) << name;
}

}  // namespace
