/*
 * Keeps one array of the class library's runtime classes for the project's records, fonts,
 * objects, pages, menus and dialogs, and hands it out in two ways. GetProjectClasses returns the
 * array with its count. RegisterProjectClasses passes each entry, in array order, to a temporary
 * KvClassRegistration. Both read the same array, so a class added to it reaches both with no other
 * change.
 */
#include "core/ProjectClasses.h"

#include <iterator>

#include "controls/KoMenuManager.h"
#include "controls/ListBoxItem.h"
#include "core/FontManager.h"
#include "objects/KoEvent.h"
#include "core/MissingTechnology.h"
#include "objects/ProjectGlobals.h"
#include "objects/ButtonObject.h"
#include "objects/CheckBoxObject.h"
#include "objects/ComboBoxObject.h"
#include "objects/DataGridObject.h"
#include "objects/EditFieldObject.h"
#include "objects/FlashObject.h"
#include "objects/HotspotObject.h"
#include "objects/ImageObject.h"
#include "objects/LanguageSetting.h"
#include "objects/ListBoxObject.h"
#include "objects/MenuDialog.h"
#include "objects/MenuPage.h"
#include "objects/PDFObject.h"
#include "objects/ParagraphObject.h"
#include "objects/PluginObject.h"
#include "objects/ProgressObject.h"
#include "objects/ProjectInfo.h"
#include "objects/QuickTimeObject.h"
#include "objects/RadioButtonObject.h"
#include "objects/RichTextObject.h"
#include "objects/SlideShowObject.h"
#include "objects/TextObject.h"
#include "objects/TreeObject.h"
#include "objects/VideoObject.h"
#include "objects/WebObject.h"
#include "objects/xButtonObject.h"
#include "util/KoFont.h"
#include "util/KoTTF.h"

namespace {

// Three groups: the runtime's records, the fonts, objects, pages and menus, and the dialogs.
CRuntimeClass* const kProjectClasses[] = {
    RUNTIME_CLASS(CFontManagerInfo),
    RUNTIME_CLASS(CFontManager),
    RUNTIME_CLASS(CKoEvent),
    RUNTIME_CLASS(CMissingTechnologyItemRT),
    RUNTIME_CLASS(CProjectGlobals),

    RUNTIME_CLASS(CKoFont),
    RUNTIME_CLASS(CKoTTFInfo),
    RUNTIME_CLASS(CKivoraButtonObject),
    RUNTIME_CLASS(CKivoraCheckBoxObject),
    RUNTIME_CLASS(CKivoraComboBoxObject),
    RUNTIME_CLASS(CKivoraDataGridObject),
    RUNTIME_CLASS(CKivoraEditFieldObject),
    RUNTIME_CLASS(CKivoraFlashObject),
    RUNTIME_CLASS(CKivoraHotspotObject),
    RUNTIME_CLASS(CKivoraImageObject),
    RUNTIME_CLASS(CKivoraLanguageSetting),
    RUNTIME_CLASS(CListBoxItem),
    RUNTIME_CLASS(CKivoraListBoxObject),
    RUNTIME_CLASS(CKivoraMenuPage),
    RUNTIME_CLASS(CKivoraParagraphObject),
    RUNTIME_CLASS(CKivoraPDFObject),
    RUNTIME_CLASS(CKivoraPluginObject),
    RUNTIME_CLASS(CKivoraProgressObject),
    RUNTIME_CLASS(CKivoraProjectInfo),
    RUNTIME_CLASS(CKivoraQuickTimeObject),
    RUNTIME_CLASS(CKivoraRadioButtonObject),
    RUNTIME_CLASS(CKivoraRichTextObject),
    RUNTIME_CLASS(CKivoraSlideShowObject),
    RUNTIME_CLASS(CKivoraTextObject),
    RUNTIME_CLASS(CKivoraTreeObject),
    RUNTIME_CLASS(CKivoraVideoObject),
    RUNTIME_CLASS(CKivoraWebObject),
    RUNTIME_CLASS(CKivoraxButtonObject),
    RUNTIME_CLASS(CKoMenuItem),
    RUNTIME_CLASS(CKoMenuManager),

    RUNTIME_CLASS(CKivoraMenuDialog),
};

}  // namespace

CRuntimeClass* const* GetProjectClasses(int& nCount)
{
    // The count is taken from the array itself and always matches its length.
    nCount = static_cast<int>(std::size(kProjectClasses));
    return kProjectClasses;
}

void RegisterProjectClasses()
{
    // Each statement builds a temporary that is destroyed at the end of that statement, so all of
    // its work happens in its construction and destruction.
    for (CRuntimeClass* pClass : kProjectClasses)
        KvClassRegistration{pClass};
}
