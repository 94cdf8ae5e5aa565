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
    if (m_WorkingImage.LoadFile(strPath.GetString(), ISIMG_UNDETERMINED, true, 0) != ISIMG_OK)
        return;
    bool bConverted = false;
    if (m_WorkingImage.GetSourceType() == ISIMG_GIF)
        bConverted = m_WorkingImage.ConvertToRGBAWithTransparentIndex() == ISIMG_OK;
    if (!bConverted && m_WorkingImage.GetBitDepth() != 32 && m_WorkingImage.ConvertToRGBA() != ISIMG_OK) {
        m_WorkingImage.FreePixels();
        return;
    }
    if (m_nUseTransColor)
        MakeColorTransparent(m_WorkingImage, m_crTransparentColor, m_nTolerance);
    if (m_PreparedImage.CopyFrom(m_WorkingImage) != ISIMG_OK) {
        m_WorkingImage.FreePixels();
        return;
    }
    if (m_nOpacity < 100)
        ScaleAlpha(m_WorkingImage, m_nOpacity);
    const CSize size(m_rect.Width(), m_rect.Height());
    if (m_WorkingImage.Resize(size) != ISIMG_OK || m_PreparedImage.Resize(size) != ISIMG_OK) {
        m_WorkingImage.FreePixels();
        m_PreparedImage.FreePixels();
        return;
    }
    m_nImageLoaded = 1;
}

void CKivoraImageObject::ApplyOpacityFrom(const CString& strSourceFolder)
{
    if (!m_nImageLoaded)
        LoadImageFrom(strSourceFolder);
    if (!m_nImageLoaded)
        return;
    m_WorkingImage.FreePixels();
    if (m_WorkingImage.CopyFrom(m_PreparedImage) != ISIMG_OK) {
        ReleaseImages();
        return;
    }
    if (m_nOpacity <= 99)
        ScaleAlpha(m_WorkingImage, m_nOpacity);
}

bool CKivoraImageObject::ImageHitAt(CPoint point) const
{
    if (!(m_nUseTransColor || m_nHitTest == 1) || !m_PreparedImage.IsValid() || m_PreparedImage.GetBitDepth() != 32)
        return true;
    return IsAlphaAbove(m_PreparedImage, point.x - m_rect.left, point.y - m_rect.top, 200);
}

void CKivoraImageObject::MakeColorTransparent(CISImageEx& image, DWORD crColor, int nTolerance)
{
    if (!image.IsValid() || image.GetBitDepth() != 32)
        return;
    const int g = static_cast<int>(nTolerance / 100.0 * 255.0);
    const int r0 = static_cast<int>(crColor & 0xFF);
    const int g0 = static_cast<int>((crColor >> 8) & 0xFF);
    const int b0 = static_cast<int>((crColor >> 16) & 0xFF);
    auto within = [g](int value, int centre) { return value >= centre - g && value <= centre + g; };
    uint8_t* pPixel = image.GetBits();
    const std::size_t nPixels = static_cast<std::size_t>(image.GetWidth()) * static_cast<std::size_t>(image.GetHeight());
    for (std::size_t i = 0; i < nPixels; ++i, pPixel += 4)
        if (within(pPixel[0], r0) && within(pPixel[1], g0) && within(pPixel[2], b0))
            pPixel[3] = 0;
}

void CKivoraImageObject::ScaleAlpha(CISImageEx& image, int nOpacity)
{
    ScaleAlphaBy(image, OpacityFactor(nOpacity));
}
