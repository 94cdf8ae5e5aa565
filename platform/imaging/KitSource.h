#pragma once
// Internals shared by the kit's readers: the source record, the last error and a bounded byte reader.

#include "platform/imaging/ImagingKit.h"

#include <cstddef>
#include <cstdint>
#include <vector>

struct ImagingKitSource {
    std::vector<uint8_t> owned; // a file source's content
    const uint8_t* data = nullptr;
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
// False (with ISK_ERR_BAD_ARGUMENT set) for a null source.
bool SourceBytes(HISSRC source, ByteView& bytes);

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
