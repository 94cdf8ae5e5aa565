#pragma once
// The project file "_proj.dat" as the builder writes it: the player's own project data (header,
// project information, pages, dialogs) stored through its Serialize.

#include <cstdint>
#include <optional>
#include <vector>

#include "core/ProjectData.h"

namespace builder {

class DescriptionTable;

class ProjectFile {
public:
    // Take the description's tables; absent fields keep their defaults.
    void ReadHeader(const DescriptionTable& header);
    void ReadProject(const DescriptionTable& project);
    void ReadPages(const std::vector<DescriptionTable>& pages);
    void ReadDialogs(const std::vector<DescriptionTable>& dialogs);

    // The member's bytes. A raw page count, when given, replaces the stored one (for data files
    // that the player must refuse).
    std::vector<uint8_t> Store(std::optional<int32_t> rawPageCount);

private:
    CProjectData data_;
};

}  // namespace builder
