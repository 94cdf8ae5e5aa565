-- The common functions (position, size, visibility, enabled state) of the libraries whose objects
-- host a control window (Flash, Video, Web, PDF, QuickTime), as one table of calls with their
-- results and statuses. The descriptions of those cases put this text into their global script
-- and call CheckCommonFunctions on an object of theirs. Besides the library's answers the control
-- window itself is looked at through the system: where it sits in its parent, its size, and
-- whether it is shown and enabled. Also objects made and deleted, for the control IDs.
return [==[
-- Runs the calls on the object of the library; place is { X, Y, Width, Height } as the object
-- stands now, options.inset the control window's distance from the object's edges,
-- options.nilShows whether an explicit nil given to SetVisible shows the object, options.other the
-- name of an object of another kind. Gives the list of what differed.
function CheckCommonFunctions(library, name, place, options)
  options = options or {}
  local inset = options.inset or 0
  local x, y, w, h = place[1], place[2], place[3], place[4]
  local function E() return Application.GetLastError() end
  local function user32(fn, arguments) return DLL.CallFunction("user32.dll", fn, arguments) end
  local function errorOf(fn, ...)
    local ok, err = pcall(fn, ...)
    return ok and "no error" or (tostring(err):gsub("^.*: ", ""))
  end
  local function pos()
    local p = library.GetPos(name)
    return p and (p.X .. "," .. p.Y) or "nil"
  end
  local function size()
    local s = library.GetSize(name)
    return s and (s.Width .. "x" .. s.Height) or "nil"
  end
  local properties = library.GetProperties(name)
  local hwnd = properties and properties.WindowHandle or 0
  -- The control window: "x,y wxh shown enabled", x and y in its parent's window.
  local function window()
    if hwnd == 0 then return "no window" end
    local parent = tonumber(user32("GetParent", tostring(hwnd)))
    local p, s, o = Window.GetPos(hwnd), Window.GetSize(hwnd), Window.GetPos(parent)
    return (p.X - o.X) .. "," .. (p.Y - o.Y) .. " " .. s.Width .. "x" .. s.Height .. " " ..
      user32("IsWindowVisible", tostring(hwnd)) .. " " .. user32("IsWindowEnabled", tostring(hwnd))
  end
  -- What window() gives for the object at x, y with width and height.
  local function expect(px, py, pw, ph, shown, enabled)
    if hwnd == 0 then return "no window" end
    return (px + inset) .. "," .. (py + inset) .. " " .. (pw - 2 * inset) .. "x" .. (ph - 2 * inset) .. " " ..
      shown .. " " .. enabled
  end
  local function call(fn, ...)
    fn(...)
    return E()
  end

  local cases = {
    { "GetPos", function() return pos() .. " " .. E() end, x .. "," .. y .. " 0" },
    { "GetSize", function() return size() .. " " .. E() end, w .. "x" .. h .. " 0" },
    { "window", function() return window() end, expect(x, y, w, h, 1, 1) },
    { "SetPos truncates", function() return call(library.SetPos, name, x + 15.9, y + 25.2) .. " " .. pos() .. " " .. window() end,
      "0 " .. (x + 15) .. "," .. (y + 25) .. " " .. expect(x + 15, y + 25, w, h, 1, 1) },
    { "SetPos negative", function() return call(library.SetPos, name, -5, -6) .. " " .. pos() .. " " .. size() end,
      "0 -5,-6 " .. w .. "x" .. h },
    { "SetPos back", function() return call(library.SetPos, name, x, y) .. " " .. pos() .. " " .. window() end,
      "0 " .. x .. "," .. y .. " " .. expect(x, y, w, h, 1, 1) },
    { "SetSize", function() return call(library.SetSize, name, w - 19.3, h - 9.8) .. " " .. size() .. " " .. pos() .. " " .. window() end,
      "0 " .. (w - 20) .. "x" .. (h - 10) .. " " .. x .. "," .. y .. " " .. expect(x, y, w - 20, h - 10, 1, 1) },
    { "SetSize unchanged", function() return call(library.SetSize, name, w - 20, h - 10) .. " " .. size() .. " " .. window() end,
      "0 " .. (w - 20) .. "x" .. (h - 10) .. " " .. expect(x, y, w - 20, h - 10, 1, 1) },
    { "SetSize negative", function() return call(library.SetSize, name, -5, -6) .. " " .. size() .. " " .. pos() end,
      "0 -5x-6 " .. x .. "," .. y },
    { "SetSize back", function() return call(library.SetSize, name, w, h) .. " " .. size() .. " " .. window() end,
      "0 " .. w .. "x" .. h .. " " .. expect(x, y, w, h, 1, 1) },
    { "IsVisible", function() return tostring(library.IsVisible(name)) .. " " .. E() end, "true 0" },
    { "SetVisible false", function() return call(library.SetVisible, name, false) .. " " .. tostring(library.IsVisible(name)) .. " " .. window() end,
      "0 false " .. expect(x, y, w, h, 0, 1) },
    { "SetVisible false again", function() return call(library.SetVisible, name, false) .. " " .. tostring(library.IsVisible(name)) .. " " .. window() end,
      "0 false " .. expect(x, y, w, h, 0, 1) },
    { "SetVisible without a flag", function() return call(library.SetVisible, name) .. " " .. tostring(library.IsVisible(name)) .. " " .. window() end,
      "0 true " .. expect(x, y, w, h, 1, 1) },
    { "SetVisible nil", function()
        library.SetVisible(name, false)
        local result = errorOf(library.SetVisible, name, nil) .. " " .. E() .. " " .. tostring(library.IsVisible(name)) .. " " .. window()
        library.SetVisible(name, true)
        return result
      end, options.nilShows and ("no error 0 true " .. expect(x, y, w, h, 1, 1))
        or ("Argument 2 must be of type boolean. 0 false " .. expect(x, y, w, h, 0, 1)) },
    { "IsEnabled", function() return tostring(library.IsEnabled(name)) .. " " .. E() end, "true 0" },
    { "SetEnabled false", function() return call(library.SetEnabled, name, false) .. " " .. tostring(library.IsEnabled(name)) .. " " .. window() end,
      "0 false " .. expect(x, y, w, h, 1, 0) },
    { "SetEnabled nil", function() return errorOf(library.SetEnabled, name, nil) .. " " .. E() .. " " .. tostring(library.IsEnabled(name)) end,
      "Argument 2 must be of type boolean. 0 false" },
    { "SetEnabled without a flag", function() return call(library.SetEnabled, name) .. " " .. tostring(library.IsEnabled(name)) .. " " .. window() end,
      "0 true " .. expect(x, y, w, h, 1, 1) },
    { "SetPos two arguments", function() return errorOf(library.SetPos, name, 1) .. " " .. E() .. " " .. pos() end,
      "3 arguments required. 0 " .. x .. "," .. y },
    { "SetSize two arguments", function() return errorOf(library.SetSize, name, 1) .. " " .. E() .. " " .. size() end,
      "3 arguments required. 0 " .. w .. "x" .. h },
    { "GetPos no arguments", function() return errorOf(library.GetPos) .. " " .. E() end, "1 arguments required. 0" },
    { "IsVisible a table", function() return errorOf(library.IsVisible, {}) end, "Argument 1 must be of type string." },
  }
  -- Each function with its arguments after the name and its result when the object is not found.
  local notFound = {
    { "GetPos", {}, "nil" }, { "GetSize", {}, "nil" }, { "IsVisible", {}, "false" }, { "IsEnabled", {}, "false" },
    { "SetPos", { 1, 2 }, "nil" }, { "SetSize", { 1, 2 }, "nil" }, { "SetVisible", { true }, "nil" },
    { "SetEnabled", { true }, "nil" },
  }
  for _, fn in ipairs(notFound) do
    for _, other in ipairs({ "Nope", options.other }) do
      cases[#cases + 1] = { fn[1] .. " " .. other,
        function() return tostring((library[fn[1]](other, unpack(fn[2])))) .. " " .. E() end, fn[3] .. " 1100" }
    end
  end

  local fails = {}
  for _, case in ipairs(cases) do
    local actual = case[2]()
    if actual ~= case[3] then
      fails[#fails + 1] = name .. " " .. case[1] .. ": got " .. actual .. ", expected " .. case[3]
    end
  end
  return fails
end

-- Makes an object of the kind (fields its property table), paints it and deletes it, count times;
-- gives how many of them had a control window. A deleted object goes once the script has ended,
-- and its control ID with it.
function MakeAndDeleteObjects(kind, library, fields, count)
  local made = 0
  for _ = 1, count do
    Page.CreateObject(kind, "Temporary", fields)
    Page.RedrawObject("Temporary")
    if library.GetProperties("Temporary").WindowHandle > 0 then made = made + 1 end
    Page.DeleteObject("Temporary")
  end
  return made
end
]==]
