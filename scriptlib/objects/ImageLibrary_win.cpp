// The Image script library: project scripts load pictures into the image objects of pages and
// dialogs, set their opacity, read or set their property tables, move, show and enable them, and
// read the size and depth of any picture file.
#include "scriptlib/objects/ImageLibrary.h"

#include <windows.h>

#include <lua.hpp>

#include "core/LibraryCall.h"
#include "objects/ImageObject.h"
#include "scriptlib/objects/ObjectLibraryFrame.h"
#include "util/ISImageEx.h"

namespace {

// Image objects take the visibility, tooltip and cursor key groups. This set is used both for
// reading and for writing the property table.
constexpr unsigned kImageKeys = kKeysVisible | kKeysTooltip | kKeysCursor;

// This is false both for a path that does not exist and for a directory. Load and GetFileInfo
// therefore report 1109 for a folder name too.
bool IsExistingFile(const CString& strPath)
{
    const DWORD dwAttributes = ::GetFileAttributesA(strPath);
    return dwAttributes != INVALID_FILE_ATTRIBUTES && (dwAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// Keeps the opacity within 0 to 100. For example, 150 gives 100, -5 gives 0 and 40 stays 40.
int ClampOpacity(int nOpacity) { return nOpacity < 0 ? 0 : (nOpacity > 100 ? 100 : nOpacity); }

using Common = CommonFunctions<kKindImage, true>;

int GetFilename(lua_State* L, CScriptArgs args)
{
    CKivoraImageObject* pImage = args.Object<CKivoraImageObject>(args.Text(1), kKindImage);
    if (pImage == nullptr)
        return kStatusObjectNotFound;
    // The stored file name is resolved before it is pushed, so a relative name is returned in its
    // resolved form.
    const CString strPath = ResolveRelativePath(pImage->m_strImageFile);
    lua_pushstring(L, strPath);
    return kStatusSuccess;
}

int Load(lua_State*, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    const char* pszFile = args.Text(2);
    // The path is resolved before the lookup. It is stored in its resolved form, unlike the
    // ImageFile key of SetProperties, which stores the text as given.
    const CString strPath = ResolveRelativePath(pszFile);
    CKivoraImageObject* pImage = args.Object<CKivoraImageObject>(pszName, kKindImage);
    if (pImage == nullptr)
        return kStatusObjectNotFound;
    // The existence check comes before the object is touched. A missing file therefore leaves the
    // current picture and its file name in place.
    if (!IsExistingFile(strPath))
        return kStatusImageFileMissing;
    pImage->m_strImageFile = strPath;
    pImage->LoadImage();
    // The rectangle is repainted whether or not the load worked. On a failed load the new path
    // stays stored, and the status is 1108 because m_nImageLoaded is 0.
    RedrawObjectRect(*pImage, pImage->m_rect);
    return pImage->m_nImageLoaded != 0 ? kStatusSuccess : kStatusImageLoadFailed;
}

// A picture that cannot be read gives 0 for its width, height and depth.
int GetFileInfo(lua_State* L, CScriptArgs args)
{
    const CString strPath = ResolveRelativePath(args.Text(1));
    if (!IsExistingFile(strPath))
        return kStatusImageFileMissing;
    int nWidth = 0;
    int nHeight = 0;
    int nBitDepth = 0;
    // The type is detected from the file's content first. Only when that gives ISIMG_UNDETERMINED
    // is the type taken from the extension.
    int nType = DetectImageFileType(strPath);
    if (nType == ISIMG_UNDETERMINED)
        nType = GetImageTypeFromExtension(strPath);
    CISImageEx image;
    // A LoadFile result of 0 counts as success here. Any other result keeps the three zeros, and
    // the status is still success, since the file exists.
    if (image.LoadFile(strPath, nType, true, 0) == 0) {
        nWidth = image.GetWidth();
        nHeight = image.GetHeight();
        nBitDepth = image.GetBitDepth();
    }
    lua_newtable(L);
    SetTableNumber(L, "Width", nWidth);
    SetTableNumber(L, "Height", nHeight);
    SetTableNumber(L, "BitDepth", nBitDepth);
    return kStatusSuccess;
}

int GetOpacity(lua_State* L, CScriptArgs args)
{
    CKivoraImageObject* pImage = args.Object<CKivoraImageObject>(args.Text(1), kKindImage);
    if (pImage == nullptr)
        return kStatusObjectNotFound;
    lua_pushnumber(L, pImage->m_nOpacity);
    return kStatusSuccess;
}

int SetOpacity(lua_State* L, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    // A missing opacity argument means 100. The value is clamped before the lookup, and the
    // clamped value is pushed back: for example, 130 sets and returns 100.
    const int nOpacity = ClampOpacity(args.IntegerIfGiven(2, 100));
    CKivoraImageObject* pImage = args.Object<CKivoraImageObject>(pszName, kKindImage);
    if (pImage == nullptr)
        return kStatusObjectNotFound;
    pImage->SetOpacity(nOpacity);
    lua_pushnumber(L, nOpacity);
    return kStatusSuccess;
}

int GetProperties(lua_State* L, CScriptArgs args)
{
    CKivoraImageObject* pImage = args.Object<CKivoraImageObject>(args.Text(1), kKindImage);
    if (pImage == nullptr)
        return kStatusObjectNotFound;
    lua_newtable(L);
    // ImageFile is reported resolved, the same way GetFilename reports it.
    SetTableString(L, "ImageFile", ResolveRelativePath(pImage->m_strImageFile));
    SetTableBoolean(L, "UseTransColor", pImage->m_nUseTransColor != 0);
    SetTableNumber(L, "TransparentColor", pImage->m_crTransparentColor);
    SetTableNumber(L, "Tolerance", pImage->m_nTolerance);
    SetTableNumber(L, "Opacity", pImage->m_nOpacity);
    SetTableNumber(L, "HitTest", pImage->m_nHitTest);
    // The common and sound keys come after the image's own keys in the same table.
    PushCommonProperties(L, pImage, kImageKeys);
    PushSoundProperties(L, pImage->m_nHighlightSound, pImage->m_strHighlightSoundFile, pImage->m_nClickSound,
                        pImage->m_strClickSoundFile);
    return kStatusSuccess;
}

// The image's own keys; false for a key it does not have. Marks whether the picture must be
// loaded again or only the opacity applied.
bool ApplyImageKey(lua_State* L, CKivoraImageObject* pImage, const CString& strKey, int nValue, bool& bReload,
                   bool& bOpacity)
{
    // Every branch below returns true once the key matches, even when the value has the wrong type
    // and is ignored. The caller then tries no other handler.
    CString strText;
    int nNumber = 0;
    bool bFlag = false;
    if (strKey == "ImageFile") {
        if (ReadTextValue(L, nValue, strText)) {
            // The text is stored as given, without the resolving and existence check that Load
            // makes.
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
            // A negative tolerance is stored as 0. For example, -3 gives 0 and 12 stays 12.
            pImage->m_nTolerance = nNumber < 0 ? 0 : nNumber;
            bReload = true;
        }
    } else if (strKey == "Opacity") {
        if (ReadNumberValue(L, nValue, nNumber)) {
            // An opacity change marks only bOpacity. Unlike the keys above it, it does not ask for
            // a reload.
            pImage->m_nOpacity = ClampOpacity(nNumber);
            bOpacity = true;
        }
    } else if (strKey == "HitTest") {
        // Only 0 and 1 are taken. Any other number is dropped without a mark, and HitTest never
        // triggers a reload or a repaint on its own.
        if (ReadNumberValue(L, nValue, nNumber) && (nNumber == 0 || nNumber == 1))
            pImage->m_nHitTest = nNumber;
    } else {
        return false;
    }
    return true;
}

int SetProperties(lua_State* L, CScriptArgs args)
{
    const char* pszName = args.Text(1);
    const int nTable = args.Table(2);
    CKivoraImageObject* pImage = args.Object<CKivoraImageObject>(pszName, kKindImage);
    if (pImage == nullptr)
        return kStatusObjectNotFound;
    // The old rectangle and the redraw state are captured before the walk. Position and size keys
    // in the table may change m_rect during it.
    const CRect rectBefore = pImage->m_rect;
    const bool bRedraw = IsObjectRedrawEnabled(*pImage);
    bool bReload = false;
    bool bOpacity = false;
    CCommonPropertyWriter writer(pImage, kImageKeys, &pImage->m_nHighlightSound, &pImage->m_nClickSound);
    // Each key goes to the common writer first. Only a key that the writer does not take is tried
    // as an image key.
    ForEachTableEntry(L, nTable, [&](const char* pszKey, int nValue) {
        if (!writer.Apply(L, pszKey, nValue))
            ApplyImageKey(L, pImage, pszKey, nValue, bReload, bOpacity);
    });
    if (writer.IsRectChanged())
        pImage->RememberLayout();
    writer.ApplySoundFiles(pImage->m_strHighlightSoundFile, pImage->m_strClickSoundFile);
    // Only one of the two runs. When the table asked for both a reload and an opacity change,
    // LoadImage runs and ApplyOpacity does not.
    if (bReload)
        pImage->LoadImage();
    else if (bOpacity)
        pImage->ApplyOpacity();
    // A moved image repaints both places. For example, a move from x 10 to x 50 clears the picture
    // left at 10 and then draws it at 50.
    if (bRedraw) {
        if (rectBefore != pImage->m_rect)
            RedrawObjectRect(*pImage, rectBefore);
        RedrawObjectRect(*pImage, pImage->m_rect);
    }
    // The status is success even when keys were unknown or their values were rejected.
    return kStatusSuccess;
}

}  // namespace

// SetOpacity needs only the name, since its opacity defaults to 100. The failure values registered
// alongside are -1, an empty text or nil.
const luaL_Reg g_ImageLibrary[] = {
    {"GetPos", Common::GetPos},
    {"SetPos", Common::SetPos},
    {"GetSize", Common::GetSize},
    {"SetSize", Common::SetSize},
    {"IsVisible", Common::IsVisible},
    {"SetVisible", Common::SetVisible},
    {"IsEnabled", Common::IsEnabled},
    {"SetEnabled", Common::SetEnabled},
    {"GetFilename", LibraryFunction<GetFilename, 1, PushEmptyText>},
    {"Load", LibraryFunction<Load, 2>},
    {"GetFileInfo", LibraryFunction<GetFileInfo, 1, PushNil>},
    {"GetOpacity", LibraryFunction<GetOpacity, 1, PushMinusOne>},
    {"SetOpacity", LibraryFunction<SetOpacity, 1, PushMinusOne>},
    {"GetProperties", LibraryFunction<GetProperties, 1, PushNil>},
    {"SetProperties", LibraryFunction<SetProperties, 2>},
    {nullptr, nullptr},
};
