// Loading of button skins: the archive's listing, the manifest and the state images.
#include "controls/KoButton.h"

#include "platform/imaging/ImagingKit.h"
#include "util/KoXMLDocument.h"
#include "util/KoZip.h"
#include "util/ListObjects.h"

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The manifest's fixed member name; LoadFromFile finds it in the archive's listing by this name.
constexpr const char* kManifestName = "_manifest.xml";
// Up and Down share the three state element names; each group reads them through a pointer to its
// own three entries.
constexpr const char* kStateNames[CKoButton::stateCount] = {"Normal", "Highlight", "Disabled",
                                                            "Normal", "Highlight", "Disabled"};

// The size of a file in bytes; false when it cannot be opened.
bool FileSize(LPCTSTR lpszPath, std::uint64_t& nBytes)
{
    std::FILE* file = std::fopen(lpszPath, "rb");
    if (!file)
        return false;
#ifdef _WIN32
    // The size comes from seeking to the end; the 64-bit seek and tell are used so that files
    // above 2 GB are not cut short.
    const bool bEnd = _fseeki64(file, 0, SEEK_END) == 0;
    const long long nEnd = bEnd ? _ftelli64(file) : -1;
#else
    const bool bEnd = fseeko(file, 0, SEEK_END) == 0;
    const long long nEnd = bEnd ? static_cast<long long>(ftello(file)) : -1;
#endif
    std::fclose(file);
    if (nEnd < 0)
        return false;
    nBytes = static_cast<std::uint64_t>(nEnd);
    return true;
}

// "RRGGBB" (an optional 0x allowed) as 0x00BBGGRR.
std::uint32_t ParseColour(const CString& strText)
{
    // Base 16 lets strtol accept the optional 0x prefix and read an unparseable text as 0; the
    // bytes are then swapped, so "FF8000" gives 0x008000FF.
    const auto rgb = static_cast<std::uint32_t>(std::strtol(strText.GetString(), nullptr, 16));
    return ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
}

// Reads the named children of the element under the cursor, each found wherever it stands
// among its siblings.
class ManifestReader {
public:
    explicit ManifestReader(CKoXMLDocument& doc) : m_doc(doc) {}

    bool Find(const char* pszName)
    {
        // The child position is reset before every search, which is why a manifest's children can
        // stand in any order.
        m_doc.ResetChildPos();
        return m_doc.FindChildElem(pszName);
    }
    void Text(const char* pszName, CString& strValue)
    {
        if (Find(pszName))
            strValue = m_doc.GetChildData();
    }
    void Int(const char* pszName, int& nValue)
    {
        if (Find(pszName))
            nValue = std::atoi(m_doc.GetChildData().GetString());
    }
    void Colour(const char* pszName, std::uint32_t& nValue)
    {
        if (Find(pszName))
            nValue = ParseColour(m_doc.GetChildData());
    }
    // Steps into the named child; false when there is none.
    bool Into(const char* pszName) { return Find(pszName) && m_doc.IntoElem(); }
    void Out() { m_doc.OutOfElem(); }

private:
    CKoXMLDocument& m_doc;
};

// One of Up and Down with its three states; false when the group, a state or a state's image
// name is missing (the other values are still read).
bool ReadStateGroup(ManifestReader& reader, const char* pszGroup, KoButtonState* pStates,
                    const char* const* ppszStates)
{
    if (!reader.Into(pszGroup))
        return false;
    bool bComplete = true;
    // A missing state does not stop the loop, so the other states still get their values.
    for (int i = 0; i < 3; ++i) {
        if (!reader.Into(ppszStates[i])) {
            bComplete = false;
            continue;
        }
        if (reader.Find("Image"))
            reader.Text("Image", pStates[i].strImage);
        else
            bComplete = false;
        reader.Colour("FontColor", pStates[i].nFontColor);
        reader.Int("DeltaX", pStates[i].nDeltaX);
        reader.Int("DeltaY", pStates[i].nDeltaY);
        reader.Out();
    }
    reader.Out();
    return bComplete;
}

bool IsTgaName(const CString& strName)
{
    return strName.GetLength() >= 4 && strName.Right(4).CompareNoCase(".tga") == 0;
}

} // namespace

// ---------------------------------------------------------------------------------------------

