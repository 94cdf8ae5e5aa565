-- A project whose global script guards its globals and defines none of the player's close hooks.
-- The first command-line argument picks the guard and what the first page does:
--   (none)  the runner closes the main window;
--   exit    the page's "On Show" calls Application.Exit(3);
--   dialog  the page opens a project dialog that closes itself with its close box's message;
--   escape  the same dialog, closed by Escape as the X server delivers it;
--   strict  a guard like Lua's strict.lua (only a script's own reads of an undeclared name raise)
--           and the runner closes the main window.
-- Each closes as it would without a guard: the dialog goes (DialogEx.Show returns its cancel
-- result and the main window takes input again), the page's "On Close" and the project's
-- "On Shutdown" run, no error box shows and the exit code is the script's.
local globals = [==[
function Log(text)
  local file = assert(io.open(_SourceFolder .. "\\guarded.txt", "ab"))
  file:write(text .. "\n")
  file:close()
end
Mode = _CommandLineArgs[1] or "close"
if Mode == "strict" then
  setmetatable(_G, {__index = function(_, name)
    local caller = debug.getinfo(2, "S")
    if caller and caller.what ~= "C" then error("variable '" .. name .. "' is not declared", 2) end
  end})
else
  setmetatable(_G, {__index = function(_, name) error("undeclared " .. name, 2) end})
end
]==]

local show = [==[
if Mode == "exit" then Application.Exit(3) end
if Mode == "dialog" or Mode == "escape" then
  local shown, result = pcall(DialogEx.Show, "Guarded")
  local enabled = DLL.CallFunction("user32.dll", "IsWindowEnabled", tostring(Application.GetWndHandle()))
  Log("shown " .. tostring(shown) .. " " .. tostring(result) .. ", main window enabled " .. tostring(enabled ~= "0"))
  Application.Exit(5)
end
]==]

return {
  header = { folder = "E2E" },
  project = {
    Title = "Guarded close",
    Globals = { Script = globals },
    events = { ["On Shutdown"] = 'Log("shutdown")' },
  },
  pages = { {
    PageName = "Home",
    events = { ["On Show"] = show, ["On Close"] = 'Log("page closed")' },
  } },
  dialogs = { {
    PageName = "Guarded", DialogTitle = "Guarded", Width = 200, Height = 100,
    events = {
      ["On Show"] = 'if Mode == "dialog" then Window.Close(DialogEx.GetWndHandle()) end',
      ["On Close"] = 'Log("dialog closed")',
    },
  } },
}
