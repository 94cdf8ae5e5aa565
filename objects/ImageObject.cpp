#include "objects/ImageObject.h"

#include "objects/AlphaHitTest.h"
#include "objects/ClickEvents.h"
#include "platform/classlib/archive.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>

IMPLEMENT_SERIAL(CKivoraImageObject, CKivoraBaseObject, VERSIONABLE_SCHEMA | 1)

CKivoraImageObject::CKivoraImageObject()
    : CKivoraBaseObject(kKindImage, kClickObjectEvents, kClickObjectEventCount)
{
    m_nCursor = 0;
    m_nReserved4 = 1;
}

void CKivoraImageObject::Exchange(CRecordVisitor& visitor)
{
    CKivoraBaseObject::Exchange(visitor);
    visitor.Version();
    visitor.Text("ImageFile", m_strImageFile);
    visitor.Int("UseTransColor", m_nUseTransColor);
    visitor.DWord("TransparentColor", m_crTransparentColor);
    visitor.Int("Tolerance", m_nTolerance);
    visitor.Int("Opacity", m_nOpacity);
    visitor.Int("HitTest", m_nHitTest);
    visitor.Int("HighlightSound", m_nHighlightSound);
    visitor.Text("HighlightSoundFile", m_strHighlightSoundFile);
    visitor.Int("ClickSound", m_nClickSound);
    visitor.Text("ClickSoundFile", m_strClickSoundFile);
}

namespace {

#ifdef _WIN32
constexpr const char* kPathSeparator = "\\";
#else
constexpr const char* kPathSeparator = "/";
#endif

bool FileOpens(const CString& strPath)
{
    std::FILE* pFile = std::fopen(strPath.GetString(), "rb");
    if (pFile == nullptr)
        return false;
    std::fclose(pFile);
    return true;
}

// The factor the opacity scales alpha by: 0 to 255.
int OpacityFactor(int nOpacity)
{
    return std::clamp(nOpacity, 0, 100) * 255 / 100;
}

void ScaleAlphaBy(CISImageEx& image, int nFactor)
{
    if (!image.IsValid() || image.GetBitDepth() != 32)
        return;
    uint8_t* pAlpha = image.GetBits() + 3;
    const std::size_t nPixels = static_cast<std::size_t>(image.GetWidth()) * static_cast<std::size_t>(image.GetHeight());
    for (std::size_t i = 0; i < nPixels; ++i, pAlpha += 4)
        *pAlpha = static_cast<uint8_t>((*pAlpha * nFactor) >> 8);
}

}  // namespace

void CKivoraImageObject::ReleaseImages()
{
    if (m_nImageLoaded) {
        m_WorkingImage.FreePixels();
        m_PreparedImage.FreePixels();
    }
    m_nImageLoaded = 0;
}

void CKivoraImageObject::LoadImageFrom(const CString& strSourceFolder)
{
    ReleaseImages();
    // Pixels of a failed earlier attempt go too.
    m_WorkingImage.FreePixels();
    m_PreparedImage.FreePixels();
    if (m_strImageFile.IsEmpty())
        return;
    CString strPath = m_strImageFile;
    if (!FileOpens(strPath))
        strPath = strSourceFolder + kPathSeparator + m_strImageFile;
    // The picture at the file's size lives only until the prepared one is made from it: converted to
    // 32 bits, keyed and sized in one pass, so no full-size 32-bit copy is made. A 24 or 32-bit
    // picture of the object's own size without a see-through colour would come out of that pass
    // unchanged (24-bit pixels only gaining an opaque alpha), so it becomes the prepared picture as it
    // is. Later opacity changes start from the prepared picture and a new size reloads the file.
    {
        CISImageEx picture;
        if (picture.LoadFile(strPath.GetString(), ISIMG_UNDETERMINED, true, 0) != ISIMG_OK)
            return;
        const CSize size(m_rect.Width(), m_rect.Height());
        const bool bAsItIs = !m_nUseTransColor && (picture.GetBitDepth() == 24 || picture.GetBitDepth() == 32) &&
                             picture.GetWidth() == size.cx && picture.GetHeight() == size.cy;
        const ImagingKitColourKey key = SeeThroughKey(m_crTransparentColor, m_nTolerance);
        const int nResult = bAsItIs ? m_PreparedImage.TakeOver(picture)
                                    : picture.ResizeToRGBA(m_PreparedImage, size, picture.GetSourceType() == ISIMG_GIF,
                                                           m_nUseTransColor ? &key : nullptr);
        if (nResult != ISIMG_OK)
            return;
    }
    m_nImageLoaded = MakeWorkingImage() ? 1 : 0;
}

bool CKivoraImageObject::MakeWorkingImage()
{
    m_WorkingImage.FreePixels();
    if (m_nOpacity > 99)
        return true;
    if (m_PreparedImage.ConvertToRGBA(m_WorkingImage) != ISIMG_OK) {
        m_PreparedImage.FreePixels();
        return false;
    }
    ScaleAlpha(m_WorkingImage, m_nOpacity);
    return true;
}

void CKivoraImageObject::ApplyOpacityFrom(const CString& strSourceFolder)
{
    if (!m_nImageLoaded)
        LoadImageFrom(strSourceFolder);
    if (!m_nImageLoaded)
        return;
    if (!MakeWorkingImage())
        ReleaseImages();
}

bool CKivoraImageObject::ImageHitAt(CPoint point) const
{
    if (!(m_nUseTransColor || m_nHitTest == 1) || !m_PreparedImage.IsValid())
        return true;
    const int x = point.x - m_rect.left;
    const int y = point.y - m_rect.top;
    switch (m_PreparedImage.GetBitDepth()) {
    case 32:
        return IsAlphaAbove(m_PreparedImage, x, y, 200);
    case 24:
        // Opaque wherever it lies.
        return x >= 0 && y >= 0 && x < m_PreparedImage.GetWidth() && y < m_PreparedImage.GetHeight();
    default:
        return true;
    }
}

ImagingKitColourKey CKivoraImageObject::SeeThroughKey(DWORD crColor, int nTolerance)
{
    // Beyond a spread of 255 every colour matches; a negative one matches none.
    const double spread = std::clamp(nTolerance / 100.0 * 255.0, -256.0, 256.0);
    ImagingKitColourKey key;
    key.red = static_cast<int>(crColor & 0xFF);
    key.green = static_cast<int>((crColor >> 8) & 0xFF);
    key.blue = static_cast<int>((crColor >> 16) & 0xFF);
    key.spread = static_cast<int>(spread);
    return key;
}

void CKivoraImageObject::ScaleAlpha(CISImageEx& image, int nOpacity)
{
    ScaleAlphaBy(image, OpacityFactor(nOpacity));
}