bool CKoBtnImageData::Decode(const std::uint8_t* pData, std::uint32_t nSize, bool bTga)
{
    // Non-TGA data is left for the image class to recognise by its content.
    if (m_image.LoadMemory(bTga ? ISIMG_TGA_RGB : ISIMG_UNDETERMINED, pData, nSize, true) != ISIMG_OK)
        return false;
    if (!bTga)
        return true;
    // The image class reads TGA pictures at 24 bits; a skin's alpha channel decides its drawing
    // and hit test, so a 32-bit picture is taken with its alpha.
    HISSRC source = IS40_OpenMemorySource(pData, nSize);
    std::uint32_t nWidth = 0, nHeight = 0, nDepth = 0;
    std::uint8_t* pPixels = nullptr;
    // Only a 32-bit TGA is read again; a 24-bit one is kept as the image class decoded it.
    if (source && IS40_GetTGADims(source, &nWidth, &nHeight, &nDepth) && nDepth == 32)
        pPixels = IS40_ReadTGA(source, &nWidth, &nHeight, 32, nullptr);
    IS40_CloseSource(source);
    // The alpha pixels replace the image's own only when their size matches and the image is first
    // made RGBA; otherwise the 24-bit picture stays and Decode still succeeds.
    if (pPixels && nWidth == static_cast<std::uint32_t>(m_image.GetWidth()) &&
        nHeight == static_cast<std::uint32_t>(m_image.GetHeight()) && m_image.ConvertToRGBA() == ISIMG_OK)
        std::memcpy(m_image.GetBits(), pPixels, std::size_t{nWidth} * nHeight * 4);
    IS40_FreeBuffer(pPixels);
    return true;
}

// ---------------------------------------------------------------------------------------------

CKoButton::CKoButton() : m_pStateImages{}
{
    // The constructor and the destructor both go through Reset, so a fresh object and a loaded one
    // keep the same defaults.
    Reset();
}

CKoButton::~CKoButton()
{
    Reset();
}

void CKoButton::Reset()
{
    // The list owns the decoded images; the state pointers only point into it, so they are simply
    // cleared.
    DeleteListObjects(m_images);
    for (CKoBtnImageData*& pImage : m_pStateImages)
        pImage = nullptr;
    m_strError.Empty();
    m_strPath.Empty();
    m_nType = 0;
    m_strName.Empty();
    m_strDesc.Empty();
    m_strAuthor.Empty();
    m_strCopyright.Empty();
    m_strURL.Empty();
    m_strEmail.Empty();
    m_strOther.Empty();
    m_nHitThreshold = 200;
    m_strCaption.Empty();
    m_strFontFace = "Arial";
    m_nFontCharSet = 0;
    m_nFontSize = 12;
    m_bFontBold = m_bFontItalic = m_bFontUnderline = m_bFontStrikeout = 0;
    m_nCenterX = 50;
    m_nCenterY = 50;
    for (KoButtonState& state : m_states)
        state = KoButtonState{CString(), 0xFFFFFF, 0, 0};
}

bool CKoButton::LoadFromFile(LPCTSTR lpszPath)
{
    // Every load starts from a reset, so values from a previous skin never mix with the new one.
    Reset();
    if (!lpszPath || !*lpszPath) {
        m_strError = "No button file";
        return false;
    }
    std::uint64_t nArchiveBytes = 0;
    if (!FileSize(lpszPath, nArchiveBytes)) {
        m_strError.Format("Button file not found: %s", lpszPath);
        return false;
    }
    m_strPath = lpszPath;

    CKoZipDir dir;
    // A failed listing is tried once more before the load gives up.
    int nResult = dir.ReadDirectory(lpszPath, "*.*", TRUE);
    if (nResult != 0)
        nResult = dir.ReadDirectory(lpszPath, "*.*", TRUE);
    if (nResult != 0) {
        m_strError.Format("Failed to load button file (#%d): %d", 23, nResult);
        return false;
    }

    CString strManifest;
    // A missing or unreadable manifest leaves the text empty, which ReadManifest then rejects.
    if (const CKoZipEntryInfo* pEntry = dir.FindEntry(kManifestName)) {
        std::vector<std::uint8_t> data;
        if (ExtractMember(*pEntry, data))
            strManifest = CString(reinterpret_cast<const char*>(data.data()), static_cast<int>(data.size()));
    }
    if (!ReadManifest(strManifest)) {
        // ExtractMember may already have set a more specific message, which is kept.
        if (m_strError.IsEmpty())
            m_strError = "The button file's manifest is missing or incomplete";
        return false;
    }
    // Image failures are not checked here: a state whose image cannot be found or decoded gets a
    // null image and the load still succeeds.
    LoadStateImages(dir);
    m_strError.Empty();
    return true;
}

bool CKoButton::ReadManifest(const CString& strText)
{
    CKoXMLDocument doc;
    // Ko_Button must be the document's root element; every other element is looked for among its
    // children.
    if (!doc.SetDoc(strText) || !doc.FindElem("Ko_Button"))
        return false;
    ManifestReader reader(doc);
    reader.Find("Version");
    reader.Int("Type", m_nType);
    if (reader.Into("Info")) {
        reader.Text("Name", m_strName);
        reader.Text("Desc", m_strDesc);
        reader.Text("Author", m_strAuthor);
        reader.Text("Copyright", m_strCopyright);
        reader.Text("URL", m_strURL);
        reader.Text("Email", m_strEmail);
        reader.Text("Other", m_strOther);
        reader.Out();
    }
    reader.Int("HitThreshold", m_nHitThreshold);
    if (reader.Into("Caption")) {
        reader.Text("Text", m_strCaption);
        if (reader.Into("Font")) {
            reader.Text("Face", m_strFontFace);
            reader.Int("CharSet", m_nFontCharSet);
            reader.Int("Size", m_nFontSize);
            reader.Int("Bold", m_bFontBold);
            reader.Int("Italic", m_bFontItalic);
            reader.Int("Underline", m_bFontUnderline);
            reader.Int("Strikeout", m_bFontStrikeout);
            reader.Out();
        }
        reader.Int("CenterX", m_nCenterX);
        reader.Int("CenterY", m_nCenterY);
        reader.Out();
    }
    // The Up group is read first and a failure stops before Down is looked at.
    if (!ReadStateGroup(reader, "Up", &m_states[stateUpNormal], &kStateNames[stateUpNormal]))
        return false;
    return ReadStateGroup(reader, "Down", &m_states[stateDownNormal], &kStateNames[stateDownNormal]);
}

