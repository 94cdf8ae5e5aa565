// The player's one application object; the class library's entry point runs it.
#include "core/RuntimeApp.h"

CRuntimeApp theApp;
