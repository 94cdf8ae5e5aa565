// The window-free steps of making an object at run time.
#include <lua.hpp>

#include <new>

#include "objects/ButtonObject.h"
#include "objects/CheckBoxObject.h"
#include "objects/ComboBoxObject.h"
#include "objects/DataGridObject.h"
#include "objects/EditFieldObject.h"
#include "objects/FlashObject.h"
#include "objects/HotspotObject.h"
#include "objects/ImageObject.h"
#include "objects/ListBoxObject.h"
#include "objects/MenuPage.h"
#include "objects/PDFObject.h"
#include "objects/ParagraphObject.h"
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
#include "services/ObjectOperations.h"
#include "services/RuntimeObjectFactory.h"

namespace {

// A new object of the kind with its constructor's defaults; null when it could not be made.
CKivoraBaseObject* NewObjectOfKind(int nKind)
{
    // With std::nothrow an allocation failure gives null, which the caller reports as 1126. A kind
    // without a case also gives null.
    switch (nKind) {
    case kKindButton: return new (std::nothrow) CKivoraButtonObject;
    case kKindLabel: return new (std::nothrow) CKivoraTextObject;
    case kKindParagraph: return new (std::nothrow) CKivoraParagraphObject;
    case kKindImage: return new (std::nothrow) CKivoraImageObject;
    case kKindFlash: return new (std::nothrow) CKivoraFlashObject;
    case kKindVideo: return new (std::nothrow) CKivoraVideoObject;
    case kKindWeb: return new (std::nothrow) CKivoraWebObject;
    case kKindInput: return new (std::nothrow) CKivoraEditFieldObject;
    case kKindHotspot: return new (std::nothrow) CKivoraHotspotObject;
    case kKindListBox: return new (std::nothrow) CKivoraListBoxObject;
    case kKindComboBox: return new (std::nothrow) CKivoraComboBoxObject;
    case kKindProgress: return new (std::nothrow) CKivoraProgressObject;
    case kKindTree: return new (std::nothrow) CKivoraTreeObject;
    case kKindRadioButton: return new (std::nothrow) CKivoraRadioButtonObject;
    case kKindRichText: return new (std::nothrow) CKivoraRichTextObject;
    case kKindCheckBox: return new (std::nothrow) CKivoraCheckBoxObject;
    case kKindSlideShow: return new (std::nothrow) CKivoraSlideShowObject;
    case kKindGrid: return new (std::nothrow) CKivoraDataGridObject;
    case kKindPDF: return new (std::nothrow) CKivoraPDFObject;
    case kKindQuickTime: return new (std::nothrow) CKivoraQuickTimeObject;
    case kKindxButton: return new (std::nothrow) CKivoraxButtonObject;
    default: return nullptr;
    }
}

}  // namespace

int BuildRuntimeObject(const CKivoraMenuPage& container, const char* pszName, int nKind, lua_State* L, int nTable,
                       const RuntimeKeyContext& context, RuntimeKindApplier pfnApplier,
                       std::unique_ptr<CKivoraBaseObject>& pObject)
{
    // Emptied first, so on every non-zero status the caller holds no object.
    pObject.reset();
    // The name is checked first: a taken name with a bad kind is still a taken name.
    if (FindObjectByExactName(container, pszName) != nullptr)
        return kStatusObjectNameInUse;
    // The accepted kinds run from Button to xButton, so a kind below or above them returns 1123
    // before anything is made.
    if (nKind < kKindButton || nKind > kKindxButton)
        return kStatusUnknownObjectKind;
    std::unique_ptr<CKivoraBaseObject> pNew(NewObjectOfKind(nKind));
    if (pNew == nullptr)
        return kStatusObjectNotMade;
    // Named before its keys are read, so the applier works on a named object.
    pNew->m_strObjectName = pszName;
    // SlideShow and the kinds after it are left to their library's applier. Without an applier
    // they fail with 1126 rather than stay unread.
    if (nKind >= kKindSlideShow) {
        const int nStatus = pfnApplier != nullptr ? pfnApplier(*pNew, L, nTable) : kStatusObjectNotMade;
        if (nStatus != 0)
            return nStatus;  // the object goes; the container never saw it
    } else {
        // The key readers return nothing: bad or unknown entries are skipped and the creation goes
        // on.
        ReadRuntimeObjectKeys(*pNew, L, nTable, context);
    }
    // Ownership passes to the caller only here. On every earlier return, pNew deletes the object.
    pObject = std::move(pNew);
    return 0;
}
