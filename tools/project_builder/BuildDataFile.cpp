/*
 * Turns a Lua project description into a data file. The description is loaded and checked against
 * a fixed set of top-level fields. A ProjectFile then reads the header, project, pages and dialogs
 * tables and stores the project member's bytes. A DataFile collects that member, the detect member
 * and, when a "fonts" field is present, the fonts member before writing the archive. The
 * page_count and truncate_proj fields alter the stored project bytes, while omit, rename and
 * wrong_password go to the DataFile, which accepts them only for members this build adds.
 */
#include "tools/project_builder/BuildDataFile.h"

#include "core/MissingTechnology.h"
#include "platform/classlib/archive.h"
#include "tools/project_builder/DataFile.h"
#include "tools/project_builder/DescriptionTable.h"
#include "tools/project_builder/MemberStream.h"
#include "tools/project_builder/ProjectFile.h"
#include "util/KoTTF.h"

namespace builder {

namespace {

const char kProjectMember[] = "_proj.dat";
const char kDetectMember[] = "_detect.dat";

// Without a "detect" table, the list is serialized as it was constructed.
std::vector<uint8_t> DetectMember(const DescriptionTable& description) {
    CMissingTechnologyList detect;
    if (const auto table = description.Table("detect")) table->SetFields(detect);
    return StoreMember([&](CArchive& ar) { detect.Serialize(ar); });
}

// Each entry becomes a CKoTTFInfo appended to the manager's list before its fields are set, so the
// stored list keeps the description's order.
std::vector<uint8_t> FontsMember(const std::vector<DescriptionTable>& fonts) {
    CKoTTFManager manager;
    for (const auto& table : fonts) {
        auto* pFont = new CKoTTFInfo;
        manager.GetFonts().AddTail(pFont);
        table.SetFields(*pFont);
    }
    return StoreMember([&](CArchive& ar) { manager.SerializeFontList(ar); });
}

}  // namespace

void BuildDataFile(const std::string& descriptionPath, const std::string& outputPath) {
    const auto description = DescriptionTable::Load(descriptionPath);
    description.AllowOnly({"header", "project", "pages", "dialogs", "detect", "fonts", "omit", "rename",
                           "wrong_password", "page_count", "truncate_proj"});

    ProjectFile project;
    if (const auto header = description.Table("header")) project.ReadHeader(*header);
    if (const auto info = description.Table("project")) project.ReadProject(*info);
    project.ReadPages(description.TableList("pages"));
    project.ReadDialogs(description.TableList("dialogs"));
    // pageCount stays empty unless the description sets page_count.
    std::optional<int32_t> pageCount;
    if (description.Has("page_count")) pageCount = description.Int("page_count");
    auto projectBytes = project.Store(pageCount);
    if (description.Has("truncate_proj")) {
        const auto size = static_cast<int64_t>(projectBytes.size());
        const int64_t keep = description.Int64("truncate_proj");
        // keep must be strictly below the size, so the member is always shortened: a 300-byte
        // project accepts 0 to 299, and 0 leaves it empty.
        if (keep < 0 || keep >= size)
            throw DescriptionError("truncate_proj: expected a size from 0 to " + std::to_string(size - 1) +
                                   " (\"_proj.dat\" has " + std::to_string(size) + " bytes)");
        projectBytes.resize(static_cast<size_t>(keep));
    }

    DataFile data;
    // Decided by Has rather than by an empty list, so a present but empty fonts table still writes
    // a fonts member holding no fonts.
    const bool withFonts = description.Has("fonts");
    const auto fonts = description.TableList("fonts");
    // The fonts member is known only when it is written, so omitting or renaming it without a
    // fonts field is a DescriptionError.
    std::set<std::string> members = {kProjectMember, kDetectMember};
    if (withFonts) members.insert(CKoTTFManager::kMemberName);
    data.ReadOptions(description, members);
    data.Add({kProjectMember, std::move(projectBytes)});
    data.Add({kDetectMember, DetectMember(description)});
    if (withFonts) data.Add({CKoTTFManager::kMemberName, FontsMember(fonts)});
    data.Write(outputPath);
}

}  // namespace builder
