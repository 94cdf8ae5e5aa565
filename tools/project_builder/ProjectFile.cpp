/*
 * Builds the data of "_proj.dat" from the description and stores it. ReadHeader copies the header
 * table field by field. ReadProject, ReadPages and ReadDialogs fill records through SetFields.
 * Store serializes everything into one byte vector and can then overwrite the stored page count.
 */
#include "tools/project_builder/ProjectFile.h"

#include "objects/MenuDialog.h"
#include "objects/MenuPage.h"
#include "platform/classlib/archive.h"
#include "platform/classlib/exceptions.h"
#include "tools/project_builder/DescriptionTable.h"
#include "tools/project_builder/MemberStream.h"

namespace builder {

// Unlike SetFields, every header field is assigned: an absent key writes 0, an empty text or
// CTime(0), not the value the field had before.
void ProjectFile::ReadHeader(const DescriptionTable& header) {
    header.AllowOnly({"element1", "startup", "run_mode", "element4", "time", "element6", "element7", "folder",
                      "debug_window"});
    CProjectHeader& fields = data_.m_header;
    fields.m_nElement1 = header.Int("element1");
    fields.m_strStartupScript = ToText(header.Text("startup"));
    fields.m_nRunMode = header.Int("run_mode");
    fields.m_strElement4 = ToText(header.Text("element4"));
    fields.m_timeElement5 = CTime(header.Int64("time"));
    fields.m_nElement6 = header.Int("element6");
    fields.m_strElement7 = ToText(header.Text("element7"));
    fields.m_strProjectFolder = ToText(header.Text("folder"));
    fields.m_nDebugWindow = header.Flag("debug_window");
}

void ProjectFile::ReadProject(const DescriptionTable& project) {
    project.SetFields(data_.m_projectInfo);
}

void ProjectFile::ReadPages(const std::vector<DescriptionTable>& pages) {
    for (const auto& table : pages) {
        // The page is appended before its fields are set, so the list already holds it when
        // SetFields throws, rather than leaving it only in a local pointer.
        auto* pPage = new CKivoraMenuPage;
        data_.m_pages.AddTail(pPage);
        table.SetFields(*pPage);
    }
}

void ProjectFile::ReadDialogs(const std::vector<DescriptionTable>& dialogs) {
    for (const auto& table : dialogs) {
        auto* pDialog = new CKivoraMenuDialog;
        data_.m_dialogs.AddTail(pDialog);
        table.SetFields(*pDialog);
    }
}

std::vector<uint8_t> ProjectFile::Store(std::optional<int32_t> rawPageCount) {
    std::vector<uint8_t> bytes;
    try {
        bytes = StoreMember([&](CArchive& ar) { data_.Serialize(ar); });
    } catch (const CException& error) {
        throw DescriptionError(std::string("_proj.dat: ") + error.what() + " (storing " +
                               data_.GetElementRead().GetString() + ")");
    }
    if (rawPageCount) {
        // The count follows the header and the project information, which store the same bytes
        // on their own.
        const auto prefix = StoreMember([&](CArchive& ar) {
            data_.m_header.Serialize(ar);
            CArchiveRecordVisitor(ar).Record("ProjectInfo", data_.m_projectInfo);
        });
        // The count is written as 4 little-endian bytes: 3 becomes 03 00 00 00, and a negative
        // value wraps, so -1 becomes FF FF FF FF.
        const auto count = static_cast<uint32_t>(*rawPageCount);
        for (int i = 0; i < 4; ++i) bytes[prefix.size() + i] = static_cast<uint8_t>(count >> (8 * i));
    }
    return bytes;
}

}  // namespace builder