const CKoBtnImageData* CKoButton::GetStateImageData(int nState) const
{
    return nState >= 0 && nState < stateCount ? m_pStateImages[nState] : nullptr;
}

const CISImageEx* CKoButtonSizes::Get(const CKoButton& skin, int nState, int nWidth, int nHeight)
{
    const CKoBtnImageData* pData = skin.GetStateImageData(nState);
    if (pData == nullptr)
        return nullptr;
    const CISImageEx& image = pData->m_image;
    // With -1 for either size, or the image's own size asked for, the loaded image itself is
    // handed out and no copy is made.
    if (nWidth == -1 || nHeight == -1 || (nWidth == image.GetWidth() && nHeight == image.GetHeight()))
        return &image;
    // Each state has one copy slot, so a new size overwrites the copy in place: asking for 128 by
    // 64 and then 100 by 50 leaves the first pointer showing 100 by 50.
    std::unique_ptr<CISImageEx>& pCopy = m_pResized[nState];
    if (pCopy != nullptr && pCopy->IsValid() && pCopy->GetWidth() == nWidth && pCopy->GetHeight() == nHeight)
        return pCopy.get();
    if (pCopy == nullptr)
        pCopy = std::make_unique<CISImageEx>();
    if (pCopy->CopyFrom(image) == ISIMG_OK && pCopy->Resize(CSize(nWidth, nHeight)) == ISIMG_OK)
        return pCopy.get();
    // A failed copy or resize drops the slot, so the next call tries again rather than returning a
    // half-made image.
    pCopy.reset();
    return &image;
}

void CKoButtonSizes::Reset()
{
    for (std::unique_ptr<CISImageEx>& pCopy : m_pResized)
        pCopy.reset();
}

void CKoButton::LoadStateImages(const CKoZipDir& dir)
{
    for (int i = 0; i < stateCount; ++i)
        m_pStateImages[i] = LoadImageMember(m_states[i].strImage, dir);
}

CKoBtnImageData* CKoButton::LoadImageMember(const CString& strName, const CKoZipDir& dir)
{
    for (POSITION pos = m_images.GetHeadPosition(); pos;) {
        auto* pImage = static_cast<CKoBtnImageData*>(m_images.GetNext(pos));
        // Names are matched without regard to case, so "Up.tga" and "up.TGA" share one decoded
        // image.
        if (pImage->m_strName.CompareNoCase(strName) == 0)
            return pImage;
    }
    const CKoZipEntryInfo* pEntry = dir.FindEntry(strName);
    if (!pEntry)
        return nullptr;
    std::vector<std::uint8_t> data;
    if (!ExtractMember(*pEntry, data))
        return nullptr;
    auto* pImage = new CKoBtnImageData;
    // The decoder is chosen by the member's extension; any other name is identified by its
    // content.
    if (!pImage->Decode(data.data(), static_cast<std::uint32_t>(data.size()), IsTgaName(strName))) {
        delete pImage;
        return nullptr;
    }
    pImage->m_strName = strName;
    m_images.AddTail(pImage);
    return pImage;
}

bool CKoButton::ExtractMember(const CKoZipEntryInfo& entry, std::vector<std::uint8_t>& data)
{
    // The buffer's size comes from the archive's directory; the kit lists no member whose stored
    // bytes cannot give that size or do not fit in the file.
    const ZIPENTRYINFO& info = entry.m_info;
    const std::uint64_t nSize = info.uncompressedSize;
    // Encrypted members and those above the kit's file limit are refused before any memory is
    // allocated for them.
    const bool bPossible = !info.encrypted && nSize <= ISK_MAX_FILE_BYTES;
    if (!bPossible) {
        m_strError.Format("Failed to load button file (#%d): %s is damaged", 20, info.szFileName);
        return false;
    }
    // A member of size zero gets no buffer and a null pointer is passed to the extraction.
    data.assign(static_cast<std::size_t>(nSize), 0);
    CKoUnzipToMemory unzip;
    unzip.m_bQuiet = 1;
    const int nResult = unzip.ExtractMember(m_strPath, info.szFileName, data.empty() ? nullptr : data.data(),
                                            static_cast<DWORD>(nSize), nullptr);
    if (nResult != 0) {
        m_strError.Format("Failed to load button file (#%d): %d", 20, nResult);
        data.clear();
        return false;
    }
    return true;
}
