#include "core/TechnologyIcon.h"

#include <ocidl.h>
#include <olectl.h>

#include <cstring>
#include <vector>

#include "util/ArchiveMember.h"

namespace {

constexpr int kIconSize = 32;

// The picture of an image held in memory; null when the bytes are no image.
IPicture* LoadPicture(const std::vector<BYTE>& data)
{
    HGLOBAL hMemory = ::GlobalAlloc(GMEM_MOVEABLE, data.size());
    if (hMemory == nullptr)
        return nullptr;
    void* pMemory = ::GlobalLock(hMemory);
    if (pMemory == nullptr) {
        ::GlobalFree(hMemory);
        return nullptr;
    }
    std::memcpy(pMemory, data.data(), data.size());
    ::GlobalUnlock(hMemory);
    IStream* pStream = nullptr;
    if (FAILED(::CreateStreamOnHGlobal(hMemory, TRUE, &pStream))) {  // the stream frees the memory
        ::GlobalFree(hMemory);
        return nullptr;
    }
    IPicture* pPicture = nullptr;
    if (FAILED(::OleLoadPicture(pStream, static_cast<LONG>(data.size()), FALSE, IID_IPicture,
                                reinterpret_cast<void**>(&pPicture))))
        pPicture = nullptr;
    pStream->Release();
    return pPicture;
}

}  // namespace

HBITMAP LoadTechnologyIcon(const CString& strArchivePath, const CString& strMember)
{
    std::vector<BYTE> data;
    if (strMember.IsEmpty() || ReadArchiveMember(strArchivePath, strMember, data) != ArchiveMemberResult::kRead ||
        data.empty())
        return nullptr;
    IPicture* pPicture = LoadPicture(data);
    if (pPicture == nullptr)
        return nullptr;

    OLE_XSIZE_HIMETRIC nWidth = 0;
    OLE_YSIZE_HIMETRIC nHeight = 0;
    pPicture->get_Width(&nWidth);
    pPicture->get_Height(&nHeight);
    HBITMAP hBitmap = nullptr;
    HDC hScreen = ::GetDC(nullptr);
    HDC hMemory = ::CreateCompatibleDC(hScreen);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = kIconSize;
    info.bmiHeader.biHeight = kIconSize;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    void* pBits = nullptr;
    if (hMemory != nullptr && nWidth > 0 && nHeight > 0)
        hBitmap = ::CreateDIBSection(hScreen, &info, DIB_RGB_COLORS, &pBits, nullptr, 0);
    if (hBitmap != nullptr) {
        HGDIOBJ hOld = ::SelectObject(hMemory, hBitmap);
        // Uncovered pixels show through the list's mask colour.
        HBRUSH hMask = ::CreateSolidBrush(RGB(0xFF, 0x00, 0xFF));
        RECT rect{0, 0, kIconSize, kIconSize};
        ::FillRect(hMemory, &rect, hMask);
        ::DeleteObject(hMask);
        // Pictures are measured bottom-up in HIMETRIC units.
        if (FAILED(pPicture->Render(hMemory, 0, 0, kIconSize, kIconSize, 0, nHeight, nWidth, -nHeight, nullptr))) {
            ::SelectObject(hMemory, hOld);
            ::DeleteObject(hBitmap);
            hBitmap = nullptr;
        } else {
            ::SelectObject(hMemory, hOld);
        }
    }
    if (hMemory != nullptr)
        ::DeleteDC(hMemory);
    ::ReleaseDC(nullptr, hScreen);
    pPicture->Release();
    return hBitmap;
}
