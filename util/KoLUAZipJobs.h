// The zip jobs of the Zip script library: extracting members of an archive into a folder and
// adding files to an archive, each one blocking run of the zip kit. Progress reaches the virtual
// hook OnProgress, which a derived class overrides to report it and to cancel.
#pragma once

#include "platform/classlib/collections.h"
#include "platform/classlib/text.h"
#include "platform/zip/ZipKit.h"

// Extracts the members that match the file patterns into the destination folder.
class CKoLUAUnzipFiles {
public:
    CKoLUAUnzipFiles();
    CKoLUAUnzipFiles(const CKoLUAUnzipFiles&) = delete;
    CKoLUAUnzipFiles& operator=(const CKoLUAUnzipFiles&) = delete;
    virtual ~CKoLUAUnzipFiles();

    // Paths longer than 259 characters and passwords longer than 99 are refused (FALSE); the run
    // then fails with the kit's code for a bad name or a bad password without touching anything.
    BOOL SetZipFile(LPCTSTR lpszZipFile);
    // The folder with every trailing separator replaced by exactly one (the system's own: "\").
    BOOL SetDestination(LPCTSTR lpszDestination);
    void SetRecurse(BOOL bRecurse);
    void SetUseFolderNames(BOOL bUseFolderNames);
    // 1: write new files and replace older ones; 2: replace any; anything else: keep existing files.
    void SetOverwriteMode(int nMode);
    void AddFileSpec(LPCTSTR lpszSpec);
    BOOL SetPassword(LPCTSTR lpszPassword);

    // The kit's code, 0 on success. Members whose names would leave the destination (an absolute
    // path, a drive, ".." parts) are refused by the kit and listed in GetRefusedMembers.
    int Extract();

    // Item text, percentage and selector (0 the per-member report, 1 the progress within a
    // member). Nonzero goes on, 0 cancels the run.
    virtual int OnProgress(LPCTSTR lpszItem, int nPercent, int nSelector);

    // The file patterns, each in double quotes, separated by one blank.
    CString BuildFileList() const;
    const CStringList& GetRefusedMembers() const { return m_refused; }

    UNZIPCMDSTRUCT m_cmd;

private:
    void FillCommand();
    static int32_t OnKitMessage(int32_t type, const char* text, const char* item, int32_t code,
                                uint32_t index, uint32_t count, void* userData);

    char m_szZipFile[260];
    char m_szDestination[260];
    int m_bNoFolderNames;
    int m_bRecurse;
    int m_nOverwriteMode;
    CStringList m_fileSpecs;
    int m_bPassword;
    char m_szPassword[100];
    int m_nRefusedSetting; // the kit code a refused setter leaves for the run, 0 when none
    CStringList m_refused;
};

// Adds the files that the file patterns name to the archive (created when missing).
class CKoLUAZipFiles {
public:
    CKoLUAZipFiles();
    CKoLUAZipFiles(const CKoLUAZipFiles&) = delete;
    CKoLUAZipFiles& operator=(const CKoLUAZipFiles&) = delete;
    virtual ~CKoLUAZipFiles();

    BOOL SetZipFile(LPCTSTR lpszZipFile);
    BOOL SetPassword(LPCTSTR lpszPassword);
    // Folder names are stored relative to each item's own folder; without, bare file names.
    void SetIncludeFolderNames(BOOL bInclude);
    void SetRecurse(BOOL bRecurse);
    void AddFileSpec(LPCTSTR lpszSpec);
    void ClearFileSpecs();
    // Clamped to 0..9.
    void SetCompressionLevel(int nLevel);

    // The kit's code, 0 on success.
    int Add();

    // As CKoLUAUnzipFiles::OnProgress.
    virtual int OnProgress(LPCTSTR lpszItem, int nPercent, int nSelector);

    CString BuildFileList() const;

    ZIPCMDSTRUCT m_cmd;

private:
    void FillCommand();

    CStringList m_fileSpecs;
    char m_szZipFile[260];
    int m_bPassword;
    char m_szPassword[100];
    int m_bIncludeFolderNames;
    int m_nCompressionLevel;
    int m_nRefusedSetting;
};
