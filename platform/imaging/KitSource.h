#pragma once
// Internals shared by the kit's readers: the source record, the last error, a bounded byte reader and
// a stream over a source.

#include "platform/imaging/ImagingKit.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

// A memory source holds its bytes from the start. A file source holds the open file and reads it
// whole only when a reader needs every byte at once; the JPEG and PNG readers stream it instead, so
// that a large file is not held in memory beside the picture decoded from it.
struct ImagingKitSource {
    ImagingKitSource() = default;
    ImagingKitSource(const ImagingKitSource&) = delete;
    ImagingKitSource& operator=(const ImagingKitSource&) = delete;
    ~ImagingKitSource();

    std::FILE* file = nullptr;
    uint64_t fileAt = UINT64_MAX; // where the file was left, so that reading on needs no seek
    std::vector<uint8_t> owned;   // a file source's content once read whole
    const uint8_t* data = nullptr; // every byte, when held
    uint32_t size = 0;
    uint32_t position = 0;
};

namespace imaging {

void SetError(int32_t code);

// Writes the size and depth a header query was asked for (any output may be null).
void StoreDims(uint32_t* width, uint32_t* height, uint32_t* depth, uint32_t w, uint32_t h, uint32_t d);

// The bytes of a source from its position on.
struct ByteView {
    const uint8_t* data = nullptr;
    size_t size = 0;
};
// Reads a file source whole first when it is not yet. False with the error set for a null source
// (ISK_ERR_BAD_ARGUMENT) or a file that cannot be read (ISK_ERR_FILE_OPEN, ISK_ERR_NO_MEMORY).
bool SourceBytes(HISSRC source, ByteView& bytes);

// Reads a source piece by piece from its position on, without reading a file source whole.
class SourceStream {
public:
    explicit SourceStream(HISSRC source) : m_source(source), m_offset(source ? source->position : 0) {}
    // Copies up to count bytes and returns how many: fewer at the end of the source or when the file
    // cannot be read.
    size_t Read(uint8_t* out, size_t count);
    // The bytes after the position reached.
    uint64_t Left() const { return m_source && m_offset < m_source->size ? m_source->size - m_offset : 0; }

private:
    HISSRC m_source;
    uint64_t m_offset;
};

// Reads fixed-width fields; every read past the end gives 0 and marks the reader failed.
class ByteReader {
public:
    explicit ByteReader(ByteView bytes) : m_bytes(bytes) {}
    uint8_t U8();
    uint16_t U16LE();
    uint32_t U32LE();
    uint16_t U16BE();
    uint32_t U32BE();
    void Skip(size_t count);
    void Seek(size_t offset);
    size_t Position() const { return m_position; }
    size_t Remaining() const { return m_position <= m_bytes.size ? m_bytes.size - m_position : 0; }
    const uint8_t* Here() const { return m_bytes.data + m_position; }
    bool Failed() const { return m_failed; }

private:
    bool Take(size_t count);
    ByteView m_bytes;
    size_t m_position = 0;
    bool m_failed = false;
};

} // namespace imaging
