// CISImageEx: buffer ownership, copies, loading through the imaging kit and type detection.
#include "util/ISImageEx.h"

#include "platform/imaging/ImagingKit.h"

#include <cstring>
#include <new>

namespace {

// The kit's error after a failed call; never 0, so a failure is never reported as success.
int KitError() {
    const int error = IS40_GetLastError();
    return error != 0 ? error : ISIMG_ERR_NO_PIXELS;
}

// Puts the source back at its start; every header query and read here begins with one, since an
// earlier query or read leaves the position moved.
void Rewind(HISSRC source) { IS40_Seek(source, 0, 0); }

// Maps the kit's content guess to each format's full-colour or plain type; -1 for any other guess,
// after which the caller falls back on the file extension or on JPEG.
int BaseTypeOfGuess(int32_t guess) {
    switch (guess) {
    case ISK_FMT_BMP: return ISIMG_BMP_RGB;
    case ISK_FMT_GIF: return ISIMG_GIF;
    case ISK_FMT_JPEG: return ISIMG_JPEG_RGB;
    case ISK_FMT_PNG: return ISIMG_PNG_RGB;
    case ISK_FMT_PCX: return ISIMG_PCX_RGB;
    case ISK_FMT_TIFF: return ISIMG_TIFF_RGB;
    case ISK_FMT_WMF: return ISIMG_WMF;
    case ISK_FMT_EMF: return ISIMG_EMF;
    case ISK_FMT_PSD: return ISIMG_PSD_RGB;
    case ISK_FMT_WBMP: return ISIMG_WBMP;
    case ISK_FMT_TGA: return ISIMG_TGA_RGB;
    case ISK_FMT_PCD: return ISIMG_PCD;
    default: return -1;
    }
}

// Refines a base type by the format's header query.
int RefineType(HISSRC source, int type) {
    uint32_t width = 0, height = 0, depth = 0;
    switch (type) {
    case ISIMG_JPEG_RGB:
        if (IS40_GetJPGDims(source, &width, &height, &depth, nullptr) && depth <= 8) return ISIMG_JPEG_GREY;
        break;
    case ISIMG_BMP_RGB:
        // A BMP of depth 1 becomes BMP_1, and any other depth up to 8 becomes BMP_8.
        if (IS40_GetBMPDims(source, &width, &height, &depth, nullptr) && depth <= 8)
            return depth == 1 ? ISIMG_BMP_1 : ISIMG_BMP_8;
        break;
    case ISIMG_PCX_RGB:
        if (IS40_GetPCXDims(source, &width, &height, &depth) && depth <= 8) return ISIMG_PCX_8;
        break;
    case ISIMG_PNG_RGB: {
        ImagingKitPngInfo info;
        if (!IS40_GetPNGDims(source, &width, &height, &depth, &info, nullptr)) break;
        int refined = type;
        if (info.colourType == 6) refined = ISIMG_PNG_RGBA;
        else if (depth <= 8 && (info.colourType == 3 || info.colourType == 0)) refined = ISIMG_PNG_8;
        // Depth 1 wins over the colour type: a colourType of 6 with depth 1 still gives PNG_1,
        // while colourType 2 with depth 8 stays PNG_RGB.
        return depth == 1 ? ISIMG_PNG_1 : refined;
    }
    case ISIMG_TIFF_RGB:
        // TIFF depth 32 gives TIFF_RGBA, depths above 8 keep TIFF_RGB, depth 1 gives TIFF_1 and
        // any other depth TIFF_8.
        if (!IS40_GetTIFFDims(source, 0, &width, &height, &depth, nullptr)) break;
        if (depth == 32) return ISIMG_TIFF_RGBA;
        if (depth > 8) return type;
        return depth == 1 ? ISIMG_TIFF_1 : ISIMG_TIFF_8;
    case ISIMG_TGA_RGB:
        if (IS40_GetTGADims(source, &width, &height, &depth) && depth <= 8) return ISIMG_TGA_8;
        break;
    case ISIMG_PSD_RGB:
        if (IS40_GetPSDDims(source, &width, &height, &depth) &&
            (depth == 0 || depth == 1 || depth == 2 || depth == 8))
            return ISIMG_PSD_8;
        break;
    default: break;
    }
    // A failed header query leaves the base type.
    return type;
}

} // namespace

