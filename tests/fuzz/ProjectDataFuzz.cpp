// The project file "_proj.dat": header, project information, pages, dialogs and their objects.
#include "core/ProjectData.h"
#include "tests/fuzz/ArchiveRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::LoadFromArchive(data, size, [](CArchive& ar) {
        CProjectData project;
        project.Serialize(ar);
    });
    fuzz::LoadFromArchive(data, size, [](CArchive& ar) {
        CProjectData project;
        project.LoadHead(ar);
    });
    return 0;
}
