#include "tools/project_builder/ProjectFile.h"

#include "platform/classlib/archive.h"
#include "tools/project_builder/DescriptionTable.h"
#include "tools/project_builder/MemberStream.h"

namespace builder {

void ProjectFile::ReadHeader(const DescriptionTable& header) {
    header.AllowOnly({"element1", "startup", "run_mode", "element4", "time", "element6", "element7", "folder",
                      "debug_window"});
    header_.m_nElement1 = header.Int("element1");
    header_.m_strStartupScript = ToText(header.Text("startup"));
    header_.m_nRunMode = header.Int("run_mode");
    header_.m_strElement4 = ToText(header.Text("element4"));
    header_.m_timeElement5 = CTime(header.Int64("time"));
    header_.m_nElement6 = header.Int("element6");
    header_.m_strElement7 = ToText(header.Text("element7"));
    header_.m_strProjectFolder = ToText(header.Text("folder"));
    header_.m_nDebugWindow = header.Flag("debug_window");
}

void ProjectFile::Store(CArchive& ar) {
    header_.Serialize(ar);
}

}  // namespace builder