// Without a table of its own, readers see a shared zero-filled table of kBytes, so they need no
// null check.
const uint8_t* CImagePalette::Data() const {
    static const std::array<uint8_t, kBytes> kNone{};
    return m_entries ? m_entries->data() : kNone.data();
}

// The table is made on first write and is zero-filled, since make_unique value-initialises the
// array.
uint8_t* CImagePalette::Writable() {
    if (!m_entries) m_entries = std::make_unique<std::array<uint8_t, kBytes>>();
    return m_entries->data();
}

// Copies the other table's bytes into this one's own storage, or drops this table when the other
// has none.
void CImagePalette::CopyFrom(const CImagePalette& other) {
    if (this == &other) return;
    if (other.m_entries)
        std::memcpy(Writable(), other.m_entries->data(), kBytes);
    else
        m_entries.reset();
}

CISImageEx::~CISImageEx() { FreePixels(); }

// Only the pixels and the counts are reset; palette bytes, resolution, source name and
// transparency stay until the next load or copy overwrites them. Either buffer pointer may be null
// here.
void CISImageEx::FreePixels() {
    if (m_kitBuffer != nullptr) IS40_FreeBuffer(m_kitBuffer);
    delete[] m_ownBuffer;
    m_kitBuffer = nullptr;
    m_ownBuffer = nullptr;
    m_width = m_height = m_bitDepth = m_paletteCount = 0;
}

// Rows carry no padding: a 1-bit row rounds up to whole bytes, so width 10 gives 2, and any depth
// but 1, 8, 24 or 32 gives 0.
int CISImageEx::GetRowBytes() const {
    switch (m_bitDepth) {
    case 1: return (m_width + 7) / 8;
    case 8: return m_width;
    case 24: return 3 * m_width;
    case 32: return 4 * m_width;
    default: return 0;
    }
}

// The old pixels are freed first, so any failure leaves the image empty. Sizes are worked in 64
// bits: width 10, depth 1 and height 3 make rows of 2 bytes and a 6-byte buffer, left
// uninitialised. The pixel cap is tested on width times height before allocating.
int CISImageEx::Allocate(int width, int height, int depth) {
    FreePixels();
    if (width < 1 || height < 1 || (depth != 1 && depth != 8 && depth != 24 && depth != 32))
        return ISIMG_ERR_NO_PIXELS;
    const uint64_t rowBytes =
        depth == 1 ? (static_cast<uint64_t>(width) + 7) / 8 : static_cast<uint64_t>(width) * (depth / 8);
    const uint64_t size = rowBytes * static_cast<uint64_t>(height);
    if (static_cast<uint64_t>(width) * static_cast<uint64_t>(height) > ISK_MAX_PIXELS) return ISIMG_ERR_NO_MEMORY;
    m_ownBuffer = new (std::nothrow) uint8_t[size];
    if (m_ownBuffer == nullptr) return ISIMG_ERR_NO_MEMORY;
    m_kitOwned = 0;
    m_width = width;
    m_height = height;
    m_bitDepth = depth;
    // Depth 1 gets 2 palette entries and depth 8 gets 256; deeper images get none.
    m_paletteCount = depth <= 8 ? 1 << depth : 0;
    return ISIMG_OK;
}

void CISImageEx::CopyPaletteFrom(const CISImageEx& source) {
    m_palette.CopyFrom(source.m_palette);
    m_paletteCount = source.m_paletteCount;
}

