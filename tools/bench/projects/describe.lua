-- What the benchmark project descriptions share (the project builder runs them in this folder):
-- the project around the pages, page objects made from layouts.lua, and the texts of the scripts
-- kept in files here.
local describe = {}

describe.layouts = dofile("layouts.lua")

-- The text of a file in this folder.
function describe.read(file)
  local handle = assert(io.open(file, "rb"))
  local text = handle:read("*a")
  handle:close()
  return text
end

-- The font record of a layout's font: its height in pixels and its weight.
local function font(size)
  return { FaceName = "Arial", Height = -size.height, Weight = size.weight }
end

-- The page object of a layout object.
function describe.object(o)
  local record = { kind = o.kind, ObjectName = o.name, Rect = o.rect }
  if o.kind == "Label" then
    record.Text, record.Font = o.text, font(o.font)
    record.ColorNormal, record.ColorHighlight, record.ColorDown = o.color, o.color, o.color
  elseif o.kind == "Button" then
    record.Text, record.Font, record.ButtonFile = o.text, font(o.font), "Buttons\\" .. o.skin .. ".btn"
    record.ColorNormal, record.ColorHighlight, record.ColorDown = o.color, o.color, o.color
  elseif o.kind == "Image" then
    record.ImageFile = o.picture
  elseif o.kind == "Input" or o.kind == "CheckBox" or o.kind == "RadioButton" then
    record.Text, record.Font = o.text, font(o.font)
  elseif o.kind == "RichText" then
    record.RawRTF = "{\\rtf1\\ansi " .. o.text .. "}"
  elseif o.kind == "ListBox" or o.kind == "ComboBox" then
    record.Font, record.ItemList = font(o.font), {}
    for i, text in ipairs(o.items) do
      record.ItemList[i] = { ItemText = text }
    end
  elseif o.kind == "Video" then
    record.VideoFile, record.AutoStart = o.file, 1
  elseif o.kind == "Paragraph" then
    record.Text, record.Font, record.ColorNormal = o.text, font(o.font), o.color
    record.BGStyle, record.BGColor, record.BorderStyle, record.BorderColor = 0, o.background, 1, o.border
    record.ScrollHorizontal, record.ScrollVertical = 2, 2 -- wrapped, no scroll bars
  end
  return record
end

function describe.objects(list)
  local records = {}
  for i, o in ipairs(list) do
    records[i] = describe.object(o)
  end
  return records
end

-- A page of the objects whose "On Show" runs the script.
function describe.page(name, objects, onShow)
  return { PageName = name, UseCustomSettings = true, BackgroundColor = describe.layouts.background,
           ObjectList = objects, events = { ["On Show"] = onShow } }
end

-- A benchmark project of the pages: the Bench plug-in from "Bench\Plugins" and runtime.lua as its
-- global script, in a window whose client area is the layouts' page size.
function describe.project(pages)
  return {
    header = { folder = "Bench" },
    project = {
      Title = "Benchmark", WindowWidth = describe.layouts.width, WindowHeight = describe.layouts.height,
      StartPage = pages[1].PageName, ActionPlugins = { "Bench.dll" },
      Globals = { Script = describe.read("runtime.lua") },
    },
    pages = pages,
  }
end

-- An "On Show" script that runs the measure (a call of runtime.lua's functions) protected, then
-- writes the results and ends.
function describe.measure(call)
  return "BenchProtected(function() " .. call .. " end)\nBenchFinish()\n"
end

return describe
