#pragma once
// The imaging kit's readers: picture sources over files and memory blocks, format guessing, header
// queries, palette queries and the readers themselves.
//
// Pixel buffers have unpadded top-down rows: 1 bit per pixel packed from the high bit, 8-bit palette
// indexes, 24-bit R,G,B or 32-bit R,G,B,A. Palettes are 256 entries of B,G,R,A (1024 bytes); an alpha
// of 0 marks a transparent entry. A reader returns a buffer of the depth asked for, or null; the caller
// releases it with IS40_FreeBuffer. After every call IS40_GetLastError tells how it went (0 success).
// A source is read from its current position; the kit's calls leave that position where it was.

#include <cstdint>

// Error codes (IS40_GetLastError). They never take 1, 2, 5 or 1001, which the image class reports
// for its own failures.
enum ImagingKitError : int32_t {
    ISK_OK = 0,
    ISK_ERR_NO_MEMORY = 101,
    ISK_ERR_FILE_OPEN = 102,       // the file cannot be opened or read
    ISK_ERR_BAD_ARGUMENT = 103,    // null source, missing output, depth the kit never produces
    ISK_ERR_CORRUPT = 104,         // malformed or truncated data
    ISK_ERR_TOO_LARGE = 105,       // the picture or the file is larger than the kit takes
    ISK_ERR_UNSUPPORTED = 106,     // a variant of the format that the kit does not read
    ISK_ERR_DEPTH = 107,           // the picture cannot be given at the depth asked for
    ISK_ERR_NOT_READABLE_HERE = 108, // metafiles: drawn by the system's graphics, not read by the kit
    ISK_ERR_NO_PAGE = 109,         // the TIFF page does not exist
};

// Format codes of IS40_GuessFileType; 0 when the content is not recognised.
enum ImagingKitFormat : int32_t {
    ISK_FMT_UNKNOWN = 0,
    ISK_FMT_BMP = 1,
    ISK_FMT_GIF = 2,
    ISK_FMT_JPEG = 3,
    ISK_FMT_PNG = 4,
    ISK_FMT_PCX = 5,
    ISK_FMT_TIFF = 6,
    ISK_FMT_WMF = 7,
    ISK_FMT_EMF = 8,
    ISK_FMT_PSD = 10,
    ISK_FMT_WBMP = 13,
    ISK_FMT_TGA = 14,
    ISK_FMT_PCD = 16,
};

// Largest picture the readers make (width x height) and largest file a file source loads.
constexpr uint32_t ISK_MAX_PIXELS = 64u * 1024u * 1024u;
constexpr uint32_t ISK_MAX_FILE_BYTES = 512u * 1024u * 1024u;

struct ImagingKitSource;
using HISSRC = ImagingKitSource*;

int32_t IS40_GetLastError();

// Sources. A memory source reads the caller's block, which must outlive it.
HISSRC IS40_OpenFileSource(const char* path);
HISSRC IS40_OpenMemorySource(const uint8_t* data, uint32_t size);
// Moves the position (origin 0 start, 1 current, 2 end); nonzero on success.
int32_t IS40_Seek(HISSRC source, int32_t offset, int32_t origin);
int32_t IS40_CloseSource(HISSRC source);

int32_t IS40_GuessFileType(HISSRC source);

// Header queries: nonzero on success. Every output may be null. Resolutions are as the file states
// them: JPEG density unit (0 aspect only, 1 per inch, 2 per centimetre); BMP unit 1 (per metre);
// PNG unit (0 unknown, 1 per metre); TIFF resolution unit (1 none, 2 inch, 3 centimetre). A file
// without a resolution reports 0, 0 and unit 0.
struct ImagingKitResolution {
    double x = 0;
    double y = 0;
    int32_t unit = 0;
};
int32_t IS40_GetBMPDims(HISSRC source, uint32_t* width, uint32_t* height, uint32_t* depth,
                        ImagingKitResolution* resolution);
int32_t IS40_GetJPGDims(HISSRC source, uint32_t* width, uint32_t* height, uint32_t* depth,
                        ImagingKitResolution* resolution);
// PNG: the depth is bits per pixel as stored; the colour type as the header says; the transparent
// index is the first fully transparent palette entry (palette pictures) or the transparent grey
// level (grey pictures up to 8 bits), else -1. The four further values are the transparent red,
// green and blue of a colour-keyed RGB picture (else -1) and the number of transparency entries.
struct ImagingKitPngInfo {
    int32_t colourType = -1;
    int32_t transparentIndex = -1;
    int32_t further[4] = {-1, -1, -1, -1};
};
int32_t IS40_GetPNGDims(HISSRC source, uint32_t* width, uint32_t* height, uint32_t* depth,
                        ImagingKitPngInfo* info, ImagingKitResolution* resolution);
int32_t IS40_GetPCXDims(HISSRC source, uint32_t* width, uint32_t* height, uint32_t* depth);
// PSD: the depth output is the colour mode (0 bitmap, 1 grey, 2 indexed, 3 RGB, 4 CMYK, ...).
int32_t IS40_GetPSDDims(HISSRC source, uint32_t* width, uint32_t* height, uint32_t* colourMode);
int32_t IS40_GetTIFFDims(HISSRC source, uint32_t page, uint32_t* width, uint32_t* height,
                         uint32_t* depth, ImagingKitResolution* resolution);