void CISImageEx::CopyTransparency(const CISImageEx& source) {
    m_gifTransparentIndex = source.m_gifTransparentIndex;
    m_pngColourType = source.m_pngColourType;
    m_pngTransparentIndex = source.m_pngTransparentIndex;
    std::memcpy(m_pngFurther, source.m_pngFurther, sizeof m_pngFurther);
}

void CISImageEx::CopyDescription(const CISImageEx& source) {
    m_xResolution = source.m_xResolution;
    m_yResolution = source.m_yResolution;
    m_resolutionUnit = source.m_resolutionUnit;
    m_sourceName = source.m_sourceName;
    m_tiffPage = source.m_tiffPage;
    m_sourceType = source.m_sourceType;
    CopyTransparency(source);
}

// The result always owns its buffer, even when the source's buffer came from the kit; the rows are
// copied as one block of GetRowBytes() times height bytes. An invalid source empties this image.
int CISImageEx::CopyFrom(const CISImageEx& source) {
    if (&source == this) return ISIMG_OK;
    if (!source.IsValid()) {
        FreePixels();
        return ISIMG_ERR_NO_PIXELS;
    }
    const int result = Allocate(source.m_width, source.m_height, source.m_bitDepth);
    if (result != ISIMG_OK) return result;
    std::memcpy(m_ownBuffer, source.GetBits(), static_cast<size_t>(GetRowBytes()) * static_cast<size_t>(m_height));
    CopyPaletteFrom(source);
    CopyDescription(source);
    return ISIMG_OK;
}

// Moves the buffers instead of copying them: the source's pointers are cleared before its
// FreePixels, so that call frees nothing and the source ends empty. Taking over from itself only
// reports whether it holds pixels.
int CISImageEx::TakeOver(CISImageEx& source) {
    if (&source == this) return IsValid() ? ISIMG_OK : ISIMG_ERR_NO_PIXELS;
    FreePixels();
    if (!source.IsValid()) return ISIMG_ERR_NO_PIXELS;
    m_kitOwned = source.m_kitOwned;
    m_ownBuffer = source.m_ownBuffer;
    m_kitBuffer = source.m_kitBuffer;
    source.m_ownBuffer = nullptr;
    source.m_kitBuffer = nullptr;
    m_width = source.m_width;
    m_height = source.m_height;
    m_bitDepth = source.m_bitDepth;
    CopyPaletteFrom(source);
    m_sourceType = source.m_sourceType;
    m_xResolution = source.m_xResolution;
    m_yResolution = source.m_yResolution;
    m_resolutionUnit = source.m_resolutionUnit;
    CopyTransparency(source);
    source.FreePixels();
    return ISIMG_OK;
}

// Sets no palette count; each caller sets m_paletteCount afterwards.
void CISImageEx::AdoptKitBuffer(uint8_t* buffer, int width, int height, int depth) {
    FreePixels();
    m_kitBuffer = buffer;
    m_kitOwned = 1;
    m_width = width;
    m_height = height;
    m_bitDepth = depth;
}

// When the type is given, the file is opened only for the read below; when it is detected, the
// same source is read. Metafiles are read by path, which is why their source is closed first.
int CISImageEx::LoadFile(const char* path, int type, bool keepAlpha, int tiffPage) {
    FreePixels();
    if (path == nullptr || *path == '\0') return ISIMG_ERR_EMPTY_PATH;
    // The file is read once: the content detection and the read share one source.
    HISSRC source = nullptr;
    if (type == ISIMG_UNDETERMINED) {
        source = IS40_OpenFileSource(path);
        type = source != nullptr ? DetectImageSourceType(source, path) : ISIMG_UNDETERMINED;
    }
    if (type == ISIMG_UNDETERMINED || type == ISIMG_WMF || type == ISIMG_EMF) {
        if (source != nullptr) IS40_CloseSource(source);
        source = nullptr;
    }
    if (type == ISIMG_UNDETERMINED) return ISIMG_ERR_NO_PIXELS;
    // Without keepAlpha, an RGBA PNG is read as 24-bit RGB.
    if (!keepAlpha && type == ISIMG_PNG_RGBA) type = ISIMG_PNG_RGB;
    if (type == ISIMG_WMF || type == ISIMG_EMF) {
        uint32_t width = 0, height = 0;
        uint8_t* buffer = IS40_ReadMetafile(path, &width, &height, 100, 100, 0, 0);
        if (buffer == nullptr) return KitError();
        AdoptKitBuffer(buffer, static_cast<int>(width), static_cast<int>(height), 24);
        m_paletteCount = 0;
        m_sourceType = type;
        m_sourceName = path;
        m_tiffPage = 0;
        return ISIMG_OK;
    }
    if (source == nullptr) source = IS40_OpenFileSource(path);
    if (source == nullptr) return KitError();
    const int result = ReadFromSource(source, type, tiffPage);
    m_sourceName = path;
    IS40_CloseSource(source);
    return result;
}

