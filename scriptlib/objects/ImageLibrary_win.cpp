// The Image script library: the common functions, the picture file, the opacity, the property
// table of the image objects, and the size and depth of any picture file.
#include "scriptlib/objects/ImageLibrary.h"

#include <windows.h>

#include <lua.hpp>

#include "core/ScriptBinding.h"
#include "objects/ImageObject.h"
#include "scriptlib/objects/ObjectLibraryFrame.h"
#include "util/ISImageEx.h"

namespace {

constexpr unsigned kImageKeys = kKeysVisible | kKeysTooltip | kKeysCursor;

bool IsExistingFile(const CString& strPath)
{
    const DWORD dwAttributes = ::GetFileAttributesA(strPath);
    return dwAttributes != INVALID_FILE_ATTRIBUTES && (dwAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

int ClampOpacity(int nOpacity) { return nOpacity < 0 ? 0 : (nOpacity > 100 ? 100 : nOpacity); }

using Common = CommonFunctions<kKindImage, true>;

int GetFilename(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    CKivoraImageObject* pImage = FindObjectOf<CKivoraImageObject>(L, GetStringArg(L, 1), kKindImage);
    if (pImage == nullptr) {
        lua_pushstring(L, "");
    } else {
        const CString strPath = ResolveRelativePath(pImage->m_strImageFile);
        lua_pushstring(L, strPath);
    }
    CallAppSetLastError(L, pImage != nullptr ? kStatusSuccess : kStatusObjectNotFound);
    return 1;
}

int Load(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 2);
    const char* pszName = GetStringArg(L, 1);
    const char* pszFile = GetStringArg(L, 2);
    int nStatus = kStatusSuccess;
    {
        const CString strPath = ResolveRelativePath(pszFile);
        CKivoraImageObject* pImage = FindObjectOf<CKivoraImageObject>(L, pszName, kKindImage);
        if (pImage == nullptr) {
            nStatus = kStatusObjectNotFound;
        } else if (!IsExistingFile(strPath)) {
            nStatus = kStatusImageFileMissing;
        } else {
            pImage->m_strImageFile = strPath;
            pImage->LoadImage();
            RedrawObjectRect(*pImage, pImage->m_rect);
            nStatus = pImage->m_nImageLoaded != 0 ? kStatusSuccess : kStatusImageLoadFailed;
        }
    }
    CallAppSetLastError(L, nStatus);
    return 0;
}

int GetFileInfo(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    const char* pszFile = GetStringArg(L, 1);
    bool bFound = false;
    int nWidth = 0;
    int nHeight = 0;
    int nBitDepth = 0;
    {
        const CString strPath = ResolveRelativePath(pszFile);
        if (IsExistingFile(strPath)) {
            bFound = true;
            int nType = DetectImageFileType(strPath);
            if (nType == ISIMG_UNDETERMINED)
                nType = GetImageTypeFromExtension(strPath);
            CISImageEx image;
            if (image.LoadFile(strPath, nType, true, 0) == 0) {
                nWidth = image.GetWidth();
                nHeight = image.GetHeight();
                nBitDepth = image.GetBitDepth();
            }
        }
    }
    if (!bFound) {
        CallAppSetLastError(L, kStatusImageFileMissing);
        lua_pushnil(L);
        return 1;
    }
    lua_newtable(L);
    SetTableNumber(L, "Width", nWidth);
    SetTableNumber(L, "Height", nHeight);
    SetTableNumber(L, "BitDepth", nBitDepth);
    CallAppSetLastError(L, kStatusSuccess);
    return 1;
}

int GetOpacity(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    CKivoraImageObject* pImage = FindObjectOf<CKivoraImageObject>(L, GetStringArg(L, 1), kKindImage);
    lua_pushnumber(L, pImage != nullptr ? pImage->m_nOpacity : -1);
    CallAppSetLastError(L, pImage != nullptr ? kStatusSuccess : kStatusObjectNotFound);
    return 1;
}

int SetOpacity(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    const char* pszName = GetStringArg(L, 1);
    const int nOpacity = ClampOpacity(lua_gettop(L) >= 2 ? TruncateToInt(GetNumberArg(L, 2)) : 100);
    CKivoraImageObject* pImage = FindObjectOf<CKivoraImageObject>(L, pszName, kKindImage);
    if (pImage == nullptr) {
        CallAppSetLastError(L, kStatusObjectNotFound);
        lua_pushnumber(L, -1);
        return 1;
    }
    pImage->m_nOpacity = nOpacity;
    pImage->ApplyOpacity();
    if (pImage->m_nVisible != 0)
        RedrawObjectRect(*pImage, pImage->m_rect);
    CallAppSetLastError(L, kStatusSuccess);
    lua_pushnumber(L, nOpacity);
    return 1;
}

int GetProperties(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 1);
    CKivoraImageObject* pImage = FindObjectOf<CKivoraImageObject>(L, GetStringArg(L, 1), kKindImage);
    if (pImage == nullptr) {
        CallAppSetLastError(L, kStatusObjectNotFound);
        lua_pushnil(L);
        return 1;
    }
    lua_newtable(L);
    SetTableString(L, "ImageFile", ResolveRelativePath(pImage->m_strImageFile));
    SetTableBoolean(L, "UseTransColor", pImage->m_nUseTransColor != 0);
    SetTableNumber(L, "TransparentColor", pImage->m_crTransparentColor);
    SetTableNumber(L, "Tolerance", pImage->m_nTolerance);
    SetTableNumber(L, "Opacity", pImage->m_nOpacity);
    SetTableNumber(L, "HitTest", pImage->m_nHitTest);
    PushCommonProperties(L, pImage, kImageKeys);
    PushSoundProperties(L, pImage->m_nHighlightSound, pImage->m_strHighlightSoundFile, pImage->m_nClickSound,
                        pImage->m_strClickSoundFile);
    CallAppSetLastError(L, kStatusSuccess);
    return 1;
}

// The image's own keys; false for a key it does not have. Marks whether the picture must be
// loaded again or only the opacity applied.
bool ApplyImageKey(lua_State* L, CKivoraImageObject* pImage, const CString& strKey, int nValue, bool& bReload,
                   bool& bOpacity)
{
    CString strText;
    int nNumber = 0;
    bool bFlag = false;
    if (strKey == "ImageFile") {
        if (ReadTextValue(L, nValue, strText)) {
            pImage->m_strImageFile = strText;
            bReload = true;
        }
    } else if (strKey == "UseTransColor") {
        if (ReadBooleanValue(L, nValue, bFlag)) {
            pImage->m_nUseTransColor = bFlag ? 1 : 0;
            bReload = true;
        }
    } else if (strKey == "TransparentColor") {
        if (ReadColourValue(L, nValue, pImage->m_crTransparentColor))
            bReload = true;
    } else if (strKey == "Tolerance") {
        if (ReadNumberValue(L, nValue, nNumber)) {
            pImage->m_nTolerance = nNumber < 0 ? 0 : nNumber;
            bReload = true;
        }
    } else if (strKey == "Opacity") {
        if (ReadNumberValue(L, nValue, nNumber)) {
            pImage->m_nOpacity = ClampOpacity(nNumber);
            bOpacity = true;
        }
    } else if (strKey == "HitTest") {
        if (ReadNumberValue(L, nValue, nNumber) && (nNumber == 0 || nNumber == 1))
            pImage->m_nHitTest = nNumber;
    } else {
        return false;
    }
    return true;
}

int SetProperties(lua_State* L)
{
    CallAppResetLastError(L);
    CheckArgCount(L, 2);
    const char* pszName = GetStringArg(L, 1);
    CheckTableArg(L, 2);
    CKivoraImageObject* pImage = FindObjectOf<CKivoraImageObject>(L, pszName, kKindImage);
    if (pImage == nullptr) {
        CallAppSetLastError(L, kStatusObjectNotFound);
        return 0;
    }
    const CRect rectBefore = pImage->m_rect;
    const bool bRedraw = IsObjectRedrawEnabled(*pImage);
    bool bReload = false;
    bool bOpacity = false;
    {
        CCommonPropertyWriter writer(pImage, kImageKeys, &pImage->m_nHighlightSound, &pImage->m_nClickSound);
        ForEachTableEntry(L, 2, [&](const char* pszKey, int nValue) {
            if (!writer.Apply(L, pszKey, nValue))
                ApplyImageKey(L, pImage, pszKey, nValue, bReload, bOpacity);
        });
        if (writer.IsRectChanged())
            pImage->RememberLayout();
        writer.ApplySoundFiles(pImage->m_strHighlightSoundFile, pImage->m_strClickSoundFile);
    }
    if (bReload)
        pImage->LoadImage();
    else if (bOpacity)
        pImage->ApplyOpacity();
    if (bRedraw) {
        if (rectBefore != pImage->m_rect)
            RedrawObjectRect(*pImage, rectBefore);
        RedrawObjectRect(*pImage, pImage->m_rect);
    }
    CallAppSetLastError(L, kStatusSuccess);
    return 0;
}

}  // namespace

const luaL_Reg g_ImageLibrary[] = {
    {"GetPos", Common::GetPos},
    {"SetPos", Common::SetPos},
    {"GetSize", Common::GetSize},
    {"SetSize", Common::SetSize},
    {"IsVisible", Common::IsVisible},
    {"SetVisible", Common::SetVisible},
    {"IsEnabled", Common::IsEnabled},
    {"SetEnabled", Common::SetEnabled},
    {"GetFilename", GetFilename},
    {"Load", Load},
    {"GetFileInfo", GetFileInfo},
    {"GetOpacity", GetOpacity},
    {"SetOpacity", SetOpacity},
    {"GetProperties", GetProperties},
    {"SetProperties", SetProperties},
    {nullptr, nullptr},
};