// GIF: the depth of the colour table (1 to 8) and the first frame's transparent index or -1.
int32_t IS40_GetGIFDims(HISSRC source, uint32_t* width, uint32_t* height, uint32_t* depth,
                        int32_t* transparentIndex);
int32_t IS40_GetTGADims(HISSRC source, uint32_t* width, uint32_t* height, uint32_t* depth);
int32_t IS40_GetWBMPDims(HISSRC source, uint32_t* width, uint32_t* height);

// Readers: depth is 1, 8, 24 or 32. Pictures of up to 256 colours are given at 8 bits (and two-colour
// ones at 1 bit); deeper ones at 24 or 32 only. The palette (when not null) receives the picture's
// palette, unused entries zeroed; at 24 and 32 bits it is all zero. 32 bits carry the picture's
// alpha (255 where it has none); 24 bits drop it.
// A JPEG, PNG or GIF file that ends early is read as far as it goes, as long as its header is whole
// and at least a row could be read: the picture has its full size, the rows and scans read, and the
// rest filled. JPEG blocks without data are flat mid-grey (in a progressive picture the scans read
// still cover them); PNG rows are zero (black, palette entry 0, or transparent where there is
// alpha); GIF rows show what the frame does not cover (as for a frame smaller than the screen). The
// rows an interlaced PNG or GIF is missing repeat the passes read above them. A header that claims
// more pixels than the data present can give is refused (ISK_ERR_CORRUPT), as for a whole file.
uint8_t* IS40_ReadBMP(HISSRC source, uint32_t* width, uint32_t* height, uint32_t depth, uint8_t* palette);
uint8_t* IS40_ReadJPG(HISSRC source, uint32_t* width, uint32_t* height, uint32_t depth, uint8_t* palette);
uint8_t* IS40_ReadPNG(HISSRC source, uint32_t* width, uint32_t* height, uint32_t depth, uint8_t* palette);
uint8_t* IS40_ReadPCX(HISSRC source, uint32_t* width, uint32_t* height, uint32_t depth, uint8_t* palette);
// PSD: the merged picture in RGB, CMYK, grey, duotone (as grey), indexed or bitmap mode, 8 or 16 bits a
// channel (bitmap: 1); extra channels are left out.
uint8_t* IS40_ReadPSD(HISSRC source, uint32_t* width, uint32_t* height, uint32_t depth, uint8_t* palette);
uint8_t* IS40_ReadTGA(HISSRC source, uint32_t* width, uint32_t* height, uint32_t depth, uint8_t* palette);
// GIF: the first frame on the logical screen (uncovered parts take the transparent index when there
// is one, else the background index).
uint8_t* IS40_ReadGIF(HISSRC source, uint32_t* width, uint32_t* height, uint32_t depth, uint8_t* palette,
                      int32_t* transparentIndex);
// WBMP: palette entry 0 black, 1 white.
uint8_t* IS40_ReadWBMP(HISSRC source, uint32_t* width, uint32_t* height, uint32_t depth, uint8_t* palette);
// TIFF through the RGBA interface; at 1 bit, entry 0 is white and entry 1 black.
uint8_t* IS40_ReadTIFF(HISSRC source, uint32_t* width, uint32_t* height, uint32_t depth, uint8_t* palette,
                       uint32_t page);
// Photo CD: the 24-bit picture of resolution step 1 (192 x 128), 2 (384 x 256) or 3 (768 x 512, the
// base image), upright; the larger steps give ISK_ERR_UNSUPPORTED.
uint8_t* IS40_ReadPCD(HISSRC source, uint32_t* width, uint32_t* height, uint32_t resolutionStep);
// Windows and enhanced metafiles, played by the system's graphics into a 24-bit picture (Windows
// only; elsewhere ISK_ERR_NOT_READABLE_HERE). sizeX and sizeY scale the metafile's natural size in
// percent (0 counts as 100): an enhanced metafile's frame on its recording device, a placeable
// Windows metafile's box at the screen's resolution, a plain one's window at one unit a pixel.
// The picture is filled with white first, or with background (0x00BBGGRR) when flags holds
// ISK_METAFILE_FILL_BACKGROUND.
constexpr uint32_t ISK_METAFILE_FILL_BACKGROUND = 1;
uint8_t* IS40_ReadMetafile(const char* path, uint32_t* width, uint32_t* height, uint32_t sizeX,
                           uint32_t sizeY, uint32_t background, uint32_t flags);
void IS40_FreeBuffer(uint8_t* buffer);

// Palette queries: the number of palette entries (0 with the error set when there is none).
uint32_t IS40_GetBMPPalette(HISSRC source, uint8_t* palette);
uint32_t IS40_GetPNGPalette(HISSRC source, uint8_t* palette);
uint32_t IS40_GetPCXPalette(HISSRC source, uint8_t* palette);
uint32_t IS40_GetPSDPalette(HISSRC source, uint8_t* palette);
uint32_t IS40_GetTGAPalette(HISSRC source, uint8_t* palette);
