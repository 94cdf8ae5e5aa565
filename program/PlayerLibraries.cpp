// The player's 49 script libraries in their registration order.
#include "program/PlayerLibraries.h"

#include "scriptlib/objects/ButtonLibrary.h"
#include "scriptlib/objects/CheckBoxLibrary.h"
#include "scriptlib/objects/ComboBoxLibrary.h"
#include "scriptlib/objects/FlashLibrary.h"
#include "scriptlib/objects/GridLibrary.h"
#include "scriptlib/objects/HotspotLibrary.h"
#include "scriptlib/objects/ImageLibrary.h"
#include "scriptlib/objects/InputLibrary.h"
#include "scriptlib/objects/LabelLibrary.h"
#include "scriptlib/objects/ListBoxLibrary.h"
#include "scriptlib/objects/PDFLibrary.h"
#include "scriptlib/objects/ParagraphLibrary.h"
#include "scriptlib/objects/PluginLibrary.h"
#include "scriptlib/objects/ProgressLibrary.h"
#include "scriptlib/objects/QuickTimeLibrary.h"
#include "scriptlib/objects/RadioButtonLibrary.h"
#include "scriptlib/objects/RichTextLibrary.h"
#include "scriptlib/objects/SlideShowLibrary.h"
#include "scriptlib/objects/TreeLibrary.h"
#include "scriptlib/objects/VideoLibrary.h"
#include "scriptlib/objects/WebLibrary.h"
#include "scriptlib/objects/xButtonLibrary.h"
#include "scriptlib/system/CryptoLibrary.h"
#include "scriptlib/system/DLLLibrary.h"
#include "scriptlib/system/DriveLibrary.h"
#include "scriptlib/system/FTPWILibrary.h"
#include "scriptlib/system/FileLibrary.h"
#include "scriptlib/system/FolderLibrary.h"
#include "scriptlib/system/HTTPLibrary.h"
#include "scriptlib/system/INIFileLibrary.h"
#include "scriptlib/system/MSILibrary.h"
#include "scriptlib/system/MathLibrary.h"
#include "scriptlib/system/RegistryLibrary.h"
#include "scriptlib/system/ServiceLibrary.h"
#include "scriptlib/system/ShellLibrary.h"
#include "scriptlib/system/StringLibrary.h"
#include "scriptlib/system/SystemLibrary.h"
#include "scriptlib/system/TableLibrary.h"
#include "scriptlib/system/TextFileLibrary.h"
#include "scriptlib/system/XMLLibrary.h"
#include "scriptlib/system/ZipLibrary.h"
#include "services/ApplicationLibrary.h"
#include "services/ApplicationPageFunctions.h"
#include "services/AudioLibrary.h"
#include "services/DebugLibrary.h"
#include "services/DialogExLibrary.h"
#include "services/DialogLibrary.h"
#include "services/PageLibrary.h"
#include "services/StatusDlgLibrary.h"
#include "services/WindowLibrary.h"

// Each row gives the name a script uses, the library's table and, for nine of the 49 rows
// (Application, Crypto, Grid, Debug, File, Page, String, System and XML), a third value. The
// script name is written out rather than derived from the table's name, and the two differ in
// places: "File" uses g_FileCopyFunctions and "System" uses g_SystemInfoFunctions. The rows are
// not strictly alphabetical (Grid precedes Debug, HTTP precedes FTPWI, MSI comes last), and moving
// a row changes the order SetScriptLibraries receives. The bound is kPlayerScriptLibraryCount
// rather than deduced, so a row added without raising that constant no longer compiles.
const ScriptLibrary g_PlayerScriptLibraries[kPlayerScriptLibraryCount] = {
    {"Application", g_ApplicationLibrary, AddApplicationLibraryGroups},
    {"Audio", g_AudioLibrary},
    {"Button", g_ButtonLibrary},
    {"CheckBox", g_CheckBoxLibrary},
    {"ComboBox", g_ComboBoxLibrary},
    {"Crypto", g_CryptoLibrary, AddCryptoLibraryFields},
    {"Grid", g_GridLibrary, AddGridLibraryGroups},
    {"Debug", g_DebugLibrary, AddDebugLibraryFields},
    {"Dialog", g_DialogLibrary},
    {"DialogEx", g_DialogExLibrary},
    {"DLL", g_DLLLibrary},
    {"Drive", g_DriveLibrary},
    {"File", g_FileCopyFunctions, AddFileLibraryGroups},
    {"Flash", g_FlashLibrary},
    {"Folder", g_FolderLibrary},
    {"HTTP", g_HTTPLibrary},
    {"FTPWI", g_FTPWILibrary},
    {"Hotspot", g_HotspotLibrary},
    {"Image", g_ImageLibrary},
    {"INIFile", g_INIFileLibrary},
    {"Input", g_InputLibrary},
    {"Label", g_LabelLibrary},
    {"ListBox", g_ListBoxLibrary},
    {"Math", g_MathLibrary},
    {"Paragraph", g_ParagraphLibrary},
    {"Page", g_PageLibrary, AddPageLibraryGroups},
    {"PDF", g_PDFLibrary},
    {"Plugin", g_PluginLibrary},
    {"Progress", g_ProgressLibrary},
    {"QuickTime", g_QuickTimeLibrary},
    {"RadioButton", g_RadioButtonLibrary},
    {"Registry", g_RegistryLibrary},
    {"RichText", g_RichTextLibrary},
    {"Service", g_ServiceLibrary},
    {"Shell", g_ShellLibrary},
    {"SlideShow", g_SlideShowLibrary},
    {"StatusDlg", g_StatusDlgLibrary},
    {"String", g_StringLibrary, AddStringLibraryFields},
    {"System", g_SystemInfoFunctions, AddSystemLibraryFields},
    {"Table", g_TableLibrary},
    {"TextFile", g_TextFileLibrary},
    {"Tree", g_TreeLibrary},
    {"Video", g_VideoLibrary},
    {"Web", g_WebLibrary},
    {"Window", g_WindowLibrary},
    {"XML", g_XMLLibrary, AddXMLLibraryFields},
    {"xButton", g_xButtonLibrary},
    {"Zip", g_ZipLibrary},
    {"MSI", g_MSILibrary},
};

// Called from CPlayerApp's constructor, so it runs while the global theApp is being constructed.
void UsePlayerScriptLibraries()
{
    // Passes the table's address, the array decaying to a pointer to its first row, together with
    // its declared size.
    SetScriptLibraries(g_PlayerScriptLibraries, kPlayerScriptLibraryCount);
}
