// Picture sources over files and memory blocks, and the kit's last error.
#include "platform/imaging/KitSource.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

namespace imaging {

namespace {
// Each thread keeps its own last error, so a call on one thread never overwrites the error another
// thread is about to read.
thread_local int32_t g_lastError = ISK_OK;
}

void SetError(int32_t code) { g_lastError = code; }

// Each output is written only when its pointer is not null, so a caller may ask for the width
// alone.
void StoreDims(uint32_t* width, uint32_t* height, uint32_t* depth, uint32_t w, uint32_t h, uint32_t d)
{
    if (width)
        *width = w;
    if (height)
        *height = h;
    if (depth)
        *depth = d;
}

namespace {

// The whole file from its start, no more than ISK_MAX_FILE_BYTES; sizeHint (the length found when
// the file was opened, or 0) sizes the buffer once.
int32_t ReadWhole(std::FILE* file, size_t sizeHint, std::vector<uint8_t>& bytes)
{
    // A bad_alloc from reserve or insert becomes ISK_ERR_NO_MEMORY instead of leaving the
    // function.
    try {
        bytes.clear();
        bytes.reserve(sizeHint);
        // The file may have been left anywhere by streamed reads or by the first-byte probe made
        // at open, so reading starts again from byte 0.
        if (std::fseek(file, 0, SEEK_SET) != 0)
            return ISK_ERR_FILE_OPEN;
        uint8_t chunk[65536];
        size_t got = 0;
        // fread gives 0 both at the end and on an error, which ferror tells apart after the loop;
        // the cap is checked before each append, so the vector never holds more than
        // ISK_MAX_FILE_BYTES.
        while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
            if (bytes.size() + got > ISK_MAX_FILE_BYTES)
                return ISK_ERR_TOO_LARGE;
            bytes.insert(bytes.end(), chunk, chunk + got);
        }
        return std::ferror(file) ? ISK_ERR_FILE_OPEN : ISK_OK;
    } catch (const std::bad_alloc&) {
        return ISK_ERR_NO_MEMORY;
    }
}

} // namespace

bool SourceBytes(HISSRC source, ByteView& bytes)
{
    if (!source) {
        SetError(ISK_ERR_BAD_ARGUMENT);
        return false;
    }
    // Only a file source that holds no bytes yet is read; afterwards data points into owned, so
    // later calls and SourceStream take the memory path.
    if (!source->data && source->file) {
        // Reading whole moves the file, so the remembered position is dropped and a streamed read
        // after a failure seeks again.
        source->fileAt = UINT64_MAX;
        const int32_t error = ReadWhole(source->file, source->size, source->owned);
        if (error != ISK_OK) {
            // Swapping with an empty vector frees the partly filled memory, which clear alone
            // would keep.
            std::vector<uint8_t>().swap(source->owned);
            SetError(error);
            return false;
        }
        source->data = source->owned.data();
        source->size = static_cast<uint32_t>(source->owned.size());
        // The position may have been set against the length measured at open; if fewer bytes were
        // read, it is clamped so that size - position below cannot wrap.
        if (source->position > source->size)
            source->position = source->size;
    }
    // For example size 100 and position 30 give the 70 bytes from data + 30.
    bytes.data = source->data + source->position;
    bytes.size = source->size - source->position;
    return true;
}

size_t SourceStream::Read(uint8_t* out, size_t count)
{
    if (!m_source || m_offset >= m_source->size)
        return 0;
    // For example size 1000, offset 900 and count 4096 copy 100 bytes.
    count = static_cast<size_t>(std::min<uint64_t>(count, m_source->size - m_offset));
    size_t got = count;
    if (m_source->data) {
        std::memcpy(out, m_source->data + m_offset, count);
    } else if (!m_source->file || (m_source->fileAt != m_offset &&
                                   std::fseek(m_source->file, static_cast<long>(m_offset), SEEK_SET) != 0)) {
        // With no file, or when the needed seek fails, nothing is read and fileAt is forgotten so
        // that the next call seeks again.
        got = 0;
        m_source->fileAt = UINT64_MAX;
    } else {
        // The seek above is skipped when the file was left exactly at this offset, so sequential
        // reads need none; fileAt counts only the bytes actually read.
        got = std::fread(out, 1, count, m_source->file);
        m_source->fileAt = m_offset + got;
    }
    m_offset += got;
    return got;
}

bool ByteReader::Take(size_t count)
{
    // Once failed a reader stays failed: the position is pinned at the end, so Remaining gives 0
    // and every read gives 0. Take only checks; the caller advances.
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
    // The top byte is widened to unsigned before the shift by 24, since a byte promoted to int and
    // shifted into the sign bit would overflow; the lower shifts fit in int.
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
    // An offset equal to the size is allowed and leaves nothing to read; one past it fails the
    // reader.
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

ImagingKitSource::~ImagingKitSource()
{
    // Only the file is closed; a memory source's data is the caller's, and owned frees itself.
    if (file)
        std::fclose(file);
}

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
    // nothrow new makes running out of memory an error code rather than an exception.
    auto* source = new (std::nothrow) ImagingKitSource;
    if (!source) {
        std::fclose(file);
        SetError(ISK_ERR_NO_MEMORY);
        return nullptr;
    }
    source->file = file;
    // setvbuf must come before any other operation on the stream.
    std::setvbuf(file, nullptr, _IOFBF, 65536);
    // The file is measured and its first byte read now, so that a file that cannot be read fails
    // here; one whose length cannot be found is read whole at once.
    long length = -1;
    if (std::fseek(file, 0, SEEK_END) == 0)
        length = std::ftell(file);
    uint8_t first = 0;
    imaging::ByteView whole;
    int32_t error = ISK_OK;
    // A length of -1 (unknown) passes this check and falls to reading the file whole below.
    if (length > static_cast<long>(ISK_MAX_FILE_BYTES)) {
        error = ISK_ERR_TOO_LARGE;
    } else if (std::fseek(file, 0, SEEK_SET) != 0 || (std::fread(&first, 1, 1, file) == 0 && std::ferror(file))) {
        error = ISK_ERR_FILE_OPEN;
    } else if (length >= 0) {
        source->size = static_cast<uint32_t>(length);
        // The probe left the file after its first byte, or at 0 when it was empty.
        source->fileAt = length > 0 ? 1 : 0;
    } else if (!imaging::SourceBytes(source, whole)) {
        error = IS40_GetLastError();
    }
    if (error != ISK_OK) {
        // Deleting the source closes the file through its destructor.
        delete source;
        SetError(error);
        return nullptr;
    }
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
    // The caller's bytes are referenced, not copied, so they must outlive the source.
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
    // Origins 0, 1 and 2 count from the start, the position and the end; 64-bit arithmetic keeps a
    // negative offset from wrapping, e.g. size 100, origin 2, offset -10 gives 90, offset 1 fails.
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
