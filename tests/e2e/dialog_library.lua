-- The Dialog library's stock dialogs, answered by the runner in the order they show: input boxes
-- (plain, password, masked) filled or cancelled, the combo prompt picked, cancelled or typed into,
-- the file and folder choosers cancelled, two message boxes, a timed message, the image splash and
-- the media splashes that cannot play, argument errors, and last the page search, cancelled once,
-- then searched: its chosen page has quotes and code in its name, which must arrive as a name (the
-- page shows) and never run (which would end play with exit code 3). Page "Two" writes what the
-- scripts got.
local searchedName = 'Two"); Application.Exit(3); --'

local showOne = [==[
out = {}
local function note(text) out[#out + 1] = text end
local function status() return Application.GetLastError() end
local function errorOf(f, ...)
  local ok, err = pcall(f, ...)
  if ok then return "no error" end
  return (tostring(err):match(".*: (.-)$") or tostring(err))
end

note("e1 " .. errorOf(Dialog.Input, "only a title"))
note("e2 " .. errorOf(Dialog.Message, "title", {}))
note("e3 " .. errorOf(Dialog.FileBrowse, "yes", "title", "folder"))
note("e4 " .. errorOf(Dialog.PageSearch, 5))
note("e5 " .. errorOf(Dialog.ComboBox, "t", "p", "no table", ""))
note("e6 " .. errorOf(Dialog.SplashImage, "x.bmp"))
note("e7 " .. errorOf(Dialog.MaskedInput, "t", "p", "#", "", 0, {}))

note("input [" .. Dialog.Input("Name", "Your name?", "", 20) .. "] " .. status())
note("input [" .. Dialog.Input("Name", "Cancel this one", "kept", 100) .. "] " .. status())
note("password [" .. Dialog.PasswordInput("Secret", "Password?") .. "] " .. status())
local masked = Dialog.MaskedInput("Phone", "Number?", "###-####", "", 48, "")
note("masked [" .. masked.Displayed .. "] [" .. masked.Data .. "] " .. status())
note("masked cancel " .. tostring(Dialog.MaskedInput("Phone", "Number?", "###-####")) .. " " .. status())
note("combo [" .. Dialog.ComboBox("Pick", "Which one?", {"Gamma", "Alpha", 7, "Beta"}, "", true, nil, nil) .. "] " .. status())
note("combo [" .. Dialog.ComboBox("Pick", "Which one?", {"Gamma", "Alpha"}, "Al", false, false, 0) .. "] " .. status())
note("combo [" .. Dialog.ComboBox("Pick", "Type one", {"Gamma"}, "", false, true) .. "] " .. status())
local files = Dialog.FileBrowse(true, "Open", "", "Text files|*.txt|")
note("file " .. #files .. " [" .. tostring(files[1]) .. "] " .. status())
note("folder [" .. Dialog.FolderBrowse("Folder", "\\\\\\") .. "] " .. status())
note("message " .. Dialog.Message("Ask", "Yes or no?", 4) .. " " .. status())
note("message " .. Dialog.Message("Ask", "The second button?", 4, 100, 256) .. " " .. status())

local started = os.clock()
Dialog.TimedMessage("Wait", "Line one\r\nThe longer line two", 700, 20)
note("timed " .. status() .. " " .. tostring(os.clock() - started >= 0.7))

local function le(n, bytes)
  local s = {}
  for i = 1, bytes do s[i] = string.char(n % 256); n = math.floor(n / 256) end
  return table.concat(s)
end
local pixels = string.rep("\0\0\255\0\0\255\0\0", 2)  -- two rows of two red pixels, padded
local bmp = "BM" .. le(54 + #pixels, 4) .. le(0, 4) .. le(54, 4) .. le(40, 4) .. le(2, 4) .. le(2, 4) ..
  le(1, 2) .. le(24, 2) .. le(0, 4) .. le(#pixels, 4) .. le(2835, 4) .. le(2835, 4) .. le(0, 4) .. le(0, 4) .. pixels
local file = assert(io.open(_SourceFolder .. "\\splash.bmp", "wb"))
file:write(bmp)
file:close()
started = os.clock()
Dialog.SplashImage("splash.bmp", 0)
note("splash " .. status() .. " " .. tostring(os.clock() - started >= 0.9))
Dialog.SplashImage("missing.bmp", 0, true)
note("splash missing " .. status())
Dialog.SplashFlash("movie.swf")
note("flash " .. status())
Dialog.SplashVideo("clip.avi", 1, true)
note("video " .. status())

Dialog.PageSearch()
note("search cancel " .. status())
Dialog.PageSearch({ DialogTitle = 5, AllowPartialMatchesCheckbox = true })
note("after search " .. status())
]==]

local showTwo = [==[
out[#out + 1] = "arrived"
local file = assert(io.open(_SourceFolder .. "\\dialogs.txt", "wb"))
file:write(table.concat(out, "\n"))
file:close()
Application.Exit(0)
]==]

return {
  header = { folder = "E2E" },
  project = { Title = "Stock dialogs" },
  pages = {
    { PageName = "One", events = { ["On Show"] = showOne } },
    { PageName = searchedName, Keywords = "treasure", events = { ["On Show"] = showTwo } },
  },
}
