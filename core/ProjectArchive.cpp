/*
 * Defines the names of the two data-file members that the document reads.
 */
#include "core/ProjectArchive.h"

const char kProjectMember[] = "_proj.dat";
const char kDetectMember[] = "_detect.dat";
