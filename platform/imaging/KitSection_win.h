#pragma once
// A memory device context holding a top-down 24-bit DIB section: where the kit's GDI side draws
// and reads pixels.

#include <windows.h>

#include <cstddef>
#include <cstdint>

namespace imaging {

// Bytes of a DIB row: rows are padded to 4 bytes.
inline size_t PaddedRow(uint32_t width, uint32_t depth) { return ((size_t{width} * depth + 31) / 32) * 4; }

class SectionDC {
public:
    SectionDC(uint32_t width, uint32_t height);
    ~SectionDC();
    SectionDC(const SectionDC&) = delete;
    SectionDC& operator=(const SectionDC&) = delete;

    bool Ok() const { return m_bits != nullptr && m_hOld != nullptr; }
    HDC Dc() const { return m_hDC; }
    // The section's rows (B,G,R) as unpadded R,G,B rows of out.
    void ToRGB(uint32_t width, uint32_t height, uint8_t* out) const;

private:
    size_t m_row;
    HDC m_hDC = nullptr;
    HBITMAP m_hSection = nullptr;
    HGDIOBJ m_hOld = nullptr;
    uint8_t* m_bits = nullptr;
};

} // namespace imaging
