// floor_controls: the floor of a page change between pages of control windows. It reads the
// objects of a benchmark page from the same layout the page's description is made from and, with
// one font made beforehand, does only what such a change cannot avoid: destroys the 40 control
// windows of the page shown, creates the next page's (edits, check boxes, radio buttons, list
// and combo boxes filled with their items, progress bars, rich edits), gives each the font, and
// paints the window with all of them.
//
//   floor_controls <layouts.lua> <layout> <results>
//
// Changes 3 times to warm up, then 21 times, and writes "change <seconds>" (their median) and
// "objects <count>".
#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tools/bench/BenchClock.h"
#include "tools/bench/Floor.h"
#include "tools/bench/LayoutReader.h"

namespace {

struct Control {
    std::string kind;
    RECT rect{};
    std::string text;
    std::vector<std::string> items;
};

Control ReadControl(lua_State* L)
{
    Control control;
    control.kind = bench::StringField(L, "kind");
    lua_getfield(L, -1, "rect");
    if (lua_istable(L, -1))
        control.rect = RECT{bench::Element(L, 1), bench::Element(L, 2), bench::Element(L, 3), bench::Element(L, 4)};
    lua_pop(L, 1);
    control.text = bench::StringField(L, "text");
    lua_getfield(L, -1, "items");
    if (lua_istable(L, -1)) {
        const int count = static_cast<int>(lua_objlen(L, -1));
        for (int i = 1; i <= count; ++i) {
            lua_rawgeti(L, -1, i);
            control.items.emplace_back(lua_isstring(L, -1) ? lua_tostring(L, -1) : "");
            lua_pop(L, 1);
        }
    }
    lua_pop(L, 1);
    return control;
}

// The window class and style of a kind; false for kinds that have no control window.
bool ClassOf(const std::string& kind, const char*& className, DWORD& style)
{
    style = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
    if (kind == "Input") {
        className = "EDIT";
        style |= WS_BORDER | ES_AUTOHSCROLL;
    } else if (kind == "CheckBox") {
        className = "BUTTON";
        style |= BS_AUTOCHECKBOX;
    } else if (kind == "RadioButton") {
        className = "BUTTON";
        style |= BS_AUTORADIOBUTTON;
    } else if (kind == "ListBox") {
        className = "LISTBOX";
        style |= WS_BORDER | WS_VSCROLL | LBS_NOTIFY;
    } else if (kind == "ComboBox") {
        className = "COMBOBOX";
        style |= WS_VSCROLL | CBS_DROPDOWNLIST;
    } else if (kind == "Progress") {
        className = PROGRESS_CLASSA;
    } else if (kind == "RichText") {
        className = "RICHEDIT50W";
        style |= ES_MULTILINE | ES_READONLY;
    } else {
        return false;
    }
    return true;
}

// Creates the page's control windows; false when one cannot be made.
bool CreateControls(HWND parent, HFONT font, const std::vector<Control>& controls, std::vector<HWND>& windows)
{
    int id = 1000;
    for (const Control& control : controls) {
        const char* className = nullptr;
        DWORD style = 0;
        if (!ClassOf(control.kind, className, style))
            continue;
        const RECT& r = control.rect;
        const HWND window = ::CreateWindowExA(0, className, control.text.c_str(), style, r.left, r.top, r.right - r.left,
                                              r.bottom - r.top, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id++)),
                                              ::GetModuleHandleA(nullptr), nullptr);
        if (window == nullptr)
            return false;
        ::SendMessageA(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        const UINT add = control.kind == "ComboBox" ? CB_ADDSTRING : LB_ADDSTRING;
        for (const std::string& item : control.items)
            ::SendMessageA(window, add, 0, reinterpret_cast<LPARAM>(item.c_str()));
        windows.push_back(window);
    }
    return true;
}

// One change: the shown controls go, the next page's come, and the window paints with them.
bool Change(HWND parent, HFONT font, const std::vector<Control>& controls, std::vector<HWND>& windows)
{
    for (HWND window : windows)
        ::DestroyWindow(window);
    windows.clear();
    if (!CreateControls(parent, font, controls, windows))
        return false;
    ::RedrawWindow(parent, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4)
        return 2;
    std::vector<Control> controls;
    double background = 0;
    if (!bench::ReadLayout("floor_controls", argv[1], argv[2], background,
                           [&controls](lua_State* L) { controls.push_back(ReadControl(L)); }))
        return 1;
    INITCOMMONCONTROLSEX classes{sizeof classes, ICC_PROGRESS_CLASS};
    ::InitCommonControlsEx(&classes);
    if (::LoadLibraryA("msftedit.dll") == nullptr) {
        std::fprintf(stderr, "floor_controls: the rich edit library cannot be loaded\n");
        return 1;
    }
    const HWND parent = bench::ShowFloorWindow("FloorControls", ::DefWindowProcA);
    const HFONT font = ::CreateFontA(-13, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                     CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "Arial");
    if (parent == nullptr || font == nullptr)
        return 1;
    std::vector<HWND> windows;
    std::vector<double> changes;
    for (int i = 0; i < 24; ++i) {
        const double start = bench::Clock();
        if (!Change(parent, font, controls, windows)) {
            std::fprintf(stderr, "floor_controls: a control window cannot be created\n");
            return 1;
        }
        if (i >= 3)
            changes.push_back(bench::Clock() - start);
        MSG message;
        while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
            ::DispatchMessageA(&message);
    }
    const std::string text = bench::ResultLine("change", bench::Median(changes)) +
                             bench::ResultLine("objects", static_cast<double>(windows.size()));
    return bench::WriteResults(argv[3], text) ? 0 : 1;
}
