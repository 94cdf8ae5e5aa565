-- The demo project played by scripts/play: seven pages that a person can click through, with
-- skinned buttons, labels, images, hotspots with tool tips, a slide show, a scrolling paragraph, a
-- menu bar, page timers, keys, the page history, a tree of the pages that jumps to the one chosen,
-- a form of control windows to fill in, a table, and a video clip with a web page and markup
-- buttons. Fields left out keep their defaults; the keys are the records' field names (the format
-- is described at the top of tools/project_builder/main.cpp).
-- The pictures and the button skins are drawn at build time (tools/demo/CMakeLists.txt) into the
-- folders "Images" and "Buttons" beside the player, the table's data file into "Data", the video
-- clip and the web page into "Media", and the fade transition into "Demo\Plugins".

-- Colours are stored as 0x00BBGGRR. A gradient page runs from BackgroundColor at the top to
-- GradientColorTop at the bottom.
local function rgb(r, g, b)
  return b * 65536 + g * 256 + r
end

local function font(height, weight)
  return { FaceName = "Arial", Height = -height, Weight = weight or 400 }
end

local WHITE, INK, SUBTLE = rgb(255, 255, 255), rgb(32, 40, 56), rgb(80, 90, 110)

-- A skinned button; skin is "blue" or "green".
local function button(name, caption, rect, skin, tip, script)
  return { kind = "Button", ObjectName = name, Rect = rect, Text = caption, Font = font(15, 700),
           ButtonFile = "Buttons\\" .. skin .. ".btn", TooltipText = tip,
           ColorNormal = WHITE, ColorHighlight = rgb(255, 240, 150), ColorDown = WHITE,
           ColorDisabled = rgb(210, 210, 210), events = { ["On Click"] = script } }
end

-- Makes a button a toggle button, latched down at the start.
local function toggle(object)
  object.Style, object.ToggleState = 1, 1
  return object
end

local function label(name, text, rect, height, weight, colour)
  return { kind = "Label", ObjectName = name, Rect = rect, Text = text, Font = font(height, weight),
           ColorNormal = colour or INK, ColorHighlight = colour or INK, ColorDown = colour or INK }
end

-- The bar at the bottom of every page: history buttons on the left, the page order on the right.
local function navigation(previous, next)
  local bar = {
    button("BackButton", "< Back", { 20, 500, 160, 540 }, "blue",
           "Back to the page shown before (Page.Navigate)", "Page.Navigate(4);"),
    button("ForwardButton", "Forward >", { 170, 500, 310, 540 }, "blue",
           "Forward again after going back", "Page.Navigate(5);"),
  }
  if previous then
    bar[#bar + 1] = button("PreviousButton", previous, { 480, 500, 620, 540 }, "green",
                           "Jump to the page " .. previous, 'Page.Jump("' .. previous .. '");')
  end
  if next then
    bar[#bar + 1] = button("NextButton", next, { 640, 500, 780, 540 }, "green",
                           "Jump to the page " .. next, 'Page.Jump("' .. next .. '");')
  end
  return bar
end

