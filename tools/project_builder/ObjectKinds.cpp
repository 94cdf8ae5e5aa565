/*
 * Maps the kind names used by scripts to the runtime classes of the object types, in one static
 * table. MakeElement resolves a list element's `kind` key through FindObjectKind. Naming every
 * class here links each one into the builder, so each is registered.
 */
#include "tools/project_builder/ObjectKinds.h"

#include "objects/ButtonObject.h"
#include "objects/CheckBoxObject.h"
#include "objects/ComboBoxObject.h"
#include "objects/DataGridObject.h"
#include "objects/EditFieldObject.h"
#include "objects/FlashObject.h"
#include "objects/HotspotObject.h"
#include "objects/ImageObject.h"
#include "objects/ListBoxObject.h"
#include "objects/PDFObject.h"
#include "objects/ParagraphObject.h"
#include "objects/PluginObject.h"
#include "objects/ProgressObject.h"
#include "objects/QuickTimeObject.h"
#include "objects/RadioButtonObject.h"
#include "objects/RichTextObject.h"
#include "objects/SlideShowObject.h"
#include "objects/TextObject.h"
#include "objects/TreeObject.h"
#include "objects/VideoObject.h"
#include "objects/WebObject.h"
#include "objects/xButtonObject.h"

namespace builder {

// The local static array is built once, on the first call, and lives until the program ends.
std::span<const ObjectKind> ObjectKinds() {
    // In kind-code order.
    static const ObjectKind kinds[] = {
        {"Button", RUNTIME_CLASS(CKivoraButtonObject)},
        {"Label", RUNTIME_CLASS(CKivoraTextObject)},
        {"Paragraph", RUNTIME_CLASS(CKivoraParagraphObject)},
        {"Image", RUNTIME_CLASS(CKivoraImageObject)},
        {"Flash", RUNTIME_CLASS(CKivoraFlashObject)},
        {"Video", RUNTIME_CLASS(CKivoraVideoObject)},
        {"Web", RUNTIME_CLASS(CKivoraWebObject)},
        {"Input", RUNTIME_CLASS(CKivoraEditFieldObject)},
        {"Hotspot", RUNTIME_CLASS(CKivoraHotspotObject)},
        {"ListBox", RUNTIME_CLASS(CKivoraListBoxObject)},
        {"ComboBox", RUNTIME_CLASS(CKivoraComboBoxObject)},
        {"Progress", RUNTIME_CLASS(CKivoraProgressObject)},
        {"Tree", RUNTIME_CLASS(CKivoraTreeObject)},
        {"RadioButton", RUNTIME_CLASS(CKivoraRadioButtonObject)},
        {"RichText", RUNTIME_CLASS(CKivoraRichTextObject)},
        {"CheckBox", RUNTIME_CLASS(CKivoraCheckBoxObject)},
        {"SlideShow", RUNTIME_CLASS(CKivoraSlideShowObject)},
        {"Grid", RUNTIME_CLASS(CKivoraDataGridObject)},
        {"PDF", RUNTIME_CLASS(CKivoraPDFObject)},
        {"QuickTime", RUNTIME_CLASS(CKivoraQuickTimeObject)},
        {"xButton", RUNTIME_CLASS(CKivoraxButtonObject)},
        {"Plugin", RUNTIME_CLASS(CKivoraPluginObject)},
    };
    // The span points into the static array, so callers may keep it for as long as the program
    // runs.
    return kinds;
}

// A linear search with an exact, case-sensitive match: "Button" is found, "button" is not. An
// unknown name returns null.
CRuntimeClass* FindObjectKind(const std::string& scriptName) {
    for (const auto& kind : ObjectKinds()) {
        if (scriptName == kind.scriptName) return kind.pClass;
    }
    return nullptr;
}

}  // namespace builder
