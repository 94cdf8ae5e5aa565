// The classes a project's archives can name, in the order the player registers them.
#pragma once

#include "platform/classlib/object.h"

// The classes in registration order; nCount receives their number.
CRuntimeClass* const* GetProjectClasses(int& nCount);

// Registers every class of the list, in list order, with the class library (a class that its
// own source file registered already keeps its place). Referring to the list also links every
// class into the program, so that the archive can make each of them by name.
void RegisterProjectClasses();
