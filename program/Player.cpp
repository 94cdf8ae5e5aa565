// The player: the runtime core's application object with the player's script libraries. The
// class library's entry point runs it.
#include "core/RuntimeApp.h"
#include "program/PlayerLibraries.h"

namespace {

class CPlayerApp : public CRuntimeApp {
public:
    CPlayerApp() { UsePlayerScriptLibraries(); }
};

}  // namespace

CPlayerApp theApp;
