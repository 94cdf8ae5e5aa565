-- An object plug-in built from the other description of the interface (the test plug-in's
-- TEST_PLUGIN_INT_SLOTS variant: slots 13 and 14 take an int, yes/no answers are BOOLs). The runner
-- clicks it once "On Show" has written; the plug-in logs the int it gets at each call of the two
-- slots and runs "On Poke" from the release, which ends play with code 3.
local show = [==[
local file = assert(io.open(_SourceFolder .. "\\result.txt", "ab"))
file:write("shown\n")
file:close()
]==]

local poke = [==[
local file = assert(io.open(_SourceFolder .. "\\result.txt", "ab"))
file:write("poke ", this, " ", tostring(e_Count), "\n")
file:close()
Application.Exit(3)
]==]

return {
  header = { folder = "E2E" },
  pages = { {
    PageName = "Plug", UseCustomSettings = true, BackgroundType = 0, BackgroundColor = 0x404040,
    ObjectList = {
      { kind = "Plugin", ObjectName = "Other", Rect = { 20, 20, 120, 80 }, PluginName = "TestObjectIntSlots.dll",
        events = { ["On Poke"] = poke } },
    },
    events = { ["On Show"] = show },
  } },
}
