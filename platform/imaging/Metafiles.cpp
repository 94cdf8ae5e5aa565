// Windows and enhanced metafiles are recognised by the format guess but played by the system's
// graphics into a picture, outside this portable kit.
#include "platform/imaging/ImagingKit.h"
#include "platform/imaging/KitSource.h"

uint8_t* IS40_ReadMetafile(const char*, uint32_t*, uint32_t*, uint32_t, uint32_t, uint32_t, uint32_t)
{
    imaging::SetError(ISK_ERR_NOT_READABLE_HERE);
    return nullptr;
}
