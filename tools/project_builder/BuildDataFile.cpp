#include "tools/project_builder/BuildDataFile.h"

#include "platform/classlib/archive.h"
#include "tools/project_builder/DataFile.h"
#include "tools/project_builder/DescriptionTable.h"
#include "tools/project_builder/DetectFile.h"
#include "tools/project_builder/MemberStream.h"
#include "tools/project_builder/ProjectFile.h"

namespace builder {

namespace {

const char kProjectMember[] = "_proj.dat";
const char kDetectMember[] = "_detect.dat";

}  // namespace

void BuildDataFile(const std::string& descriptionPath, const std::string& outputPath) {
    const auto description = DescriptionTable::Load(descriptionPath);
    description.AllowOnly({"header", "detect", "omit", "rename", "wrong_password"});

    ProjectFile project;
    if (const auto header = description.Table("header")) project.ReadHeader(*header);
    DetectFile detect;
    if (const auto texts = description.Table("detect")) detect.Read(*texts);

    DataFile data;
    data.ReadOptions(description, {kProjectMember, kDetectMember});
    data.Add({kProjectMember, StoreMember([&](CArchive& ar) { project.Store(ar); })});
    data.Add({kDetectMember, StoreMember([&](CArchive& ar) { detect.Store(ar); })});
    data.Write(outputPath);
}

}  // namespace builder
