#include "objects/ButtonSkins_win.h"

#include <windows.h>

#include <string>
#include <unordered_map>

namespace {

// What tells one version of a file from another.
struct FileStamp {
    ULONGLONG nBytes = 0;
    ULONGLONG nLastWrite = 0;
    bool operator==(const FileStamp& other) const { return nBytes == other.nBytes && nLastWrite == other.nLastWrite; }
};

bool ReadStamp(const CString& strPath, FileStamp& stamp)
{
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!::GetFileAttributesExA(strPath, GetFileExInfoStandard, &data))
        return false;
    stamp.nBytes = (ULONGLONG{data.nFileSizeHigh} << 32) | data.nFileSizeLow;
    stamp.nLastWrite = (ULONGLONG{data.ftLastWriteTime.dwHighDateTime} << 32) | data.ftLastWriteTime.dwLowDateTime;
    return true;
}

struct SharedSkin {
    FileStamp stamp;
    std::weak_ptr<const CKoButton> pSkin;
};

// The skins by path, as given. Skins live in their users; a path's entry outlives its skin only as
// a name and a stamp.
std::unordered_map<std::string, SharedSkin>& Skins()
{
    static std::unordered_map<std::string, SharedSkin> skins;
    return skins;
}

}  // namespace

std::shared_ptr<const CKoButton> LoadSharedButtonSkin(const CString& strPath)
{
    FileStamp stamp;
    const bool bStamped = ReadStamp(strPath, stamp);
    const std::string key(strPath.GetString(), static_cast<size_t>(strPath.GetLength()));
    if (bStamped) {
        auto found = Skins().find(key);
        if (found != Skins().end() && found->second.stamp == stamp) {
            if (std::shared_ptr<const CKoButton> pShared = found->second.pSkin.lock())
                return pShared;
        }
    }
    auto pSkin = std::make_shared<CKoButton>();
    if (!pSkin->LoadFromFile(strPath))
        return nullptr;
    if (bStamped)
        Skins()[key] = SharedSkin{stamp, pSkin};
    return pSkin;
}