// With no name to fall back on, a format the kit cannot guess is taken as JPEG by
// DetectImageSourceType; the source is rewound once more before the read.
int CISImageEx::LoadMemory(int type, const uint8_t* data, uint32_t size, bool keepAlpha) {
    FreePixels();
    HISSRC source = IS40_OpenMemorySource(data, size);
    if (source == nullptr) return KitError();
    if (type == ISIMG_UNDETERMINED) type = DetectImageSourceType(source, nullptr);
    int result = ISIMG_ERR_NO_PIXELS;
    if (type != ISIMG_UNDETERMINED) {
        if (!keepAlpha && type == ISIMG_PNG_RGBA) type = ISIMG_PNG_RGB;
        Rewind(source);
        result = ReadFromSource(source, type, 0);
        m_sourceName = "memory";
    }
    IS40_CloseSource(source);
    return result;
}

// Each type chooses the depth and the reader. Formats with a palette of their own name a query
// that is asked after the read, and the extra steps for GIF and PNG_8 mark a transparent entry by
// zeroing the fourth byte of its four-byte palette entry.
int CISImageEx::ReadFromSource(HISSRC source, int type, int tiffPage) {
    FreePixels();
    uint32_t width = 0, height = 0;
    uint8_t palette[1024] = {};
    uint8_t* buffer = nullptr;
    int depth = 24;
    int paletteCount = 0;
    uint32_t (*paletteQuery)(HISSRC, uint8_t*) = nullptr;
    int32_t gifIndex = -1;
    const uint32_t page = tiffPage < 0 ? 0u : static_cast<uint32_t>(tiffPage);
    switch (type) {
    case ISIMG_JPEG_RGB: buffer = IS40_ReadJPG(source, &width, &height, 24, palette); break;
    case ISIMG_JPEG_GREY:
        depth = 8;
        buffer = IS40_ReadJPG(source, &width, &height, 8, palette);
        // A grey JPEG gets a ramp where entry i holds four bytes of value i, so entry 200 is 200,
        // 200, 200, 200.
        for (int i = 0; i < 256; ++i) std::memset(palette + 4 * i, i, 4);
        paletteCount = 256;
        break;
    case ISIMG_BMP_RGB:
    case ISIMG_BMP_8:
    case ISIMG_BMP_1:
        depth = type == ISIMG_BMP_RGB ? 24 : type == ISIMG_BMP_8 ? 8 : 1;
        buffer = IS40_ReadBMP(source, &width, &height, static_cast<uint32_t>(depth), palette);
        if (depth != 24) paletteQuery = IS40_GetBMPPalette;
        break;
    case ISIMG_PCX_RGB:
    case ISIMG_PCX_8:
        depth = type == ISIMG_PCX_RGB ? 24 : 8;
        buffer = IS40_ReadPCX(source, &width, &height, static_cast<uint32_t>(depth), palette);
        if (depth == 8) paletteQuery = IS40_GetPCXPalette;
        break;
    case ISIMG_PNG_RGB:
    case ISIMG_PNG_8:
    case ISIMG_PNG_RGBA:
    case ISIMG_PNG_1:
        depth = type == ISIMG_PNG_RGB ? 24 : type == ISIMG_PNG_8 ? 8 : type == ISIMG_PNG_RGBA ? 32 : 1;
        buffer = IS40_ReadPNG(source, &width, &height, static_cast<uint32_t>(depth), palette);
        if (depth <= 8) paletteQuery = IS40_GetPNGPalette;
        break;
    case ISIMG_TIFF_RGB:
    case ISIMG_TIFF_8:
    case ISIMG_TIFF_RGBA:
    case ISIMG_TIFF_1:
        depth = type == ISIMG_TIFF_RGB ? 24 : type == ISIMG_TIFF_8 ? 8 : type == ISIMG_TIFF_RGBA ? 32 : 1;
        buffer = IS40_ReadTIFF(source, &width, &height, static_cast<uint32_t>(depth), palette, page);
        if (depth == 8) paletteCount = 256;
        if (depth == 1) {
            // A 1-bit TIFF gets two entries: entry 0 is four bytes of 255, and entry 1 is 0, 0, 0,
            // 255.
            std::memset(palette, 0, sizeof palette);
            std::memset(palette, 255, 4);
            palette[7] = 255;
            paletteCount = 2;
        }
        break;
    case ISIMG_TGA_RGB:
    case ISIMG_TGA_8:
        depth = type == ISIMG_TGA_RGB ? 24 : 8;
        buffer = IS40_ReadTGA(source, &width, &height, static_cast<uint32_t>(depth), palette);
        if (depth == 8) paletteQuery = IS40_GetTGAPalette;
        break;
    case ISIMG_PSD_RGB:
    case ISIMG_PSD_8:
        depth = type == ISIMG_PSD_RGB ? 24 : 8;
        buffer = IS40_ReadPSD(source, &width, &height, static_cast<uint32_t>(depth), palette);
        if (depth == 8) paletteQuery = IS40_GetPSDPalette;
        break;
    case ISIMG_WBMP:
        depth = 8;
        buffer = IS40_ReadWBMP(source, &width, &height, 8, palette);
        paletteCount = 2;
        break;
    case ISIMG_PCD: buffer = IS40_ReadPCD(source, &width, &height, 3); break;
    case ISIMG_GIF:
        depth = 8;
        buffer = IS40_ReadGIF(source, &width, &height, 8, palette, &gifIndex);
        break;
    default:
        // Metafiles are drawn from files only; other codes name no format.
        return ISIMG_ERR_NO_PIXELS;
    }
    if (buffer == nullptr) return KitError();
    // The kit's error after a read that did return pixels is what the call returns, so a non-zero
    // code can come with a loaded image.
    const int readError = IS40_GetLastError();
    AdoptKitBuffer(buffer, static_cast<int>(width), static_cast<int>(height), depth);
    m_sourceType = type;
    const bool tiff = type == ISIMG_TIFF_RGB || type == ISIMG_TIFF_8 || type == ISIMG_TIFF_RGBA || type == ISIMG_TIFF_1;
    // m_tiffPage is set before ReadResolution, which reads the resolution of that page.
    m_tiffPage = tiff ? static_cast<int>(page) : 0;
    if (paletteQuery != nullptr) {
        uint8_t queried[1024] = {};
        Rewind(source);
        const uint32_t count = paletteQuery(source, queried);
        // A count of 1 to 256 from the query replaces the read's palette; otherwise the read's own
        // palette stays, with 1 << depth entries, 256 for depth 8.
        if (count > 0 && count <= 256) {
            std::memcpy(palette, queried, sizeof palette);
            paletteCount = static_cast<int>(count);
        } else {
            paletteCount = 1 << depth; // the read's own palette
        }
    }
    if (type == ISIMG_GIF) {
        uint32_t w = 0, h = 0, gifDepth = 8;
        int32_t index = gifIndex;
        Rewind(source);
        // The GIF header depth sets the count: depth 4 gives 16 entries, while a failed query or a
        // depth outside 1 to 8 gives 256.
        if (IS40_GetGIFDims(source, &w, &h, &gifDepth, &index) && gifDepth >= 1 && gifDepth <= 8)
            paletteCount = 1 << gifDepth;
        else
            paletteCount = 256;
        m_gifTransparentIndex = index;
        if (index >= 0 && index <= 255) palette[4 * index + 3] = 0;
    }
    if (type == ISIMG_PNG_8) {
        ImagingKitPngInfo info;
        uint32_t w = 0, h = 0, d = 0;
        Rewind(source);
        if (IS40_GetPNGDims(source, &w, &h, &d, &info, nullptr)) {
            m_pngColourType = info.colourType;
            m_pngTransparentIndex = info.transparentIndex;
            std::memcpy(m_pngFurther, info.further, sizeof m_pngFurther);
            const int index = info.transparentIndex;
            if (index >= 0 && index <= 255) {
                palette[4 * index + 3] = 0;
                // When colourType is 0, the entry's first three bytes are zeroed as well.
                if (info.colourType == 0) std::memset(palette + 4 * index, 0, 3);
            }
        }
    }
    // The palette is stored for every depth, but its count is 0 above 8 bits.
    std::memcpy(m_palette.Writable(), palette, CImagePalette::kBytes);
    m_paletteCount = depth <= 8 ? paletteCount : 0;
    ReadResolution(source, type);
    // A TIFF whose resolutions differ by more than a quarter is stretched to square pixels: x 200
    // and y 100 give a ratio of 0.5, so a height of 400 becomes 800; a ratio of 1.2 is left alone.
    if ((type == ISIMG_TIFF_RGB || type == ISIMG_TIFF_8) && m_yResolution != m_xResolution && m_xResolution != 0) {
        const double ratio = m_yResolution / m_xResolution;
        if (ratio != 0 && (ratio - 1 > 0.25 || 1 - ratio > 0.25)) {
            const double corrected = m_height / ratio;
            // A height the kit cannot make leaves the picture uncorrected.
            if (corrected >= 1 && corrected <= ISK_MAX_PIXELS) Resize(CSize(m_width, static_cast<int>(corrected)));
        }
    }
    return readError;
}