local function page(settings, objects, previous, next)
  settings.ObjectList = objects
  for _, object in ipairs(navigation(previous, next)) do
    objects[#objects + 1] = object
  end
  return settings
end

-- The gallery: a picture with its hotspot; clicking one shows it large with its caption.
local pictures = {
  { name = "Sunset", file = "sunset.png", tip = "A sunset over the hills" },
  { name = "Glow", file = "glow.png", tip = "A soft radial glow" },
  { name = "Rings", file = "rings.png", tip = "Three rings on a dark night" },
  { name = "Star", file = "star.png", tip = "A star on a checkered floor" },
}

local gallery = {
  label("GalleryTitle", "Gallery", { 40, 20, 760, 64 }, 32, 700),
  label("GalleryHint", "Point at a picture for its tool tip, click it to see it large.",
        { 40, 66, 760, 90 }, 15, 400, SUBTLE),
  { kind = "Image", ObjectName = "Preview", Rect = { 40, 250, 360, 490 }, ImageFile = "Images\\sunset.png" },
  label("Caption", "Sunset: a sunset over the hills.", { 390, 260, 760, 330 }, 20, 700),
  { kind = "Paragraph", ObjectName = "CaptionNote", Rect = { 390, 340, 565, 490 }, Font = font(15),
    ColorNormal = SUBTLE, ScrollStyle = 0, ScrollVertical = 2,
    Text = "The large picture is the same file, stretched by the Image object and loaded again " ..
           "by Image.Load when you click a small one. The slide show beside it fades through all four." },
  { kind = "SlideShow", ObjectName = "Slides", Rect = { 580, 340, 760, 475 }, Interval = 2500,
    Transitions = 1, Loop = 1, BorderStyle = 1, BorderColor = rgb(60, 80, 120), BackgroundColor = rgb(16, 24, 40),
    ImageFiles = { "Images\\sunset.png", "Images\\glow.png", "Images\\rings.png", "Images\\star.png" },
    TooltipText = "A slide show: click it to pause or play", Cursor = 1,
    events = {
      ["On Click"] = "if SlidesPaused then SlideShow.Play(this) else SlideShow.Pause(this) end",
      ["On Play"] = "SlidesPaused = false",
      ["On Slide Changed"] = 'Label.SetText("SlideNote", "Slide " .. e_Index .. " of " .. SlideShow.GetSlideCount(this));',
      ["On Pause"] = 'SlidesPaused = true; Label.SetText("SlideNote", "Paused at slide " .. SlideShow.GetCurrentSlide(this));',
    } },
  label("SlideNote", "", { 580, 478, 760, 496 }, 13, 400, SUBTLE),
}
for i, picture in ipairs(pictures) do
  local left = 40 + (i - 1) * 190
  local rect = { left, 110, left + 160, 230 }
  gallery[#gallery + 1] = { kind = "Image", ObjectName = picture.name .. "Picture", Rect = rect,
                            ImageFile = "Images\\" .. picture.file }
  gallery[#gallery + 1] = { kind = "Hotspot", ObjectName = picture.name .. "Spot", Rect = rect,
                            TooltipText = picture.tip, Cursor = 1,
                            events = { ["On Click"] = "ShowPicture(this);" } }
end

-- The reading page's text: long enough to need the paragraph's scroll bar.
local chapters = {
  "How a page is drawn",
  "The page view paints into a memory surface first and copies the result to the window in one " ..
  "step, so nothing flickers. The background comes first: a plain colour, a gradient from the top " ..
  "colour to the bottom colour, or a picture that is stretched, tiled or drawn at its own size. " ..
  "Then every object of the page paints itself, in the order of the page's object list.",
  "How the mouse reaches an object",
  "When the pointer moves, the view asks the objects from the top of the order down which one is " ..
  "under it. A button answers only where its skin picture is solid, so its rounded corners let the " ..
  "click through. The object under the pointer is highlighted, a press shows its pressed state, and " ..
  "the release over it runs its \"On Click\" script.",
  "Scripts",
  "Every event of the project, a page or an object can run a script. Scripts read and change the " ..
  "objects through the object libraries (Button, Label, Image, Hotspot, Paragraph), change pages " ..
  "with the Page library, and keep their own values in global variables between events.",
  "The page history",
  "Every jump records the page it leaves. Back returns to it and Forward undoes a Back, as in a " ..
  "book whose reader keeps a finger in the pages already read. A new jump after going back clears " ..
  "the way forward.",
}
local reading = {}
for round = 1, 3 do
  for i = 1, #chapters, 2 do
    reading[#reading + 1] = string.upper(chapters[i]) .. (round > 1 and " (again, round " .. round .. ")" or "")
    reading[#reading + 1] = chapters[i + 1]
    reading[#reading + 1] = ""
  end
end
reading[#reading + 1] = "The end. Use the buttons below, the menu, or the keys on the Scripts page."

-- Shared script functions, defined once when play starts.
local startup = [[
DemoPictures = {
  SunsetSpot = { file = "Images\\sunset.png", text = "Sunset: a sunset over the hills." },
  GlowSpot = { file = "Images\\glow.png", text = "Glow: a soft radial glow." },
  RingsSpot = { file = "Images\\rings.png", text = "Rings: three rings on a dark night." },
  StarSpot = { file = "Images\\star.png", text = "Star: a star on a checkered floor." },
}
function ShowPicture(spot)
  local picture = DemoPictures[spot]
  if picture then
    Image.Load("Preview", picture.file)
    Label.SetText("Caption", picture.text)
  end
end
DemoTicks = 0
function ShowTicks()
  Label.SetText("Ticks", "Timer ticks: " .. DemoTicks)
end
]]

-- The form page: what is filled in, counted by FormFilled and shown by the bar, which a page
-- timer moves towards it a step at a time. Tab and Shift+Tab walk the fields in their tab order.
local formScripts = [[
function FormFilled()
  local filled = 0
  if Input.GetText("NameField") ~= "" then filled = filled + 1 end
  if string.find(Input.GetText("PhoneField"), "^%d%d%d%d%d%d%d%d%d%d$") then filled = filled + 1 end
  if Page.GetRadioValue("Size") ~= nil then filled = filled + 1 end
  if ListBox.GetSelected("Colours") ~= nil then filled = filled + 1 end
  if ComboBox.GetSelected("Country") > 0 then filled = filled + 1 end
  if CheckBox.GetChecked("Terms") then filled = filled + 1 end
  return math.floor(filled * 100 / 6)
end
-- The rich text's words "the terms" become a link (its "On Link" accepts them).
function FormMarkLink()
  local found = RichText.FindText("About", "the terms")
  if found then
    RichText.SetSelection("About", found.Start, found.End)
    RichText.SetSelectionFormat("About", { Link = true })
    RichText.SetSelection("About", -1, 0)
  end
end
function FormSummary()
  local colours = {}
  for _, index in ipairs(ListBox.GetSelected("Colours") or {}) do
    colours[#colours + 1] = ListBox.GetItemText("Colours", index)
  end
  local size = Page.GetRadioValue("Size") or "none"
  return "Name: " .. Input.GetText("NameField") .. "\r\n" ..
    "Phone: " .. Input.GetText("PhoneField") .. "\r\n" ..
    "Size: " .. size .. "\r\n" ..
    "Country: " .. ComboBox.GetText("Country") .. "\r\n" ..
    "Colours: " .. (#colours > 0 and table.concat(colours, ", ") or "none") .. "\r\n" ..
    "Newsletter: " .. (CheckBox.GetChecked("Newsletter") and "yes" or "no") .. "\r\n" ..
    "Terms accepted: " .. (CheckBox.GetChecked("Terms") and "yes" or "no")
end
]]

local formTimer = [[
local position, target = Progress.GetCurrentPos("Filled"), FormFilled()
if position < target then
  Progress.SetCurrentPos("Filled", position + 1)
elseif position > target then
  Progress.SetCurrentPos("Filled", position - 1)
end
Progress.SetText("Filled", Progress.GetCurrentPos("Filled") .. "% filled in")
]]

local formSubmit = [[
if not CheckBox.GetChecked("Terms") then
  Paragraph.SetText("Summary", "Please accept the terms first.")
else
  Paragraph.SetText("Summary", FormSummary())
end
]]

local function field(name, rect, extra)
  local object = { kind = "Input", ObjectName = name, Rect = rect, Font = font(15) }
  for key, value in pairs(extra or {}) do object[key] = value end
  return object
end

local function radio(name, text, top, tabOrder)
  return { kind = "RadioButton", ObjectName = name, GroupID = "Size", Value = text, Text = text,
           Rect = { 40, top, 200, top + 22 }, Font = font(15), ColorNormal = INK, TabOrder = tabOrder }
end

local function checkBox(name, text, top, tabOrder)
  return { kind = "CheckBox", ObjectName = name, Text = text, Rect = { 420, top, 760, top + 22 },
           Font = font(15), ColorNormal = INK, TabOrder = tabOrder }
end

local formLink = [[
CheckBox.SetChecked("Terms", true)
Paragraph.SetText("Summary", "The terms: be kind to the form, and it will be kind to you. " ..
  "The box \"I accept the terms\" is now ticked.")
]]

-- The heading's bold is switched off by a control word rather than by the end of a group: the rich
-- edit control of Wine 8 keeps a group's bold on after the group.
local aboutRTF = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red30\\green90\\blue160;}" ..
  "\\f0\\fs20\\b About this form\\b0\\par " ..
  "Every field is a {\\i control window}: typed text, checks and choices live in the objects " ..
  "and outlive a page change.\\par " ..
  "{\\cf1 Click the terms} to read the terms and accept them.}"

local function listItems(...)
  local items = {}
  for i, text in ipairs({ ... }) do items[i] = { ItemText = text } end
  return items
end

local form = {
  label("FormTitle", "A form to fill in", { 40, 16, 760, 56 }, 32, 700),
  label("NameLabel", "Name", { 40, 70, 200, 90 }, 15, 700),
  field("NameField", { 40, 92, 380, 116 }, { TooltipText = "Any text", TabOrder = 1 }),
  label("PhoneLabel", "Telephone", { 40, 126, 200, 146 }, 15, 700),
  field("PhoneField", { 40, 148, 380, 172 }, { InputStyle = 2, MaskText = "(###) ###-####", Placeholder = "_", TabOrder = 2,
        TooltipText = "Digits only: the brackets and the dash stay where they are" }),
  label("SizeLabel", "Size", { 40, 184, 200, 204 }, 15, 700),
  radio("Small", "Small", 206, 3), radio("Medium", "Medium", 230, 4), radio("Large", "Large", 254, 5),
  label("CountryLabel", "Country", { 220, 184, 380, 204 }, 15, 700),
  { kind = "ComboBox", ObjectName = "Country", Rect = { 220, 206, 380, 230 }, Font = font(15), TabOrder = 6,
    ItemList = listItems("Canada", "France", "Japan", "Kenya", "Norway", "Peru") },
  label("ColoursLabel", "Colours (Ctrl+click for more)", { 420, 70, 760, 90 }, 15, 700),
  { kind = "ListBox", ObjectName = "Colours", Rect = { 420, 92, 760, 200 }, Font = font(15), TabOrder = 7,
    MultipleSelection = 1, ItemList = listItems("Red", "Orange", "Yellow", "Green", "Blue", "Violet") },
  checkBox("Newsletter", "Send me the newsletter", 212, 8),
  checkBox("Terms", "I accept the terms", 238, 9),
  { kind = "Progress", ObjectName = "Filled", Rect = { 40, 292, 760, 316 }, MinRange = 0, MaxRange = 100,
    UseCustomColors = true, XPStyle = 1, BarColor = rgb(60, 150, 90), BackgroundColor = rgb(235, 240, 245),
    TextColor = INK, Text = "0% filled in", Font = font(14, 700) },
  button("Submit", "Submit", { 40, 330, 180, 370 }, "green", "Show what was filled in", formSubmit),
  { kind = "RichText", ObjectName = "About", Rect = { 520, 330, 760, 480 }, RawRTF = aboutRTF,
    Transparent = 0, events = { ["On Link"] = formLink } },
  { kind = "Paragraph", ObjectName = "Summary", Rect = { 200, 330, 500, 480 }, Font = font(15),
    ColorNormal = INK, BGStyle = 0, BGColor = rgb(250, 252, 255), BorderStyle = 1,
    BorderColor = rgb(150, 170, 200), ScrollStyle = 0, ScrollVertical = 2,
    Text = "Fill in the form and press Submit. Tab moves from field to field." },
}

-- The contact dialog: a small form over the form page, opened by its Contact button and closed by
-- its own buttons; DialogEx.Show answers with the value the dialog was closed with.
local contactOpen = [[
if DialogEx.Show("Contact") == 1 and ContactEmail ~= "" then
  Paragraph.SetText("Summary", "We will write to " .. ContactEmail .. ".")
else
  Paragraph.SetText("Summary", "No contact address was given.")
end
]]
form[#form + 1] = button("Contact", "Contact...", { 40, 390, 180, 430 }, "blue",
                         "Leave an e-mail address in a dialog", contactOpen)

local contactDialog = {
  PageName = "Contact", DialogTitle = "Contact", Width = 380, Height = 170,
  UseCustomSettings = true, BackgroundColor = rgb(250, 252, 255),
  events = { ["On Show"] = 'DialogEx.SetFocus("EmailField")' },
  ObjectList = {
    label("ContactTitle", "How can we reach you?", { 20, 14, 360, 40 }, 20, 700),
    label("EmailLabel", "E-mail address", { 20, 50, 360, 70 }, 15, 700),
    field("EmailField", { 20, 72, 360, 96 }, { TooltipText = "We write only about this demo" }),
    button("ContactOK", "OK", { 80, 116, 180, 152 }, "green", "Keep the address",
           'ContactEmail = Input.GetText("EmailField"); DialogEx.Close(1)'),
    button("ContactCancel", "Cancel", { 200, 116, 300, 152 }, "blue", "Close without an address",
           "DialogEx.Close(2)"),
  },
}

-- The table page: a grid that fills itself from a delimited file; a click on a header cell sorts
-- by its column, a double-click or typing edits a cell, Ctrl+C or the Copy button copies the
-- selected cells. Its events report what changed once the page is shown (loading the file sets
-- every cell's text, which runs "On Cell Changed" too).
local tableShow = [[
Grid.SetFixedRowCount("Planets", 1)
Grid.SetHeaderSort("Planets", true)
Grid.ExpandColumnsToFit("Planets")
TableShown = true
]]

local tableChanged = [[
if TableShown then
  Label.SetText("TableStatus", "Row " .. e_Row .. ", column " .. e_Column .. ": \"" .. e_OldText ..
    "\" is now \"" .. e_NewText .. "\".")
end
]]

local tablePage = {
  label("TableTitle", "A table", { 40, 16, 760, 56 }, 32, 700),
  label("TableHint", "Click a heading to sort, double-click or type to edit, drag to select.",
        { 40, 62, 760, 84 }, 15, 400, SUBTLE),
  { kind = "Grid", ObjectName = "Planets", Rect = { 40, 92, 760, 330 }, DataFile = "Data\\planets.csv",
    Font = font(15), events = {
      ["On Cell Changed"] = tableChanged,
      ["On Selection Changed"] = 'Label.SetText("TableSelection", Grid.GetSelectedCount(this) .. " cells selected")',
    } },
  label("TableSelection", "No cells selected", { 40, 340, 400, 362 }, 15, 700),
  label("TableStatus", "Nothing changed yet.", { 40, 366, 760, 388 }, 15, 400, SUBTLE),
  button("TableCopy", "Copy", { 40, 400, 180, 440 }, "blue", "Copy the selected cells to the clipboard",
         'Grid.EditCopy("Planets"); Label.SetText("TableStatus", "The selected cells are on the clipboard.")'),
}

-- The media page: a video clip with its control strip, a web page shown by the system's browser
-- and themed xButtons with markup captions, in a regular font so that their bold words stand out
-- (an xButton's own font is bold). A button plays the clip; the hyperlink of another
-- shows the page again; the labels say what the clip and the browser last did.
local mediaPage = {
  label("MediaTitle", "Video, web and markup buttons", { 40, 16, 760, 56 }, 32, 700),
  { kind = "Video", ObjectName = "Clip", Rect = { 40, 70, 380, 330 }, VideoFile = "Media\\clip.avi",
    AutoStart = 0, ControlButtons = 1, Slider = 1, CPTime = 3, StageColor = rgb(16, 24, 40),
    events = {
      ["On Play"] = 'Label.SetText("ClipState", "The clip plays.")',
      ["On Pause"] = 'Label.SetText("ClipState", "The clip is paused.")',
      ["On Stop"] = 'Label.SetText("ClipState", "The clip is stopped.")',
      ["On Finish"] = 'Label.SetText("ClipState", "The clip has played to its end.")',
    } },
  label("ClipState", "Press Play to start the clip.", { 40, 336, 380, 358 }, 15, 400, SUBTLE),
  { kind = "Web", ObjectName = "Browser", Rect = { 400, 70, 760, 330 }, URL = "Media\\about.html",
    events = { ["On Navigate"] = 'Label.SetText("BrowserState", "Showing " .. e_URL)' } },
  label("BrowserState", "", { 400, 336, 760, 358 }, 15, 400, SUBTLE),
  { kind = "xButton", ObjectName = "PlayClip", Rect = { 40, 380, 240, 430 }, Theme = 2, Font = font(13),
    Text = "<Bold>Play</Bold> the <Italic>clip</Italic>", EnableMarkup = true,
    TooltipText = "A themed button with a markup caption",
    events = { ["On Click"] = 'Video.Seek("Clip", 0, 0); Video.Play("Clip")' } },
  { kind = "xButton", ObjectName = "ShowPage", Rect = { 260, 380, 560, 430 }, Theme = 6, Font = font(13),
    Text = "Show <Hyperlink>the page about the player</Hyperlink> again", EnableMarkup = true,
    events = { ["On Hyperlink"] = 'Web.LoadURL("Browser", "Media\\\\about.html")' } },
}

-- The welcome page's map of the demo: a node's data names its page, and choosing one jumps there.
-- The page clears the choice when it shows, so that any node can be chosen on coming back.
local function mapNode(level, text, pageName, expanded)
  return { Level = level, Record = { Text = text, Data = pageName or "", NodeIndex = "1", Expanded = expanded or 0 } }
end

local pageMap = {
  kind = "Tree", ObjectName = "PageMap", Rect = { 40, 396, 400, 490 }, Font = font(15), ReadOrder = 0,
  TooltipText = "Choose a page to jump there",
  Nodes = {
    mapNode(0, "Pages of this demo", nil, 1),
    mapNode(1, "Welcome", "Welcome"), mapNode(1, "Gallery", "Gallery"), mapNode(1, "Reading", "Reading"),
    mapNode(1, "Scripts", "Scripts"), mapNode(1, "Form", "Form"), mapNode(1, "Table", "Table"),
    mapNode(1, "Media", "Media"),
  },
  events = { ["On Select"] = [[
local node = e_NodeIndex ~= "" and Tree.GetNode(this, e_NodeIndex)
if node and node.Data ~= "" then
  Page.Jump(node.Data)
end
]] },
}

local menuScript = [[
local pages = { [101] = "Welcome", [102] = "Gallery", [103] = "Reading", [104] = "Scripts",
                [105] = "Form", [106] = "Table", [107] = "Media",
                [301] = "Welcome" }
if pages[e_ID] then
  Page.Jump(pages[e_ID])
elseif e_ID == 201 then
  Page.Navigate(4)
elseif e_ID == 202 then
  Page.Navigate(5)
elseif e_ID == 109 then
  Application.Exit()
end
]]

local scriptsShow = [[
DemoTicks = 0
ShowTicks()
Button.SetState("TimerToggle", 1)
Label.SetText("TimerState", "The timer runs.")
Page.StartTimer(500)
]]

local timerToggle = [[
if Button.GetState("TimerToggle") == 1 then
  Page.StartTimer(500)
  Label.SetText("TimerState", "The timer runs.")
else
  Page.StopTimer()
  Label.SetText("TimerState", "The timer is stopped.")
end
]]

-- A pretend job reported in the status dialog: timer 7 moves its meter until it is full or the
-- person presses Cancel.
local statusStart = [[
StatusDlg.SetTitle("Working")
StatusDlg.SetStatusText("A pretend job runs in steps of one percent.")
StatusDlg.SetMessage("Press Cancel to stop it.")
StatusDlg.SetMeterRange(0, 100)
StatusDlg.SetMeterPos(0)
StatusDlg.ShowCancelButton(true, "Cancel")
StatusDlg.Show(64)
Page.StartTimer(100, 7)
]]

local function pageTimer(other)
  return [[
if e_ID == 7 then
  local position = StatusDlg.GetMeterPos() + 1
  -- Hiding the status dialog destroys it, and its cancelled flag with it: read the flag first.
  local cancelled = StatusDlg.IsCancelled()
  if cancelled or position > 100 then
    Page.StopTimer(7)
    StatusDlg.Hide()
    Label.SetText("JobState", cancelled and "The job was cancelled." or "The job is done.")
  else
    StatusDlg.SetMeterPos(position)
    StatusDlg.SetMessage(position .. "% done. Press Cancel to stop it.")
  end
else
]] .. other .. "\nend\n"
end

local logoToggle = [[
local shown = Button.GetState("LogoToggle") == 1
Image.SetVisible("SmallLogo", shown)
Button.SetText("LogoToggle", shown and "Hide logo" or "Show logo")
]]

local keyScript = [[
local text = "Last key: code " .. e_Key
if e_Modifiers.ctrl then text = text .. " + Ctrl" end
if e_Modifiers.alt then text = text .. " + Alt" end
if e_Modifiers.shift then text = text .. " + Shift" end
Label.SetText("KeyLabel", text)
if e_Key == 36 then
  Page.Jump("Welcome")
elseif e_Key == 8 then
  Page.Navigate(4)
end
]]

return {
  header = { folder = "Demo", startup = startup .. formScripts },

  project = {
    Title = "Kivora Demo",
    WindowWidth = 800, WindowHeight = 600,
    DefaultClickSound = "Sounds\\click.wav",
    StartPage = "Welcome",
    -- Balloon tool tips, and the blue colour set for what the UI kit draws: the menus with icons
    -- and the xButton of theme 6.
    TooltipStyle = 1,
    ThemeIndex = 2,
    events = { ["On Menu"] = menuScript },
    MenuManager = {
      ShowMenuBar = 1,
      UseIcons = 1,
      IconFile = "Images\\menuicons.bmp",
      IconMaskColor = 0xFF00FF,
      Items = {
        { ID = 100, Text = "&Pages", SubItems = {
            { ID = 101, Text = "&Welcome", IconID = 0 },
            { ID = 102, Text = "&Gallery", IconID = 0 },
            { ID = 103, Text = "&Reading", IconID = 0 },
            { ID = 104, Text = "&Scripts", IconID = 0 },
            { ID = 105, Text = "&Form", IconID = 0 },
            { ID = 106, Text = "&Table", IconID = 0 },
            { ID = 107, Text = "&Media", IconID = 0 },
            { ID = 108, Text = "---" },
            { ID = 109, Text = "E&xit" } } },
        { ID = 200, Text = "&Go", SubItems = {
            { ID = 201, Text = "&Back", IconID = 1 },
            { ID = 202, Text = "&Forward", IconID = 2 } } },
        { ID = 300, Text = "&Help", SubItems = { { ID = 301, Text = "&About the demo", IconID = 3 } } },
      },
    },
  },

  pages = {
    page({ PageName = "Welcome", UseCustomSettings = true, BackgroundType = 1,
           BackgroundColor = rgb(32, 64, 128), GradientColorTop = rgb(208, 224, 240),
           Description = "The first page of the demo.", Keywords = "welcome,start",
           -- Leaving the first page fades into the next (the fade is built into Demo\Plugins).
           TransitionName = "Fade",
           events = { ["On Show"] = 'Tree.SetSelectedNode("PageMap", "")' } }, {
      label("Title", "Welcome to the Kivora demo", { 40, 24, 760, 80 }, 36, 700, WHITE),
      { kind = "Paragraph", ObjectName = "Intro", Rect = { 40, 110, 500, 330 }, Font = font(17),
        ColorNormal = INK, BGStyle = 0, BGColor = rgb(248, 250, 255), BorderStyle = 1,
        BorderColor = rgb(120, 140, 180), ScrollStyle = 0,
        Text = "This project shows what pages can do: skinned buttons, labels, pictures with " ..
               "hotspots and tool tips, a long text that scrolls, a menu bar, and scripts that " ..
               "count timer ticks, answer keys and jump between pages.\r\n\r\n" ..
               "Use the green buttons to go to the next page, Back and Forward to move through the " ..
               "pages you have seen, or the Pages menu to jump anywhere." },
      { kind = "Image", ObjectName = "Logo", Rect = { 540, 110, 760, 300 }, ImageFile = "Images\\logo.png" },
      { kind = "Hotspot", ObjectName = "LogoSpot", Rect = { 540, 110, 760, 300 }, Cursor = 1,
        TooltipText = "Click the logo to see the gallery",
        events = { ["On Click"] = 'Page.Jump("Gallery");' } },
      label("WelcomeHint", "Tip: point at a button or the logo and wait for its tool tip.",
            { 40, 350, 760, 380 }, 15, 400, SUBTLE),
      pageMap,
    }, nil, "Gallery"),

    page({ PageName = "Gallery", UseCustomSettings = true, BackgroundType = 2,
           ImageFilename = "Images\\tile.png", ImageStretchMode = 1, BackgroundColor = rgb(230, 238, 248),
           Description = "Pictures with hotspots and tool tips.", Keywords = "gallery,pictures" },
         gallery, "Welcome", "Reading"),

    page({ PageName = "Reading", UseCustomSettings = true, BackgroundColor = rgb(244, 240, 228),
           Description = "A long text in a scrolling paragraph.", Keywords = "reading,text" }, {
      label("ReadingTitle", "Reading", { 40, 20, 760, 64 }, 32, 700),
      { kind = "Paragraph", ObjectName = "Story", Rect = { 40, 80, 760, 480 }, Font = font(17),
        ColorNormal = INK, BGStyle = 0, BGColor = rgb(255, 253, 246), BorderStyle = 1,
        BorderColor = rgb(170, 150, 110), ScrollStyle = 0, ScrollVertical = 0,
        Text = table.concat(reading, "\r\n") },
    }, "Gallery", "Scripts"),

    page({ PageName = "Scripts", UseCustomSettings = true, BackgroundType = 1,
           BackgroundColor = rgb(200, 215, 235), GradientColorTop = rgb(250, 250, 255),
           Description = "Timers, toggle buttons and keys.", Keywords = "scripts,timer,keys",
           events = { ["On Show"] = scriptsShow, ["On Timer"] = pageTimer("DemoTicks = DemoTicks + 1; ShowTicks();"),
                      ["On Close"] = "Page.StopTimer(); Page.StopTimer(7); StatusDlg.Hide();", ["On Key"] = keyScript } }, {
      label("ScriptsTitle", "Scripts at work", { 40, 20, 760, 64 }, 32, 700),
      label("Ticks", "Timer ticks: 0", { 40, 90, 400, 130 }, 26, 700, rgb(30, 90, 160)),
      label("TimerState", "The timer runs.", { 40, 134, 400, 160 }, 15, 400, SUBTLE),
      toggle(button("TimerToggle", "Timer", { 420, 90, 560, 130 }, "green",
             "A toggle button: it stays down while the timer runs", timerToggle)),
      button("ResetTicks", "Reset", { 580, 90, 720, 130 }, "blue", "Count from zero again",
             "DemoTicks = 0; ShowTicks();"),
      label("KeyLabel", "Last key: none yet", { 40, 190, 400, 230 }, 22, 700, rgb(120, 60, 20)),
      { kind = "Paragraph", ObjectName = "KeyHelp", Rect = { 40, 234, 420, 320 }, Font = font(15),
        ColorNormal = SUBTLE, ScrollStyle = 0, ScrollVertical = 2,
        Text = "Press any key: the page's \"On Key\" script shows its code. " ..
               "Home jumps to the welcome page, Backspace goes back." },
      { kind = "Image", ObjectName = "SmallLogo", Rect = { 470, 190, 690, 380 }, ImageFile = "Images\\logo.png" },
      toggle(button("LogoToggle", "Hide logo", { 470, 390, 610, 430 }, "green",
                    "A toggle button that shows and hides the picture above", logoToggle)),
      button("JobButton", "Run a job", { 40, 340, 180, 380 }, "blue",
             "Shows a job's progress in the status dialog", statusStart),
      label("JobState", "", { 40, 386, 420, 410 }, 15, 400, SUBTLE),
    }, "Reading", "Form"),

    page({ PageName = "Form", UseCustomSettings = true, BackgroundColor = rgb(236, 242, 248),
           Description = "Control windows: a form to fill in.", Keywords = "form,controls",
           events = { ["On Show"] = "FormMarkLink(); Page.StartTimer(40)", ["On Timer"] = formTimer,
                      ["On Close"] = "Page.StopTimer()" } },
         form, "Scripts", "Table"),

    page({ PageName = "Table", UseCustomSettings = true, BackgroundColor = rgb(240, 244, 236),
           Description = "A grid filled from a file.", Keywords = "table,grid",
           events = { ["On Show"] = tableShow, ["On Close"] = "TableShown = false" } },
         tablePage, "Form", "Media"),

    page({ PageName = "Media", UseCustomSettings = true, BackgroundColor = rgb(232, 236, 244),
           Description = "A video clip, a web page and markup buttons.", Keywords = "media,video,web" },
         mediaPage, "Table", nil),
  },

  dialogs = { contactDialog },
}
