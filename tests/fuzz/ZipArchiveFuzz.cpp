// Zip archives as the player and the Zip library read them: the directory, every member into
// memory (with and without the data file's key) and extraction into a folder.
#include "tests/fuzz/FuzzInput.h"
#include "util/ArchiveKey.h"
#include "util/KoLUAZipJobs.h"
#include "util/KoZip.h"

#include <filesystem>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = fuzz::ScratchFile(data, size, ".zip");
    CKoZipDir dir;
    if (dir.ReadDirectory(path.c_str(), "*.*", TRUE) == 0) {
        for (POSITION pos = dir.GetEntries().GetHeadPosition(); pos;) {
            const auto* entry = static_cast<const CKoZipEntryInfo*>(dir.GetEntries().GetNext(pos));
            std::vector<BYTE> buffer(entry->GetUncompressedSize());
            CKoUnzipToMemory unzip;
            unzip.m_bQuiet = 1;
            for (const char* password : {static_cast<const char*>(nullptr), GetArchiveKey()})
                unzip.ExtractMember(path.c_str(), entry->GetFileName(), buffer.data(),
                                    static_cast<DWORD>(buffer.size()), password);
        }
    }

    // Extraction the way the Zip library runs it: every member, with folders, replacing files.
    const std::string folder = fuzz::EmptyScratchFolder();
    CKoLUAUnzipFiles job;
    job.SetZipFile(path.c_str());
    job.SetDestination(folder.c_str());
    job.SetRecurse(TRUE);
    job.SetUseFolderNames(TRUE);
    job.SetOverwriteMode(2);
    job.Extract();
    std::filesystem::remove_all(folder);
    return 0;
}