// Each format's kit unit code is mapped to the image's unit; BMP and PNG values with unit code 1
// are divided by 100 and reported as centimetres. Types not listed here, BMP_1, PNG_RGBA and
// TIFF_RGBA among them, get 300 by 300 with no unit.
void CISImageEx::ReadResolution(HISSRC source, int type) {
    ImagingKitResolution resolution;
    uint32_t width = 0, height = 0, depth = 0;
    Rewind(source);
    switch (type) {
    case ISIMG_JPEG_RGB:
    case ISIMG_JPEG_GREY:
        IS40_GetJPGDims(source, &width, &height, &depth, &resolution);
        m_resolutionUnit = resolution.unit == 1   ? ISIMG_UNIT_INCH
                           : resolution.unit == 2 ? ISIMG_UNIT_CENTIMETRE
                                                  : ISIMG_UNIT_NONE;
        break;
    case ISIMG_BMP_RGB:
    case ISIMG_BMP_8:
    case ISIMG_PNG_RGB:
    case ISIMG_PNG_8:
    case ISIMG_PNG_1:
        if (type == ISIMG_BMP_RGB || type == ISIMG_BMP_8)
            IS40_GetBMPDims(source, &width, &height, &depth, &resolution);
        else
            IS40_GetPNGDims(source, &width, &height, &depth, nullptr, &resolution);
        if (resolution.unit == 1) {
            resolution.x /= 100;
            resolution.y /= 100;
            m_resolutionUnit = ISIMG_UNIT_CENTIMETRE;
        } else {
            m_resolutionUnit = ISIMG_UNIT_NONE;
        }
        break;
    case ISIMG_TIFF_RGB:
    case ISIMG_TIFF_8:
    case ISIMG_TIFF_1:
        IS40_GetTIFFDims(source, static_cast<uint32_t>(m_tiffPage), &width, &height, &depth, &resolution);
        m_resolutionUnit = resolution.unit == 2   ? ISIMG_UNIT_INCH
                           : resolution.unit == 3 ? ISIMG_UNIT_CENTIMETRE
                                                  : ISIMG_UNIT_NONE;
        break;
    default:
        resolution.x = resolution.y = 300;
        m_resolutionUnit = ISIMG_UNIT_NONE;
        break;
    }
    m_xResolution = resolution.x;
    m_yResolution = resolution.y;
}

