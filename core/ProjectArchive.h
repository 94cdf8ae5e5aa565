// The members of the project's data file that the document reads: "_proj.dat" and "_detect.dat"
// ("_fonts.dat" belongs to the font manager).
#pragma once

#include "util/ArchiveMember.h"

extern const char kProjectMember[];  // "_proj.dat"
extern const char kDetectMember[];   // "_detect.dat"
