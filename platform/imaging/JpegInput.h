#pragma once
// A JPEG source as libjpeg reads it: piece by piece, closed like a whole file when it ends early.

#include "platform/imaging/KitSource.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace imaging {

// Hands a source to the decoder 64 KB at a time and follows the JPEG markers as they pass. A source
// that ends before its end-of-image marker is closed the way a whole file is: the bytes up to the
// end of the scan data or of the last marker segment that is complete, then an end-of-image marker
// made up for it. A marker segment that the source cuts short is left out whole, so the decoder
// never reads the end marker as the fields of a table; it sees a scan that stops early, whose
// blocks without data it leaves flat, and shows the scans and rows it read.
class JpegInput {
public:
    explicit JpegInput(HISSRC source);

    // The next piece; false once the source, and the end marker made up for it, have been handed out.
    bool Next(const uint8_t*& data, size_t& size);
    // Whether the source ended early and an end marker was made up for it.
    bool Closed() const { return m_closed; }
    // The source's bytes that the decoder has not read, given how many of the last piece it has
    // not read; the made-up end marker does not count.
    uint64_t Unread(size_t unreadInPiece) const;

private:
    enum class At : uint8_t { Markers, MarkerFF, LengthHigh, LengthLow, Segment, Scan, ScanFF, End };

    // Follows the markers over the piece's bytes (the first at offset pieceAt of the source); when
    // one is cut short, shortens the piece to the bytes before it.
    size_t Track(uint64_t pieceAt, size_t size, bool last);
    void StartMarker(uint64_t at, At from);
    // Ends the piece at size with a made-up end marker.
    size_t Close(size_t size);

    SourceStream m_stream;
    uint64_t m_total;       // the source's bytes from its position on
    uint64_t m_read = 0;    // of those, read from the source so far
    std::vector<uint8_t> m_buffer;
    static constexpr size_t kHeldMost = 3; // 0xFF, the code and the length's first byte
    std::array<uint8_t, kHeldMost> m_held{}; // the start of a marker that the last piece ended in
    size_t m_heldCount = 0;
    bool m_closed = false;
    bool m_done = false;
    At m_at = At::Markers;
    At m_markerFrom = At::Markers; // where the marker being read began: between segments or in scan data
    uint64_t m_markerAt = 0;       // the offset of its 0xFF
    uint8_t m_code = 0;
    uint32_t m_lengthHigh = 0;
    uint64_t m_segmentLeft = 0;
};

} // namespace imaging
