#pragma once
// CISImageEx: the system's in-memory picture. It loads any format the imaging kit reads, keeps the
// pixels as unpadded top-down rows of 1, 8, 24 (R,G,B) or 32 (R,G,B,A) bits with a palette of 256
// B,G,R,A entries, converts between those depths, resizes and crops. Every operation that can fail
// returns a result: 0 success, 1 out of memory, 2 empty file path, 5 no pixels or a type or depth
// the operation does not take, otherwise the imaging kit's error code. A failed in-place operation
// leaves the image as it was.

#include "platform/classlib/geometry.h"
#include "platform/classlib/text.h"
#include "platform/imaging/KitPixels.h"  // ImagingKitColourKey: the see-through colour of ResizeToRGBA

#include <array>
#include <cstdint>
#include <memory>

struct ImagingKitSource;
class CDC;
class CDIBSMemDC;
class CPalette;

enum ISImageResult : int {
    ISIMG_OK = 0,
    ISIMG_ERR_NO_MEMORY = 1,
    ISIMG_ERR_EMPTY_PATH = 2,
    ISIMG_ERR_NO_PIXELS = 5,
    ISIMG_ERR_ALPHA_BLEND = 1001,
};

// What a picture was read from, and at which depth.
enum ISImageSourceType : int {
    ISIMG_JPEG_RGB = 0,
    ISIMG_JPEG_GREY = 1,
    ISIMG_BMP_RGB = 2,
    ISIMG_BMP_8 = 3,
    ISIMG_PCX_RGB = 4,
    ISIMG_PCX_8 = 5,
    ISIMG_PNG_RGB = 6,
    ISIMG_PNG_8 = 7,
    ISIMG_PNG_RGBA = 8,
    ISIMG_TIFF_RGB = 9,
    ISIMG_TIFF_8 = 10,
    ISIMG_TIFF_RGBA = 11,
    ISIMG_TGA_RGB = 12,
    ISIMG_TGA_8 = 13,
    ISIMG_WMF = 14,
    ISIMG_EMF = 15,
    ISIMG_PSD_RGB = 16,
    ISIMG_PSD_8 = 17,
    ISIMG_WBMP = 18,
    ISIMG_TIFF_1 = 19,
    ISIMG_PNG_1 = 20,
    ISIMG_BMP_1 = 21,
    ISIMG_PCD = 22,
    ISIMG_GIF = 23,
    ISIMG_UNDETERMINED = 24,
};

// Resolution units.
enum ISImageResolutionUnit : int {
    ISIMG_UNIT_NONE = 1, // aspect only
    ISIMG_UNIT_INCH = 2,
    ISIMG_UNIT_CENTIMETRE = 3,
};

// A picture's palette: 256 entries of B,G,R,A, all zero until the first write. Its storage is made
// then, so the many images that never hold a palette (one in every page) cost no more than a pointer.
class CImagePalette {
public:
    static constexpr size_t kBytes = 1024;

    const uint8_t* Data() const;
    uint8_t* Writable();
    // The other's entries (zero when it has none).
    void CopyFrom(const CImagePalette& other);

private:
    std::unique_ptr<std::array<uint8_t, kBytes>> m_entries;
};

class CISImageEx {
public:
    CISImageEx() = default;
    CISImageEx(const CISImageEx&) = delete;
    CISImageEx& operator=(const CISImageEx&) = delete;
    virtual ~CISImageEx();
    // Frees the pixel buffer; width, height, depth and palette count become 0.
    virtual void FreePixels();

    bool IsValid() const { return GetBits() != nullptr; }
    uint8_t* GetBits() const { return m_kitOwned ? m_kitBuffer : m_ownBuffer; }
    int GetRowBytes() const;

    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    int GetBitDepth() const { return m_bitDepth; }
    int GetPaletteCount() const { return m_paletteCount; }
    const uint8_t* GetPalette() const { return m_palette.Data(); } // 256 entries of B,G,R,A
    int GetSourceType() const { return m_sourceType; }
    const CString& GetSourceName() const { return m_sourceName; }
    double GetXResolution() const { return m_xResolution; }
    double GetYResolution() const { return m_yResolution; }
    int GetResolutionUnit() const { return m_resolutionUnit; }
    int GetGifTransparentIndex() const { return m_gifTransparentIndex; }
    int GetPngColourType() const { return m_pngColourType; }
    int GetPngTransparentIndex() const { return m_pngTransparentIndex; }
    int GetPngTransparencyValue(int i) const { return (i >= 0 && i < 4) ? m_pngFurther[i] : -1; }

    // An own, unzeroed buffer; the palette count is 2 to the power of the depth up to 8 bits.
    int Allocate(int width, int height, int depth);
    int CopyFrom(const CISImageEx& source);
    // Moves the source's pixels and description in (not its name nor TIFF page); the source is left
    // without pixels.
    int TakeOver(CISImageEx& source);

