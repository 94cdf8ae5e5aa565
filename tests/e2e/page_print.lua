-- Printing on the test printer of the Wine prefix (Wine's PostScript driver printing into the
-- file KIVORA_PRINT_FILE_WIN names). The first command-line argument picks the case:
--   page:   Page.Print(false) prints the page on the default printer without a dialog, as a
--           document named by the program's title. A Web
--           object without a document and a Video whose player window was never made cannot be
--           rendered: the status says so, and the green paragraph after them is printed all the
--           same, on the page's background, and so is the grid drawn by its own routine.
--   ok:     Page.Print(true, false) shows the print dialog, whose OK the runner presses: printed.
--   cancel: Page.Print() shows the print dialog, which the runner cancels: nothing is printed.
--   none:   with the printer taken out of the prefix, Page.Print(false) finds no printer.
--   dialog: DialogEx.Print(false, false) from a dialog's timer prints the dialog's canvas only.
--   media:  a page with a movie in the test Flash control and a paused video, printed unfitted:
--           the control's picture and the video's stage, control strip and frame lie where the
--           objects are; then a dialog's movie, printed with the dialog.
-- Where the printed picture lands on the paper and which colours it holds go to print.txt.
local here = debug.getinfo(1, "S").source:match("^@(.*[/\\])") or "./"
local videoState = dofile(here .. "video_state.lua")

