#pragma once
// The header of a Shockwave Flash file: signature, version and the movie's frame size, and the
// version of the Flash player control registered on the machine.
//
// The file is outside data: the frame rectangle is read by a bit reader that never passes the
// bytes really read, and a compressed file is inflated only as far as the rectangle needs, with
// the length the file declares checked first.

#include <cstdio>

#include "platform/classlib/object.h"
#include "platform/classlib/text.h"
#include "platform/classlib/types.h"

class CKoFlashFileInfo : public CObject {
    DECLARE_DYNAMIC(CKoFlashFileInfo)

public:
    // The 8-byte file header and the longest frame rectangle: a 5-bit width and four 31-bit
    // values make 129 bits, 17 bytes.
    static constexpr UINT kHeaderSize = 8 + 17;

    CKoFlashFileInfo();
    ~CKoFlashFileInfo() override;

    // The path names an existing file (not a folder) that starts with a valid Flash header. The
    // intro and the Dialog library's splash functions take a movie's size through Open and
    // GetFrameSize.
    BOOL Open(LPCTSTR lpszPath);
    // The frame size in pixels; FALSE (both 0) when no Flash player control is registered or the
    // rectangle is not all there.
    BOOL GetFrameSize(int& nWidth, int& nHeight);
    // The same without asking for the player control.
    BOOL ReadFrameSize(int& nWidth, int& nHeight);

    BOOL ReadHeader();
    BOOL IsValidSignature() const;

    const BYTE* GetHeader() const { return m_header; }
    // How many bytes of the header buffer came from the file.
    UINT GetHeaderLength() const { return m_nHeaderLength; }

private:
    BOOL ReadCompressed(std::FILE* pFile, DWORD dwDeclaredLength);
    void StartBits(UINT nByte);
    // nBits (at most 31) bits, most significant first; FALSE when the header's bytes run out.
    BOOL ReadBits(UINT nBits, DWORD& dwValue);
    BOOL ReadSignedBits(UINT nBits, int& nValue);

    BYTE m_header[kHeaderSize];
    UINT m_nHeaderLength;
    CString m_strPath;
    UINT m_nBitsLeft;
    BYTE m_byCurrent;
    UINT m_nNextByte;
};

// The path's attributes can be read and it is not a folder.
BOOL FileExists(LPCTSTR lpszPath);

// The file version of the registered Flash player control: FALSE when none is registered; all
// four 0 when its file carries no version information.
BOOL GetFlashPlayerVersion(int& nMajor, int& nMinor, int& nBuild, int& nRevision);
// The major version of the registered Flash player control, -1 when none is registered.
int GetFlashPlayerMajorVersion();
