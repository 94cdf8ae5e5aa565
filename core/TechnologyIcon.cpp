/*
 * Turns image bytes into a 32 by 32 screen bitmap for the technology list. The steps are: load
 * from memory, convert to RGBA, resize when needed, flatten alpha onto magenta as 24-bit RGB, then
 * make the bitmap on the screen's device context. LoadTechnologyIcon first reads the data-file
 * member into memory.
 */
#include "core/TechnologyIcon.h"

#include <vector>

#include "platform/imaging/ImagingKitGdi.h"
#include "util/ArchiveMember.h"
#include "util/ISImageEx.h"

namespace {

constexpr int kIconSize = 32;

}  // namespace

HBITMAP MakeTechnologyIcon(const BYTE* pData, size_t nSize)
{
    // Empty input and input above the image kit's file limit are refused before loading.
    if (pData == nullptr || nSize == 0 || nSize > ISK_MAX_FILE_BYTES)
        return nullptr;
    CISImageEx image;
    if (image.LoadMemory(ISIMG_UNDETERMINED, pData, static_cast<uint32_t>(nSize), true) != ISIMG_OK)
        return nullptr;
    // GIFs take the conversion that works from their transparent index; other formats convert
    // directly.
    const int nConverted = image.GetSourceType() == ISIMG_GIF ? image.ConvertToRGBAWithTransparentIndex()
                                                              : image.ConvertToRGBA();
    if (nConverted != ISIMG_OK)
        return nullptr;
    if ((image.GetWidth() != kIconSize || image.GetHeight() != kIconSize) &&
        image.Resize(CSize(kIconSize, kIconSize)) != ISIMG_OK)
        return nullptr;
    // Transparent pixels take the list's mask colour, magenta.
    std::vector<BYTE> rgb(static_cast<size_t>(kIconSize) * kIconSize * 3);
    const BYTE* pPixel = image.GetBits();
    // Source pixels are 4 bytes and target pixels 3, so 3072 output bytes consume 4096 input
    // bytes. Alpha 127 becomes magenta; alpha 128 keeps its colour.
    for (size_t i = 0; i < rgb.size(); i += 3, pPixel += 4) {
        const bool bClear = pPixel[3] < 128;
        rgb[i] = bClear ? 0xFF : pPixel[0];
        rgb[i + 1] = bClear ? 0x00 : pPixel[1];
        rgb[i + 2] = bClear ? 0xFF : pPixel[2];
    }
    HDC hScreen = ::GetDC(nullptr);
    // Rows are 32 × 3 = 96 bytes. The screen DC is released once the bitmap exists.
    HBITMAP hBitmap = IS40_RGBToHBITMAP(rgb.data(), kIconSize, kIconSize, kIconSize * 3, nullptr, hScreen);
    ::ReleaseDC(nullptr, hScreen);
    return hBitmap;
}

HBITMAP LoadTechnologyIcon(const CString& strArchivePath, const CString& strMember)
{
    std::vector<BYTE> data;
    if (strMember.IsEmpty() || ReadArchiveMember(strArchivePath, strMember, data) != ArchiveMemberResult::kRead)
        return nullptr;
    return MakeTechnologyIcon(data.data(), data.size());
}
