// Picture sources over files and memory blocks, and the kit's last error.
#include "platform/imaging/KitSource.h"

#include <cstdio>
#include <new>

namespace imaging {

namespace {
thread_local int32_t g_lastError = ISK_OK;
}

void SetError(int32_t code) { g_lastError = code; }

void StoreDims(uint32_t* width, uint32_t* height, uint32_t* depth, uint32_t w, uint32_t h, uint32_t d)
{
    if (width)
        *width = w;
    if (height)
        *height = h;
    if (depth)
        *depth = d;
}

bool SourceBytes(HISSRC source, ByteView& bytes)
{
    if (!source) {
        SetError(ISK_ERR_BAD_ARGUMENT);
        return false;
    }
    bytes.data = source->data + source->position;
    bytes.size = source->size - source->position;
    return true;
}

bool ByteReader::Take(size_t count)
{
    if (m_failed || count > Remaining()) {
        m_failed = true;
        m_position = m_bytes.size;
        return false;
    }
    return true;
}

uint8_t ByteReader::U8()
{
    if (!Take(1))
        return 0;
    return m_bytes.data[m_position++];
}

uint16_t ByteReader::U16LE()
{
    if (!Take(2))
        return 0;
    const uint8_t* p = m_bytes.data + m_position;
    m_position += 2;
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

uint32_t ByteReader::U32LE()
{
    if (!Take(4))
        return 0;
    const uint8_t* p = m_bytes.data + m_position;
    m_position += 4;
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

uint16_t ByteReader::U16BE()
{
    if (!Take(2))
        return 0;
    const uint8_t* p = m_bytes.data + m_position;
    m_position += 2;
    return static_cast<uint16_t>((p[0] << 8) | p[1]);
}

uint32_t ByteReader::U32BE()
{
    if (!Take(4))
        return 0;
    const uint8_t* p = m_bytes.data + m_position;
    m_position += 4;
    return (static_cast<uint32_t>(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
}

void ByteReader::Skip(size_t count)
{
    if (Take(count))
        m_position += count;
}

void ByteReader::Seek(size_t offset)
{
    if (offset > m_bytes.size) {
        m_failed = true;
        m_position = m_bytes.size;
        return;
    }
    m_position = offset;
}

} // namespace imaging

using imaging::SetError;

int32_t IS40_GetLastError() { return imaging::g_lastError; }

HISSRC IS40_OpenFileSource(const char* path)
{
    if (!path || !*path) {
        SetError(ISK_ERR_BAD_ARGUMENT);
        return nullptr;
    }
    std::FILE* file = std::fopen(path, "rb");
    if (!file) {
        SetError(ISK_ERR_FILE_OPEN);
        return nullptr;
    }
    auto* source = new (std::nothrow) ImagingKitSource;
    int32_t error = source ? ISK_OK : ISK_ERR_NO_MEMORY;
    try {
        // The file's length sizes the buffer once; a file that grows meanwhile is read on.
        if (error == ISK_OK && std::fseek(file, 0, SEEK_END) == 0) {
            const long length = std::ftell(file);
            if (length > 0 && static_cast<unsigned long>(length) <= ISK_MAX_FILE_BYTES)
                source->owned.reserve(static_cast<size_t>(length));
        }
        std::rewind(file);
        uint8_t chunk[65536];
        size_t got = 0;
        while (error == ISK_OK && (got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
            if (source->owned.size() + got > ISK_MAX_FILE_BYTES)
                error = ISK_ERR_TOO_LARGE;
            else
                source->owned.insert(source->owned.end(), chunk, chunk + got);
        }
        if (error == ISK_OK && std::ferror(file))
            error = ISK_ERR_FILE_OPEN;
    } catch (const std::bad_alloc&) {
        error = ISK_ERR_NO_MEMORY;
    }
    std::fclose(file);
    if (error != ISK_OK) {
        delete source;
        SetError(error);
        return nullptr;
    }
    source->data = source->owned.data();
    source->size = static_cast<uint32_t>(source->owned.size());
    SetError(ISK_OK);
    return source;
}

HISSRC IS40_OpenMemorySource(const uint8_t* data, uint32_t size)
{
    if (!data && size) {
        SetError(ISK_ERR_BAD_ARGUMENT);
        return nullptr;
    }
    auto* source = new (std::nothrow) ImagingKitSource;
    if (!source) {
        SetError(ISK_ERR_NO_MEMORY);
        return nullptr;
    }
    source->data = data;
    source->size = size;
    SetError(ISK_OK);
    return source;
}

int32_t IS40_Seek(HISSRC source, int32_t offset, int32_t origin)
{
    if (!source || origin < 0 || origin > 2) {
        SetError(ISK_ERR_BAD_ARGUMENT);
        return 0;
    }
    const int64_t base = origin == 0 ? 0 : origin == 1 ? source->position : source->size;
    const int64_t target = base + offset;
    if (target < 0 || target > source->size) {
        SetError(ISK_ERR_BAD_ARGUMENT);
        return 0;
    }
    source->position = static_cast<uint32_t>(target);
    SetError(ISK_OK);
    return 1;
}

int32_t IS40_CloseSource(HISSRC source)
{
    if (!source) {
        SetError(ISK_ERR_BAD_ARGUMENT);
        return 0;
    }
    delete source;
    SetError(ISK_OK);
    return 1;
}
