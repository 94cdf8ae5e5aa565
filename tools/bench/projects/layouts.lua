-- The objects of the benchmark pages as plain tables, read by two sides: the project descriptions
-- turn them into page objects, and the floor programs make the same objects themselves (floor_paint
-- draws the windowless ones, floor_controls creates the control windows). Each function returns a
-- list of objects, in drawing order:
--   { kind = "Label" | "Button" | "Image" | "Paragraph" | "Hotspot" | "Input" | "CheckBox" |
--     "RadioButton" | "ListBox" | "ComboBox" | "Progress" | "RichText", name = "...",
--     rect = { left, top, right, bottom }, text = "...", font = { height = 14, weight = 400 },
--     color = 0x00BBGGRR (text), background = ..., border = ... (paragraphs),
--     picture = "Images\\photo1.png" (images), skin = "bench" (buttons: Buttons\bench.btn),
--     items = { "...", ... } (list and combo boxes), file = "Media\\clip.avi" (videos) }
-- Plain Lua 5.1: it runs in the project builder and in the floor programs.
local layouts = {}

layouts.width, layouts.height = 800, 600
layouts.background = 0x00F0E8E0

local words = {
  "the", "page", "shows", "a", "picture", "beside", "its", "text", "while", "buttons", "wait", "below",
  "every", "object", "draws", "itself", "in", "order", "and", "scripts", "change", "what", "they", "hold",
}

-- A text of `count` words, different for each seed.
local function sentence(seed, count)
  local out = {}
  for i = 1, count do
    out[i] = words[(seed * 7 + i * 5) % #words + 1]
  end
  return table.concat(out, " ")
end

local function object(kind, index, rect, small)
  local o = { kind = kind, name = kind .. index, rect = rect }
  if kind == "Label" then
    o.text, o.font, o.color = "Label " .. index, { height = small and 10 or 14, weight = 400 }, 0x00382820
  elseif kind == "Button" then
    o.text, o.font, o.color = "Go " .. index, { height = small and 9 or 13, weight = 700 }, 0x00FFFFFF
    o.skin = "bench"
  elseif kind == "Image" then
    o.picture = "Images\\photo" .. (index % 4 + 1) .. ".png"
  elseif kind == "Input" or kind == "CheckBox" or kind == "RadioButton" or kind == "RichText" then
    o.text, o.font = kind .. " " .. index, { height = 13, weight = 400 }
  elseif kind == "ListBox" or kind == "ComboBox" then
    o.font, o.items = { height = 13, weight = 400 }, { "one", "two", "three", "four", "five" }
  elseif kind == "Paragraph" then
    o.text = sentence(index, small and 4 or 14)
    o.font, o.color = { height = small and 9 or 12, weight = 400 }, 0x00504030
    o.background, o.border = 0x00FFFAF5, 0x00B4966E
  end
  return o
end

local mixedKinds = { "Label", "Button", "Image", "Paragraph", "Hotspot" }
-- The windowed kinds of the controls page, in turn.
local controlKinds = { "Input", "CheckBox", "RadioButton", "ListBox", "ComboBox", "Progress", "RichText" }

-- `count` objects in a grid of `columns` by `rows` cells filling the page, each cell's object inset
-- by `inset`; kind(i) names the kind of the i-th object (from 0).
local function grid(count, columns, rows, inset, kind, small)
  local w, h = math.floor(layouts.width / columns), math.floor(layouts.height / rows)
  local list = {}
  for i = 0, count - 1 do
    local column, row = i % columns, math.floor(i / columns) % rows
    local rect = { column * w + inset, row * h + inset, (column + 1) * w - inset, (row + 1) * h - inset }
    list[#list + 1] = object(kind(i), i + 1, rect, small)
  end
  return list
end

-- Kinds in turn along rows and columns, so that each kind is spread over the page.
local function mixed(columns)
  return function(i)
    return mixedKinds[(i % columns + math.floor(i / columns)) % #mixedKinds + 1]
  end
end

-- 50 mixed objects: 10 each of labels, skinned buttons, images, paragraphs and hotspots.
function layouts.mixed()
  return grid(50, 10, 5, 4, mixed(10))
end

-- 50 paragraphs.
function layouts.paragraphs()
  return grid(50, 5, 10, 4, function() return "Paragraph" end)
end

-- 40 control windows, the windowed kinds in turn.
function layouts.controls()
  return grid(40, 8, 5, 6, function(i) return controlKinds[i % #controlKinds + 1] end)
end

-- 500 mixed objects, 100 of each kind, in small cells.
function layouts.many()
  return grid(500, 25, 20, 1, mixed(25), true)
end

-- 20,000 input fields in a grid of 100 by 200 cells that covers the page.
function layouts.inputs()
  return grid(20000, 100, 200, 0, function() return "Input" end)
end

-- The 50 mixed objects with a video over their middle that plays its clip by itself, as on a
-- page that shows a clip (floor_paint draws the 50 and leaves the video out).
function layouts.video()
  local list = layouts.mixed()
  list[#list + 1] = { kind = "Video", name = "Video1", rect = { 240, 150, 560, 450 }, file = "Media\\clip.avi" }
  return list
end

-- `count` hotspots in a grid of `columns` by `rows` cells that covers the page.
function layouts.hotspots(count, columns, rows)
  return grid(count, columns, rows, 0, function() return "Hotspot" end)
end

return layouts
