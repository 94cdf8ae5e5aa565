// Technology detection: the detection scripts of the project's technologies run when the project
// opens, so that their functions exist; CTechnologyDetector later asks each function which
// version is installed and compares it with the version the project requires.
#pragma once

#include <set>

#include "core/MissingTechnology.h"
#include "platform/classlib/text.h"

class CLUAEngine;

// The global that receives a detection function's result.
extern const char kDetectedVersionGlobal[];  // "__KO_TEMP_DETECT_VER"
// The version a technology without a detected version is given in its result variable.
extern const char kNoDetectedVersion[];  // "0.0.0.0"

// Runs every item's detection script in list order, located "Detection script: <name>", with an
// empty prefix. A failing script is reported by the engine; the others still run.
void RunDetectionScripts(CLUAEngine& engine, const CMissingTechnologyList& list);

class CTechnologyDetector {
public:
    explicit CTechnologyDetector(CLUAEngine& engine) : m_engine(engine) {}

    // Calls the item's detection function and compares its result with the required version;
    // true when the technology is missing. The result global is cleared before the call, so a
    // function that fails or returns nothing leaves no earlier item's version behind. The first
    // failure of an item's function is reported by the engine; later ones of the same item are
    // not (the dialog checks again every two seconds). The item's result variable, when it names
    // one, receives the detected version or "0.0.0.0".
    bool IsTechnologyMissing(const CMissingTechnologyItemRT& item);

    // Whether the detected version is at least the required one, compared part by part as
    // dotted versions. An empty detected version is never accepted.
    static bool IsVersionAccepted(const CString& strDetected, const CString& strRequired);

private:
    // The chunk that calls the item's function; bReport false catches its errors.
    static CString MakeDetectionChunk(const CString& strFunction, bool bReport);
    CString ReadDetectedVersion();

    CLUAEngine& m_engine;
    std::set<const CMissingTechnologyItemRT*> m_failedItems;  // reported once already
};
