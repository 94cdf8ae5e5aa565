// A JPEG source as libjpeg reads it, closed like a whole file when it ends early.
#include "platform/imaging/JpegInput.h"

#include <algorithm>
#include <cstring>

namespace imaging {

namespace {

constexpr size_t kPiece = 65536;
constexpr uint8_t kStartOfScan = 0xDA;
constexpr uint8_t kEndOfImage = 0xD9;

// Markers without a length: restart markers, start and end of image, and the temporary marker.

} // namespace

JpegInput::JpegInput(HISSRC source)
    : m_stream(source), m_total(m_stream.Left()), m_buffer(kHeldMost + kPiece + 2)
{
}

bool JpegInput::Next(const uint8_t*& data, size_t& size)
{
    if (m_done)
        return false;
    std::copy_n(m_held.begin(), m_heldCount, m_buffer.begin());
    const uint64_t pieceAt = m_read - m_heldCount;
    const size_t got = m_stream.Read(m_buffer.data() + m_heldCount, kPiece);
    m_read += got;
    // A source that gives fewer bytes than asked for has none after them.
    const bool last = got < kPiece || m_read >= m_total;
    const size_t count = Track(pieceAt, m_heldCount + got, last);
    if (last)
        m_done = true;
    data = m_buffer.data();
    size = count;
    return count > 0;
}

uint64_t JpegInput::Unread(size_t unreadInPiece) const
{
    const uint64_t inSource = m_done || m_read >= m_total ? 0 : m_total - m_read;
    const size_t madeUp = m_closed ? std::min<size_t>(unreadInPiece, 2) : 0;
    return inSource + m_heldCount + unreadInPiece - madeUp;
}

void JpegInput::StartMarker(uint64_t at, At from)
{
    m_markerAt = at;
    m_markerFrom = from;
    m_at = from == At::Scan ? At::ScanFF : At::MarkerFF;
}

size_t JpegInput::Close(size_t size)
{
    m_buffer[size] = 0xFF;
    m_buffer[size + 1] = kEndOfImage;
    m_closed = true;
    m_done = true;
    m_at = At::End;
    return size + 2;
}

size_t JpegInput::Track(uint64_t pieceAt, size_t size, bool last)
{
    m_heldCount = 0;
    size_t i = 0;
    while (i < size && m_at != At::End) {
        const uint8_t b = m_buffer[i];
        switch (m_at) {
        case At::Markers:
            if (b == 0xFF)
                StartMarker(pieceAt + i, At::Markers);
            ++i;
            break;
        case At::Scan: {
            const void* ff = std::memchr(&m_buffer[i], 0xFF, size - i);
            if (!ff) {
                i = size;
                break;
            }
            i = static_cast<size_t>(static_cast<const uint8_t*>(ff) - m_buffer.data());
            StartMarker(pieceAt + i, At::Scan);
            ++i;
            break;
        }
        case At::MarkerFF:
        case At::ScanFF:
            ++i;
            if (b == 0xFF) {
                m_markerAt = pieceAt + i - 1; // a fill byte: the marker starts at the last 0xFF
            } else if (b == 0x00 || (b >= 0xD0 && b <= 0xD7)) {
                m_at = m_markerFrom; // a stuffed zero or a restart marker in scan data (garbage between segments)
            } else if (b == kEndOfImage) {
                m_at = At::End;
            } else if (b == 0xD8 || b == 0x01) {
                m_at = At::Markers; // the start-of-image and temporary markers have no length
            } else {
                m_code = b;
                m_at = At::LengthHigh;
            }
            break;
        case At::LengthHigh:
            m_lengthHigh = b;
            m_at = At::LengthLow;
            ++i;
            break;
        case At::LengthLow: {
            const uint32_t length = (m_lengthHigh << 8) | b;
            // The segment runs from the length field on; one that the source cuts short is left out.
            if (m_markerAt + 2 + length > m_total)
                return Close(static_cast<size_t>(m_markerAt - pieceAt));
            m_segmentLeft = length >= 2 ? length - 2 : 0;
            m_at = At::Segment;
            ++i;
            break;
        }
        case At::Segment: {
            const size_t take = static_cast<size_t>(std::min<uint64_t>(m_segmentLeft, size - i));
            m_segmentLeft -= take;
            i += take;
            break;
        }
        case At::End:
            break;
        }
        if (m_at == At::Segment && m_segmentLeft == 0)
            m_at = m_code == kStartOfScan ? At::Scan : At::Markers;
    }
    const bool inMarker = m_at == At::MarkerFF || m_at == At::ScanFF || m_at == At::LengthHigh ||
                          m_at == At::LengthLow;
    if (!last && inMarker) {
        // The marker's first bytes wait for the rest of it in the next piece.
        const auto from = static_cast<size_t>(m_markerAt - pieceAt);
        m_heldCount = size - from;
        std::copy_n(m_buffer.begin() + static_cast<std::ptrdiff_t>(from), m_heldCount, m_held.begin());
        m_at = m_markerFrom;
        return from;
    }
    if (!last || m_at == At::End)
        return size;
    return Close(inMarker ? static_cast<size_t>(m_markerAt - pieceAt) : size);
}

} // namespace imaging
