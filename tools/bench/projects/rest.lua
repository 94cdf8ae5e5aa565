-- What the page-at-rest descriptions share: one page of the controls a form reads (an input field,
-- a group of three radio buttons, a list box, a combo box, a check box and a self-painted progress
-- bar with a text), nothing chosen, nothing changing, whose page timer runs the work given every
-- `interval` ms and then runtime.lua's BenchRestTick, which measures the page's processor share.
local describe = dofile("describe.lua")

local function font(height, weight)
  return { FaceName = "Arial", Height = -height, Weight = weight or 400 }
end

local function items(...)
  local list = {}
  for i, text in ipairs({ ... }) do
    list[i] = { ItemText = text }
  end
  return list
end

local objects = {
  { kind = "Input", ObjectName = "Name", Rect = { 40, 40, 380, 64 }, Font = font(15) },
  { kind = "ListBox", ObjectName = "Colours", Rect = { 420, 40, 760, 150 }, Font = font(15), MultipleSelection = 1,
    ItemList = items("Red", "Orange", "Yellow", "Green", "Blue", "Violet") },
  { kind = "ComboBox", ObjectName = "Country", Rect = { 220, 160, 380, 184 }, Font = font(15),
    ItemList = items("Canada", "France", "Japan", "Kenya", "Norway", "Peru") },
  { kind = "CheckBox", ObjectName = "Terms", Text = "I accept the terms", Rect = { 420, 170, 760, 192 },
    Font = font(15) },
  { kind = "Progress", ObjectName = "Filled", Rect = { 40, 260, 760, 284 }, MinRange = 0, MaxRange = 100,
    UseCustomColors = true, XPStyle = 1, BarColor = 0x5A963C, BackgroundColor = 0xF5F0EB, TextColor = 0x382820,
    Text = "0% filled in", Font = font(14, 700) },
}
for i, size in ipairs({ "Small", "Medium", "Large" }) do
  objects[#objects + 1] = { kind = "RadioButton", ObjectName = size, GroupID = "Size", Value = size, Text = size,
                            Rect = { 40, 130 + 24 * i, 200, 152 + 24 * i }, Font = font(15) }
end

-- The page's timer script: the work, then the measure, both protected; an error is recorded and
-- ends the run, as does the end of the measure.
local tick = [[
local ok, done = pcall(function()
%s
end)
if ok then ok, done = pcall(BenchRestTick) end
if not ok then BenchRecord("error", tostring(done)) end
if not ok or done then Page.StopTimer(); BenchFinish() end
]]

return function(interval, work)
  local page = describe.page("Form", objects, "BenchRestShown()\nPage.StartTimer(" .. interval .. ")")
  page.events["On Timer"] = string.format(tick, work)
  return describe.project({ page })
end
