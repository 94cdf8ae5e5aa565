// One image reader of the imaging kit, chosen when the target is built (KIVORA_FUZZ_FORMAT, a kit
// format code): its header query, its palette query and the picture at every depth a caller asks for.
#include "platform/imaging/ImagingKit.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>

namespace {

using Reader = uint8_t* (*)(HISSRC, uint32_t*, uint32_t*, uint32_t, uint8_t*);

// Wraps the GIF reader in the Reader shape; the transparent index it reports starts at -1 and is
// dropped.
uint8_t* ReadGif(HISSRC source, uint32_t* width, uint32_t* height, uint32_t depth, uint8_t* palette) {
    int32_t transparent = -1;
    return IS40_ReadGIF(source, width, height, depth, palette, &transparent);
}

// Fits the TIFF reader to the Reader shape by fixing its last argument at 0.
uint8_t* ReadTiff(HISSRC source, uint32_t* width, uint32_t* height, uint32_t depth, uint8_t* palette) {
    return IS40_ReadTIFF(source, width, height, depth, palette, 0);
}

// Turns the asked depth into the PCD reader's code, for example 32 gives 3, 24 gives 1, and 1 or 8
// give 2; the palette buffer is not used.
uint8_t* ReadPcd(HISSRC source, uint32_t* width, uint32_t* height, uint32_t depth, uint8_t*) {
    return IS40_ReadPCD(source, width, height, depth == 32 ? 3 : depth == 24 ? 1 : 2);
}

// The header query of the format; the reader, and the palette query when the format has one.
void Queries(HISSRC source, Reader& read, uint32_t (*&palette)(HISSRC, uint8_t*)) {
    uint32_t width, height, depth;
    ImagingKitResolution resolution;
    // Cleared first, so formats without a palette query leave it null and the caller skips that
    // query.
    palette = nullptr;
    // A build-time constant, so each build runs only one case; PCD has no header query here.
    switch (KIVORA_FUZZ_FORMAT) {
    case ISK_FMT_BMP:
        IS40_GetBMPDims(source, &width, &height, &depth, &resolution);
        read = IS40_ReadBMP, palette = IS40_GetBMPPalette;
        break;
    case ISK_FMT_GIF: {
        int32_t transparent;
        IS40_GetGIFDims(source, &width, &height, &depth, &transparent);
        read = ReadGif;
        break;
    }
    case ISK_FMT_JPEG:
        IS40_GetJPGDims(source, &width, &height, &depth, &resolution);
        read = IS40_ReadJPG;
        break;
    case ISK_FMT_PNG: {
        ImagingKitPngInfo info;
        IS40_GetPNGDims(source, &width, &height, &depth, &info, &resolution);
        read = IS40_ReadPNG, palette = IS40_GetPNGPalette;
        break;
    }
    case ISK_FMT_PCX:
        IS40_GetPCXDims(source, &width, &height, &depth);
        read = IS40_ReadPCX, palette = IS40_GetPCXPalette;
        break;
    case ISK_FMT_TIFF:
        // The TIFF header is queried twice, once with 1 and once with 0 as the second argument.
        IS40_GetTIFFDims(source, 1, &width, &height, &depth, &resolution);
        IS40_GetTIFFDims(source, 0, &width, &height, &depth, &resolution);
        read = ReadTiff;
        break;
    case ISK_FMT_PSD:
        IS40_GetPSDDims(source, &width, &height, &depth);
        read = IS40_ReadPSD, palette = IS40_GetPSDPalette;
        break;
    case ISK_FMT_WBMP:
        IS40_GetWBMPDims(source, &width, &height);
        read = IS40_ReadWBMP;
        break;
    case ISK_FMT_TGA:
        IS40_GetTGADims(source, &width, &height, &depth);
        read = IS40_ReadTGA, palette = IS40_GetTGAPalette;
        break;
    case ISK_FMT_PCD:
        read = ReadPcd;
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The source reads the fuzz bytes in memory; without one there is nothing to test.
    HISSRC source = IS40_OpenMemorySource(data, static_cast<uint32_t>(size));
    if (source == nullptr)
        return 0;
    IS40_GuessFileType(source);
    // Type guessing reads ahead, so the header query must start again from byte 0.
    IS40_Seek(source, 0, 0);
    Reader read = nullptr;
    uint32_t (*palette)(HISSRC, uint8_t*) = nullptr;
    Queries(source, read, palette);
    // One buffer serves both the reader's palette output and the palette query.
    uint8_t colours[1024];
    for (uint32_t depth : {1u, 8u, 24u, 32u}) {
        // Each depth reads the picture from the start, since the last read moved the position.
        IS40_Seek(source, 0, 0);
        uint32_t width = 0, height = 0;
        // Width and height are reset for each pass, and the picture buffer is freed straight away.
        IS40_FreeBuffer(read(source, &width, &height, depth, colours));
        if (palette != nullptr) {
            // The palette query also needs the source rewound after the read.
            IS40_Seek(source, 0, 0);
            palette(source, colours);
        }
    }
    IS40_CloseSource(source);
    return 0;
}
