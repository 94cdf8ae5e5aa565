// Shortcut files through the shell's link object.
#include <windows.h>
#include <objidl.h>
#include <propsys.h>
#include <shobjidl.h>
#include <wrl/client.h>

#include "util/FullPath.h"
#include "util/KoFolder.h"
#include "util/KoOSVersionInfo.h"
#include "util/KoShortcut.h"

namespace {

// The start-screen pin option of a link's property store.
const PROPERTYKEY kStartPinOptionKey = {
    {0x9F4C2855, 0x9F79, 0x4B39, {0xA8, 0xD0, 0xE1, 0xD4, 0x2D, 0xE1, 0xD5, 0xF3}}, 12};

// Writes the pin option into the link's property store; the link is saved whether or not the
// store takes it.
void WriteStartPinOption(const Microsoft::WRL::ComPtr<IShellLinkA>& link, int nOption)
{
    Microsoft::WRL::ComPtr<IPropertyStore> store;
    // A link whose object gives no property store leaves the option unwritten.
    if (FAILED(link.As(&store)))
        return;
    PROPVARIANT value;
    ::PropVariantInit(&value);
    // The option goes in as a 32-bit unsigned value, and Commit is called only after SetValue
    // succeeded.
    value.vt = VT_UI4;
    value.ulVal = static_cast<ULONG>(nOption);
    if (SUCCEEDED(store->SetValue(kStartPinOptionKey, value)))
        store->Commit();
}

}  // namespace

int CKoShortcut::CreateShortcut(const char* pszName, const char* pszFolder, const char* pszTarget,
                                const char* pszArguments, const char* pszWorkingFolder, const char* pszIconFile,
                                int nIconIndex, int nShowCommand, uint16_t wHotKey, const char* pszDescription,
                                int nStartPinOption)
{
    CString strFolder(pszFolder);
    // A folder whose drive form cannot be resolved is reported as a path that is too long.
    if (!ResolveDrivePath(strFolder))
        return kShortcutPathTooLong;
    KoLinkRecord record;
    record.strLinkPath = ShortcutFilePath(strFolder, pszName, ".lnk");
    // The length is checked before the folder is created and the old shortcut deleted, so a path
    // that is too long leaves the disk as it was.
    if (record.strLinkPath.GetLength() > kMaxShortcutPathLength)
        return kShortcutPathTooLong;
    if (!CreateFolderPath(strFolder))
        return kShortcutFolderNotCreated;
    // An existing .lnk, .pif or .url of the same name is removed first; the result of that
    // deletion is ignored.
    DeleteShortcut(strFolder, pszName);
    record.strTarget = pszTarget;
    record.strArguments = pszArguments;
    record.strIconFile = pszIconFile;
    record.nIconIndex = nIconIndex;
    record.nShowCommand = nShowCommand;
    record.strWorkingFolder = pszWorkingFolder;
    record.wHotKey = wHotKey;
    record.strDescription = pszDescription;
    // Options other than 1 and 2 become 0, which WriteShellLink skips.
    record.nStartPinOption = StartPinOptionOf(nStartPinOption);
    return WriteShellLink(record) ? kShortcutWritten : kShortcutLinkFailed;
}

int CKoShortcut::DeleteShortcut(const char* pszFolder, const char* pszName)
{
    CString strFolder(pszFolder);
    if (!ResolveDrivePath(strFolder))
        return 1;
    // The extensions are tried in this order, and only the first existing file is deleted, so a
    // .pif behind an existing .lnk stays.
    for (const char* pszExtension : {".lnk", ".pif", ".url"}) {
        const CString strPath = ShortcutFilePath(strFolder, pszName, pszExtension);
        if (CKoFolder().PathExists(strPath))
            return ::DeleteFileA(strPath) ? 0 : 1;
    }
    return 0;
}

bool CKoShortcut::WriteShellLink(const KoLinkRecord& record)
{
    Microsoft::WRL::ComPtr<IShellLinkA> link;
    if (FAILED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&link))))
        return false;
    // The setters' results are not checked. Only the object's creation, the file interface, the
    // path conversion and the save decide the result.
    link->SetPath(record.strTarget);
    link->SetArguments(record.strArguments);
    link->SetShowCmd(record.nShowCommand);
    link->SetIconLocation(record.strIconFile, record.nIconIndex);
    link->SetWorkingDirectory(record.strWorkingFolder);
    link->SetDescription(record.strDescription);
    // A zero hot key leaves the link without one.
    if (record.wHotKey != 0)
        link->SetHotkey(record.wHotKey);
    if (record.nStartPinOption != 0 && IsStartPinOptionSupported(CKoOSVersionInfo()))
        WriteStartPinOption(link, record.nStartPinOption);
    Microsoft::WRL::ComPtr<IPersistFile> file;
    if (FAILED(link.As(&file)))
        return false;
    WCHAR szPath[MAX_PATH] = {};
    // The -1 length converts through the terminating zero. A path that does not fit in MAX_PATH
    // wide characters makes the conversion fail, and the call returns false.
    if (::MultiByteToWideChar(CP_ACP, 0, record.strLinkPath, -1, szPath, MAX_PATH) == 0)
        return false;
    return SUCCEEDED(file->Save(szPath, TRUE));
}
