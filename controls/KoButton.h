#pragma once
// A button skin: a ".btn" zip archive holding the manifest "_manifest.xml" and the images of the
// six visual states of a Button object. CKoButton lists the archive, reads the manifest, and
// decodes each named image once (states may share one). Drawing and hit testing belong to the
// Button object, which reads the values below directly.

#include "platform/classlib/collections.h"
#include "platform/classlib/object.h"
#include "platform/classlib/text.h"
#include "util/ISImageEx.h"

#include <cstdint>
#include <memory>
#include <vector>

class CKoZipDir;
class CKoZipEntryInfo;

// One decoded image of a skin: the member it came from and the picture at its own depth.
class CKoBtnImageData : public CObject {
public:
    CKoBtnImageData() = default;
    CKoBtnImageData(const CKoBtnImageData&) = delete;
    CKoBtnImageData& operator=(const CKoBtnImageData&) = delete;
    ~CKoBtnImageData() override = default;

    // Decodes a picture held in memory: TGA when bTga (an alpha channel is kept), else by its
    // content (a 32-bit PNG keeps its alpha). False when the content is not a picture the image
    // class reads; the image is then left empty.
    bool Decode(const std::uint8_t* pData, std::uint32_t nSize, bool bTga);

    CString m_strName;
    CISImageEx m_image;
};

// The caption values of one visual state.
struct KoButtonState {
    CString strImage;       // archive member of the state's image
    std::uint32_t nFontColor; // 0x00BBGGRR
    int nDeltaX;
    int nDeltaY;
};

class CKoButton {
public:
    // State indices: the Button object's visual state uses the same numbering.
    enum State : int {
        stateUpNormal = 0,
        stateUpHighlight = 1,
        stateUpDisabled = 2,
        stateDownNormal = 3,
        stateDownHighlight = 4,
        stateDownDisabled = 5,
        stateCount = 6,
    };

    CKoButton();
    CKoButton(const CKoButton&) = delete;
    CKoButton& operator=(const CKoButton&) = delete;
    virtual ~CKoButton();

    // Frees every image and sets every value to its default.
    void Reset();
    // Loads a skin file. False for an empty or missing path, an unreadable archive or a manifest
    // that is ill-formed or lacks a state or a state's image name; true otherwise, whether or not
    // every state's image could be decoded.
    bool LoadFromFile(LPCTSTR lpszPath);
    // Reads the manifest's values into the skin; false as LoadFromFile describes.
    bool ReadManifest(const CString& strText);

    // The decoded image of a state as loaded; null for an unknown state or one without an image.
    const CKoBtnImageData* GetStateImageData(int nState) const;
    int GetLoadedImageCount() const { return static_cast<int>(m_images.GetCount()); }

    // Why the last load failed (empty after a success).
    CString m_strError;

    CString m_strPath;
    int m_nType;
    CString m_strName, m_strDesc, m_strAuthor, m_strCopyright, m_strURL, m_strEmail, m_strOther;
    // Alpha at or below which a pixel of a 32-bit state image is not part of the button; -1: no test.
    int m_nHitThreshold;
    CString m_strCaption;
    CString m_strFontFace;
    int m_nFontCharSet;
    int m_nFontSize;
    int m_bFontBold, m_bFontItalic, m_bFontUnderline, m_bFontStrikeout;
    int m_nCenterX; // percent of the width
    int m_nCenterY; // percent of the height
    KoButtonState m_states[stateCount];

private:
    void LoadStateImages(const CKoZipDir& dir);
    CKoBtnImageData* LoadImageMember(const CString& strName, const CKoZipDir& dir);
    // Extracts a listed member of the loaded file; false when it is encrypted, larger than a file
    // the imaging kit loads, or the extraction fails.
    bool ExtractMember(const CKoZipEntryInfo& entry, std::vector<std::uint8_t>& data);

    CPtrList m_images; // owned CKoBtnImageData records
    CKoBtnImageData* m_pStateImages[stateCount];
};

// One user's state images of a skin (which several users may share) at the user's size.
class CKoButtonSizes {
public:
    CKoButtonSizes() = default;
    CKoButtonSizes(const CKoButtonSizes&) = delete;
    CKoButtonSizes& operator=(const CKoButtonSizes&) = delete;

    // The state's image at the size asked for: the loaded image when nWidth or nHeight is -1 or
    // both equal its size, else the state's resized copy (made once per size; when resizing fails,
    // the loaded image). Null for an unknown state or one without an image. The user owns the
    // result until the next call for the state at another size or Reset; a user that shows
    // another skin resets first.
    const CISImageEx* Get(const CKoButton& skin, int nState, int nWidth, int nHeight);
    void Reset();

private:
    std::unique_ptr<CISImageEx> m_pResized[CKoButton::stateCount];  // null until asked for
};
