// Registers every test-control DLL beside this program for the current user (the test prefix's
// registry), or unregisters them with "/u". Exit code 0 when every DLL did its part.
#include <windows.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    // Only a first argument of exactly "/u" unregisters; any other argument, or none, registers.
    const bool bUnregister = argc > 1 && std::string(argv[1]) == "/u";
    char szPath[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, szPath, MAX_PATH);
    std::string folder(szPath);
    // The folder keeps its trailing backslash so that "*.dll" and each found name can be appended
    // directly; a path with no backslash gives npos + 1 = 0, an empty folder and a search in the
    // current directory.
    folder.erase(folder.find_last_of('\\') + 1);

    WIN32_FIND_DATAA data;
    HANDLE hFind = ::FindFirstFileA((folder + "*.dll").c_str(), &data);
    if (hFind == INVALID_HANDLE_VALUE) {
        std::fprintf(stderr, "no test-control DLL in %s\n", folder.c_str());
        return 1;
    }
    int nFailures = 0;
    do {
        const std::string dll = folder + data.cFileName;
        HMODULE hModule = ::LoadLibraryA(dll.c_str());
        using Entry = HRESULT(STDAPICALLTYPE*)();
        auto pfn = hModule != nullptr ? reinterpret_cast<Entry>(reinterpret_cast<void*>(::GetProcAddress(
                                            hModule, bUnregister ? "DllUnregisterServer" : "DllRegisterServer")))
                                      : nullptr;
        // A DLL that does not load or lacks the entry point counts as a failure with E_FAIL, and
        // the loop still goes on to the next one.
        const HRESULT hr = pfn != nullptr ? pfn() : E_FAIL;
        std::printf("%s %s: 0x%08lX\n", bUnregister ? "unregister" : "register", data.cFileName,
                    static_cast<unsigned long>(hr));
        if (FAILED(hr))
            ++nFailures;
        if (hModule != nullptr)
            ::FreeLibrary(hModule);
    } while (::FindNextFileA(hFind, &data));
    ::FindClose(hFind);
    return nFailures == 0 ? 0 : 1;
}