// Only the text after the last dot counts, lower-cased: "a.tar.PNG" gives ".png" and so PNG_RGB.
// Only base types come back; no dot, or an extension not in the table, gives ISIMG_UNDETERMINED.
int GetImageTypeFromExtension(const char* name) {
    const CString text(name);
    const int dot = text.ReverseFind('.');
    if (dot < 0) return ISIMG_UNDETERMINED;
    CString extension = text.Mid(dot);
    extension.MakeLower();
    static const struct {
        const char* extension;
        int type;
    } kTypes[] = {{".bmp", ISIMG_BMP_RGB}, {".wbmp", ISIMG_WBMP}, {".wbm", ISIMG_WBMP},  {".tga", ISIMG_TGA_RGB},
                  {".jpeg", ISIMG_JPEG_RGB}, {".jpg", ISIMG_JPEG_RGB}, {".tif", ISIMG_TIFF_RGB},
                  {".tiff", ISIMG_TIFF_RGB}, {".pcx", ISIMG_PCX_RGB}, {".gif", ISIMG_GIF}, {".png", ISIMG_PNG_RGB},
                  {".wmf", ISIMG_WMF},       {".emf", ISIMG_EMF},      {".psd", ISIMG_PSD_RGB}};
    for (const auto& entry : kTypes)
        if (extension.Compare(entry.extension) == 0) return entry.type;
    return ISIMG_UNDETERMINED;
}