local globals = [==[
Lines = {}
function Note(text) Lines[#Lines + 1] = text end
function Finish()
  local file = assert(io.open(_SourceFolder .. "\\print.txt", "wb"))
  file:write(table.concat(Lines, "\n"), "\n")
  file:close()
  Application.Exit(3)
end
PrintFile = os.getenv("KIVORA_PRINT_FILE_WIN")
-- The first picture of the printed PostScript: its width, height and RGB bytes (the driver writes
-- it ASCII85 and run-length encoded).
function DecodePrintedImage(ps)
  local w, h = ps:match("/Width (%d+)\n /Height (%d+)")
  local data = ps:match("/RunLengthDecode filter\n>>\nimage\n(.-)~>")
  if not (w and data) then return nil end
  data = data:gsub("%s", "")
  local raw, i = {}, 1
  while i <= #data do
    if data:sub(i, i) == "z" then
      raw[#raw + 1] = "\0\0\0\0"
      i = i + 1
    else
      local group = data:sub(i, i + 4)
      local v = 0
      for k = 1, 5 do v = v * 85 + ((group:byte(k) or 117) - 33) end
      local b = {}
      for k = 4, 1, -1 do b[k] = string.char(v % 256); v = math.floor(v / 256) end
      raw[#raw + 1] = table.concat(b, "", 1, #group - 1)
      i = i + 5
    end
  end
  raw = table.concat(raw)
  local out, p = {}, 1
  while p <= #raw do
    local n = raw:byte(p)
    if n == 128 then break end
    if n < 128 then
      out[#out + 1] = raw:sub(p + 1, p + n + 1)
      p = p + n + 2
    else
      out[#out + 1] = raw:sub(p + 1, p + 1):rep(257 - n)
      p = p + 2
    end
  end
  return tonumber(w), tonumber(h), table.concat(out)
end
-- How many pixels of each colour ("rrggbb") the picture has.
function CountColours(pixels)
  local counts = {}
  for i = 1, #pixels - 2, 3 do
    local key = string.format("%02x%02x%02x", pixels:byte(i, i + 2))
    counts[key] = (counts[key] or 0) + 1
  end
  return counts
end
-- What the printed file shows: whether it exists, the picture's size and which of the colours
-- ("rrggbb") it holds. Returns the picture's width, height and pixels when there is one.
function NotePrinted(colours)
  local file = io.open(PrintFile, "rb")
  if not file then Note("printed nothing") return end
  local ps = file:read("*a")
  file:close()
  Note("postscript " .. tostring(ps:sub(1, 10) == "%!PS-Adobe") .. " pages " .. tostring(ps:match("%%%%Pages: (%d+)\n%%%%EOF")))
  -- Where the picture lands on the paper, in printer pixels: its corner and its size.
  local x, y, pw, ph = ps:match("\n(%-?%d+) (%-?%d+) translate\n(%d+) (%d+) scale\n<<")
  Note("placed at " .. tostring(x) .. "," .. tostring(y) .. " size " .. tostring(pw) .. "x" .. tostring(ph))
  local w, h, pixels = DecodePrintedImage(ps)
  if not w then Note("no picture") return end
  Note("picture " .. w .. "x" .. h .. " " .. tostring(#pixels == w * h * 3))
  local counts = CountColours(pixels)
  for _, colour in ipairs(colours) do Note(colour .. " " .. tostring((counts[colour] or 0) > 0)) end
  return w, h, pixels
end
-- Where the pixel at x, y of the picture (from its top-left corner) starts in the pixels, whose
-- rows the driver writes from the bottom up.
function PixelIndex(w, h, x, y) return ((h - 1 - y) * w + x) * 3 + 1 end
-- The pixel at x, y as "rrggbb".
function PixelAt(w, h, pixels, x, y)
  local i = PixelIndex(w, h, x, y)
  return string.format("%02x%02x%02x", pixels:byte(i, i + 2))
end
-- Where a colour ("rrggbb") lies in the picture: the box around its pixels (left, top, width,
-- height) and how many pixels have it.
function NoteColourBox(label, w, h, pixels, colour)
  local left, top, right, bottom, count = w, h, -1, -1, 0
  for y = 0, h - 1 do
    for x = 0, w - 1 do
      if PixelAt(w, h, pixels, x, y) == colour then
        count = count + 1
        if x < left then left = x end
        if x > right then right = x end
        if y < top then top = y end
        if y > bottom then bottom = y end
      end
    end
  end
  if count == 0 then Note(label .. " nowhere") return end
  Note(label .. " at " .. left .. "," .. top .. " " .. (right - left + 1) .. "x" .. (bottom - top + 1) .. " " .. count)
end
-- The colour at x, y by its channels, each on (above 127) or off: "white", "yellow", "cyan",
-- "green", "magenta", "red", "blue" or "black" (a compressed frame's bars are near these).
function ToneAt(w, h, pixels, x, y)
  local i = PixelIndex(w, h, x, y)
  local r, g, b = pixels:byte(i, i + 2)
  local names = { [0] = "black", "blue", "green", "cyan", "red", "magenta", "yellow", "white" }
  return names[(r > 127 and 4 or 0) + (g > 127 and 2 or 0) + (b > 127 and 1 or 0)]
end
-- A movie for the test Flash control: the uncompressed signature, version 10, its length, an empty
-- frame rectangle, 12 frames a second, 20 frames and the end tag.
function WriteMovie(path)
  local function U16(n) return string.char(n % 256, math.floor(n / 256) % 256) end
  local body = "\0" .. U16(12 * 256) .. U16(20) .. string.rep("\0", 12)
  local file = assert(io.open(path, "wb"))
  file:write("FWS" .. string.char(10) .. U16(8 + #body) .. U16(0) .. body)
  file:close()
end
-- The colours of the media case: the test Flash control's fill, the video's stage and strip.
FlashFill, Stage, Strip = "c83c28", "0a141e", "faf0e6"
]==]

local onTimer = [==[
Page.StopTimer()
local case = _CommandLineArgs[1]
os.remove(PrintFile)
if case == "page" then
  DialogEx.Print(false)
  Note("no dialog " .. Application.GetLastError())
  Page.Print(false)
  Note("page " .. Application.GetLastError())
  -- The page's background, the green paragraph after the objects that failed, the grid's cells.
  NotePrinted({ "336699", "00ff00", "ff00ff" })
  -- The print job's document name: the program's title.
  local file = io.open(PrintFile, "rb")
  if file then
    Note("title " .. tostring(file:read("*a"):match("%%%%Title: ([^\r\n]*)")))
    file:close()
  end
elseif case == "ok" then
  Page.Print(true, false)
  Note("ok " .. Application.GetLastError())
  NotePrinted({ "336699" })
elseif case == "cancel" then
  Page.Print()
  Note("cancelled " .. Application.GetLastError())
  NotePrinted({})
elseif case == "none" then
  Page.Print(false)
  Note("no printer " .. Application.GetLastError())
  NotePrinted({})
elseif case == "dialog" then
  Note("shown " .. DialogEx.Show("Sheet"))
elseif case == "media" then
  WriteMovie(_SourceFolder .. "\\movie.swf")
  Page.Jump("Media")
  return
end
Finish()
]==]

-- The media page: once the video played a while (its position moved on, however long its media
-- graph took to start) it is paused, and a step later, when the paused video holds the frame it
-- shows, the page is printed; the dialog with a movie is printed next and closed, and the run ends.
local onMediaTimer = [==[
if not MediaPaused then
  MediaTicks = (MediaTicks or 0) + 1
  if Video.GetCurrentPos("Clip") <= 0 then
    if MediaTicks < 30 then return end
    Note("the video did not play within 30 s")
  end
  Video.Pause("Clip")
  MediaPaused = true
  Note("paused " .. StateReaching("Clip", 1))
  return
end
Page.StopTimer()
os.remove(PrintFile)
Page.Print(false, false)
Note("media " .. Application.GetLastError())
local w, h, pixels = NotePrinted({ "336699", "00ff00" })
if w then
  -- The movie's control over its whole rectangle, and the video's stage and control strip.
  NoteColourBox("movie", w, h, pixels, FlashFill)
  NoteColourBox("stage", w, h, pixels, Stage)
  NoteColourBox("strip", w, h, pixels, Strip)
  -- The frame over the video window (the 160 x 120 clip fitted into the stage above the strip):
  -- the pattern's first and last bars at its top, a quarter of the bar's width inside.
  Note("frame " .. ToneAt(w, h, pixels, 145, 40) .. " " .. ToneAt(w, h, pixels, 295, 40))
end
Note("shown " .. DialogEx.Show("Movie"))
Finish()
]==]

local onMovieDialogTimer = [==[
DialogEx.StopTimer()
os.remove(PrintFile)
DialogEx.Print(false, false)
Note("movie dialog " .. Application.GetLastError())
local w, h, pixels = NotePrinted({ "ff0000" })
if w then NoteColourBox("dialog movie", w, h, pixels, FlashFill) end
DialogEx.Close(8)
]==]

local onDialogTimer = [==[
DialogEx.StopTimer()
DialogEx.Print(false, false)
Note("dialog " .. Application.GetLastError())
-- The dialog's background and its yellow paragraph; nothing of the page behind it.
NotePrinted({ "ff0000", "ffff00", "336699" })
DialogEx.Close(7)
]==]

return {
  header = { folder = "E2E" },
  project = { Title = "Print", WindowWidth = 320, WindowHeight = 240, Globals = { Script = globals .. videoState } },
  pages = { {
    PageName = "Printed", UseCustomSettings = true, BackgroundType = 0, BackgroundColor = 0x996633,
    events = { ["On Show"] = "Page.StartTimer(300)", ["On Timer"] = onTimer },
    ObjectList = {
      { kind = "Label", ObjectName = "Title", Rect = { 10, 10, 310, 40 }, Text = "Printed page" },
      { kind = "Web", ObjectName = "Browser", Rect = { 10, 50, 100, 150 }, URL = "about:blank" },
      { kind = "Video", ObjectName = "Gone", Rect = { 110, 50, 200, 150 }, VideoFile = "missing.avi" },
      { kind = "Paragraph", ObjectName = "Green", Rect = { 210, 50, 310, 150 }, Text = "after them",
        BGStyle = 0, BGColor = 0x00FF00 },
      { kind = "Grid", ObjectName = "Cells", Rect = { 10, 160, 150, 230 }, Rows = 3, Columns = 2,
        FixedRows = 0, FixedColumns = 0, CustomColors = 1, TextBackgroundColor = 0xFF00FF },
      { kind = "RichText", ObjectName = "Rich", Rect = { 160, 160, 310, 230 }, RawRTF = [[{\rtf1 rich text}]] },
    },
  }, {
    PageName = "Media", UseCustomSettings = true, BackgroundType = 0, BackgroundColor = 0x996633,
    events = { ["On Show"] = "Page.StartTimer(1000)", ["On Timer"] = onMediaTimer },
    ObjectList = {
      { kind = "Flash", ObjectName = "Movie", Rect = { 20, 20, 120, 100 }, FlashFile = "movie.swf" },
      { kind = "Video", ObjectName = "Clip", Rect = { 140, 20, 300, 180 }, VideoFile = "clip.avi", AutoStart = 1,
        Loop = 1, CPStyle = 1, ScalingMode = 1, Border = 0, StageColor = 0x1E140A, PanelColor = 0xE6F0FA },
      { kind = "Paragraph", ObjectName = "Green", Rect = { 20, 190, 120, 230 }, Text = "after them",
        BGStyle = 0, BGColor = 0x00FF00 },
    },
  } },
  dialogs = { {
    PageName = "Sheet", DialogTitle = "Sheet", Width = 200, Height = 120,
    UseCustomSettings = true, BackgroundType = 0, BackgroundColor = 0x0000FF,
    events = { ["On Show"] = "DialogEx.StartTimer(300)", ["On Timer"] = onDialogTimer },
    ObjectList = {
      { kind = "Paragraph", ObjectName = "Yellow", Rect = { 10, 10, 110, 60 }, Text = "dialog",
        BGStyle = 0, BGColor = 0x00FFFF },
    },
  }, {
    PageName = "Movie", DialogTitle = "Movie", Width = 200, Height = 120,
    UseCustomSettings = true, BackgroundType = 0, BackgroundColor = 0x0000FF,
    events = { ["On Show"] = "DialogEx.StartTimer(300)", ["On Timer"] = onMovieDialogTimer },
    ObjectList = {
      { kind = "Flash", ObjectName = "DialogMovie", Rect = { 30, 20, 110, 80 }, FlashFile = "movie.swf" },
    },
  } },
}