    // type: a source type, ISIMG_UNDETERMINED to detect it. Without keepAlpha a 32-bit PNG is read
    // at 24 bits.
    int LoadFile(const char* path, int type, bool keepAlpha, int tiffPage);
    int LoadMemory(int type, const uint8_t* data, uint32_t size, bool keepAlpha);
    int ReadFromSource(ImagingKitSource* source, int type, int tiffPage);

    // palette (256 B,G,R,A entries) and count: the colours to dither 24-bit pixels to; none (null or
    // a count of 0): quantised to 256 colours.
    int ConvertTo8Bit(const uint8_t* palette, int count);
    int ConvertTo8Bit(CISImageEx& out, const uint8_t* palette, int count) const;
    int ConvertToRGB();
    int ConvertToRGB(CISImageEx& out) const;
    int ConvertToRGBA();
    int ConvertToRGBA(CISImageEx& out) const;
    int ConvertToRGBAWithTransparentIndex();
    int ConvertToRGBAWithTransparentIndex(CISImageEx& out) const;
    int Resize(CSize size);
    int Resize(CISImageEx& out, CSize size) const;
    // The picture at the given size as 32-bit pixels, made in one pass over these pixels without a
    // 32-bit copy at their own size: the same as ConvertToRGBA (ConvertToRGBAWithTransparentIndex
    // with gifIndex), then clearing the alpha of the pixels that the key (when given) matches, then
    // Resize. 5 when empty.
    int ResizeToRGBA(CISImageEx& out, CSize size, bool gifIndex, const ImagingKitColourKey* key) const;
    int Crop(CRect rect);

#ifdef _WIN32
    // Draws the picture at full size with its top-left corner at point on the device context, through
    // the palette when one is given: 32-bit pixels blend by their alpha, 8 and 1-bit ones go
    // through the image's palette. 5 without pixels, else the kit's result.
    int Draw(CDC* pDC, CPoint point, CPalette* pPalette) const;
    // Blends 32-bit pixels into the surface at point with an opacity (low byte, 0 to 255). 5 unless
    // the image holds 32-bit pixels; 1001 when the surface refuses the blend (or there is none).
    int AlphaDraw(CDIBSMemDC* pMemDC, CPoint point, int opacity) const;
#endif

private:
    void ReadResolution(ImagingKitSource* source, int type);
    void CopyDescription(const CISImageEx& source); // all but pixels, depth, size and palette
    void CopyPaletteFrom(const CISImageEx& source);
    void CopyTransparency(const CISImageEx& source);
    void AdoptKitBuffer(uint8_t* buffer, int width, int height, int depth);
    // The palette (B,G,R,A) through which ConvertToRGBA, or with gifIndex
    // ConvertToRGBAWithTransparentIndex, expands these pixels to 32 bits.
    void ExpansionPalette(bool gifIndex, uint8_t* palette) const;
    void CopyResizedDescription(const CISImageEx& source); // what a resize carries over besides the palette

    double m_xResolution = 0;
    double m_yResolution = 0;
    int m_resolutionUnit = 0;
    int m_width = 0;
    int m_height = 0;
    int m_bitDepth = 0;
    int m_paletteCount = 0;
    CImagePalette m_palette;
    int m_sourceType = ISIMG_UNDETERMINED;
    CString m_sourceName;
    int m_tiffPage = 0;
    uint8_t m_kitOwned = 1;
    uint8_t* m_ownBuffer = nullptr;
    uint8_t* m_kitBuffer = nullptr;
    int m_gifTransparentIndex = -1;
    int m_pngColourType = -1;
    int m_pngTransparentIndex = -1;
    int m_pngFurther[4] = {-1, -1, -1, -1};
};

// Loads the file (detected type, alpha kept, page 0); on success writes its size, otherwise leaves
// both untouched. The intro and the Dialog library's splash functions take an image's size from it.
void GetImageFileDimensions(const char* path, int& width, int& height);
// The source type of a file name's extension; ISIMG_UNDETERMINED when none is known.
int GetImageTypeFromExtension(const char* name);
// The source type of a file's content; ISIMG_UNDETERMINED when it cannot be opened or recognised.
int DetectImageFileType(const char* path);
// The source type of a source's content (name, when given, decides an unrecognised content by its
// extension). Leaves the source rewound.
int DetectImageSourceType(ImagingKitSource* source, const char* name);
// The aspect-keeping scale that fits the source rectangle into the target: the smaller of target
// width / source width and target height / source height; a source side of 0 gives 1 for its
// direction. The Video object fits its picture to its stage by it.
double GetFitScaleFactor(const CRect& source, const CRect& target);
