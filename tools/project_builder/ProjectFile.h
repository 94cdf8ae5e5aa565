#pragma once
// The project file "_proj.dat" as the builder writes it: the loose header fields (elements 1 to 9),
// stored by the player's own header record.

#include "core/ProjectHeader.h"

class CArchive;

namespace builder {

class DescriptionTable;

class ProjectFile {
public:
    // Takes the fields of the description's "header" table; absent fields keep their defaults.
    void ReadHeader(const DescriptionTable& header);
    void Store(CArchive& ar);

private:
    CProjectHeader header_;
};

}  // namespace builder
