// Removes every element of a list and deletes it as a CObject (its virtual destructor runs). The
// managers, directories and records that own their lists share it.
#pragma once

#include "platform/classlib/collections.h"

// The list must hold CObject-derived objects only.
void DeleteListObjects(CPtrList& list);
void DeleteListObjects(CObList& list);
