// A memory drawing surface for pixel probes: a 32-bit top-down DIB section selected into a memory
// device context, filled with one colour at the start.
#pragma once

#include <windows.h>

#include <vector>

#include "platform/classlib/dc.h"
#include "platform/classlib/geometry.h"

class CProbeSurface {
public:
    explicit CProbeSurface(int nWidth = 400, int nHeight = 300, COLORREF crFill = RGB(255, 255, 255))
        : m_hDC(::CreateCompatibleDC(nullptr)), m_nWidth(nWidth), m_nHeight(nHeight), m_dc(m_hDC)
    {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = nWidth;
        info.bmiHeader.biHeight = -nHeight;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        void* pBits = nullptr;
        m_hBitmap = ::CreateDIBSection(m_hDC, &info, DIB_RGB_COLORS, &pBits, nullptr, 0);
        m_pBits = static_cast<const DWORD*>(pBits);
        m_hOld = ::SelectObject(m_hDC, m_hBitmap);
        const RECT all{0, 0, nWidth, nHeight};
        m_dc.FillSolidRect(&all, crFill);
    }
    ~CProbeSurface()
    {
        ::SelectObject(m_hDC, m_hOld);
        ::DeleteObject(m_hBitmap);
        ::DeleteDC(m_hDC);
    }
    CProbeSurface(const CProbeSurface&) = delete;
    CProbeSurface& operator=(const CProbeSurface&) = delete;

    CDC* DC() { return &m_dc; }
    COLORREF At(int x, int y) const { return ::GetPixel(m_hDC, x, y); }
    // Every pixel, row by row.
    std::vector<DWORD> Pixels() const
    {
        ::GdiFlush();
        return std::vector<DWORD>(m_pBits, m_pBits + static_cast<size_t>(m_nWidth) * m_nHeight);
    }
    // The pixels of the rectangle, row by row.
    std::vector<COLORREF> Pixels(const CRect& rect) const
    {
        std::vector<COLORREF> pixels;
        for (int y = rect.top; y < rect.bottom; ++y)
            for (int x = rect.left; x < rect.right; ++x) pixels.push_back(At(x, y));
        return pixels;
    }
    // How many pixels of the rectangle have the colour.
    int Count(const CRect& rect, COLORREF cr) const
    {
        int n = 0;
        for (int y = rect.top; y < rect.bottom; ++y)
            for (int x = rect.left; x < rect.right; ++x) n += At(x, y) == cr ? 1 : 0;
        return n;
    }

private:
    HDC m_hDC;
    int m_nWidth;
    int m_nHeight;
    CDC m_dc;
    HBITMAP m_hBitmap = nullptr;
    HGDIOBJ m_hOld = nullptr;
    const DWORD* m_pBits = nullptr;
};
