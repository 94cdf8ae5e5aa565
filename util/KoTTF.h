// Project fonts: the fonts the author packed into the data file as the member "_fonts.dat", read
// into a list that owns its entries.
#pragma once

#include "util/RecordVisitor.h"

class CArchive;

// One packed font: its face, character set and the font file's bytes.
class CKoTTFInfo : public CKoRecord {
    DECLARE_SERIAL(CKoTTFInfo)
public:
    CKoTTFInfo() = default;
    ~CKoTTFInfo() override = default;

    void Exchange(CRecordVisitor& visitor) override;

    int m_nReserved1 = 0;    // stored, not used
    BYTE m_nReserved2 = 0;   // stored, not used
    BYTE m_nCharSet = 0;
    CString m_strFaceName;
    CByteArray m_fontData;   // the font file
    CString m_strInstalledBase;  // set once the font is installed for the run; not stored
};

// The project's fonts. "_fonts.dat" holds exactly this list: a count, then each CKoTTFInfo with
// its class tag.
class CKoTTFManager {
public:
    // The member's name in the data file.
    static const char kMemberName[];

    CKoTTFManager() = default;
    CKoTTFManager(const CKoTTFManager&) = delete;
    CKoTTFManager& operator=(const CKoTTFManager&) = delete;
    ~CKoTTFManager();

    // Loads (replacing the list) or stores the list. Loading raises the archive exception on
    // damaged data and then leaves the list empty.
    void SerializeFontList(CArchive& ar);
    // Reads the member's bytes into the list; false (and an empty list) when they are damaged.
    bool ReadFontList(const BYTE* pData, size_t nSize);

    const CObList& GetFonts() const { return m_fonts; }
    CObList& GetFonts() { return m_fonts; }
    // Deletes every entry.
    void Clear();

private:
    CObList m_fonts;  // owned CKoTTFInfo
};