// The content decides first. The extension is asked only when the kit cannot guess, and JPEG_RGB
// is assumed when there is no name either. The source is rewound around the refinement so the
// caller reads from the start.
int DetectImageSourceType(HISSRC source, const char* name) {
    int type = BaseTypeOfGuess(IS40_GuessFileType(source));
    if (type < 0) type = name != nullptr ? GetImageTypeFromExtension(name) : ISIMG_JPEG_RGB;
    Rewind(source);
    type = RefineType(source, type);
    Rewind(source);
    return type;
}

// Opens its own source and closes it again; a file that cannot be opened gives ISIMG_UNDETERMINED.
int DetectImageFileType(const char* path) {
    HISSRC source = IS40_OpenFileSource(path);
    if (source == nullptr) return ISIMG_UNDETERMINED;
    const int type = DetectImageSourceType(source, path);
    IS40_CloseSource(source);
    return type;
}

// Decodes the whole image to learn its size; on failure width and height are left as they were, so
// callers preset them.
void GetImageFileDimensions(const char* path, int& width, int& height) {
    CISImageEx image;
    if (image.LoadFile(path, ISIMG_UNDETERMINED, true, 0) != ISIMG_OK || !image.IsValid()) return;
    width = image.GetWidth();
    height = image.GetHeight();
}

double GetFitScaleFactor(const CRect& source, const CRect& target) {
    const double x = source.Width() == 0 ? 1.0 : static_cast<double>(target.Width()) / source.Width();
    const double y = source.Height() == 0 ? 1.0 : static_cast<double>(target.Height()) / source.Height();
    return x < y ? x : y;
}
