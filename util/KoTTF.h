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

    // Makes the face names unique without regard to case: a name already seen becomes "%s_%d"
    // with the lowest number from 1 that is not taken yet.
    void MakeFaceNamesUnique();
    // The face name as a file name of its own: path separators, characters files cannot hold and
    // control characters become "_", and a device name ("CON", "LPT1", ...) gets a "_" behind it.
    static CString SafeFileName(const CString& strFaceName);

#ifdef _WIN32
    // Reads "_fonts.dat" of the data file into the list (after removing what was installed).
    // A data file without that member has no fonts; false when the member cannot be extracted
    // (after a message box) or is damaged.
    bool LoadFontList(const char* pszArchivePath);
    // Installs for this process every font the system does not have, from files in a temporary
    // folder of its own.
    void InstallFonts();
    // Removes the installed fonts, their files and the temporary folder.
    void RemoveFonts();
    const CString& GetTempFolder() const { return m_strTempFolder; }
#endif

private:
    CObList m_fonts;  // owned CKoTTFInfo
    CString m_strTempFolder;  // empty until created
};
