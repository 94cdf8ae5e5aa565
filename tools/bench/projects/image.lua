-- What the Image.Load descriptions share: one page with the Image object "Picture" (400x300, or
-- the rectangle given), whose "On Show" loads the large picture into it with runtime.lua's
-- BenchImageLoads.
local describe = dofile("describe.lua")

return function(file, rect)
  local picture = { kind = "Image", ObjectName = "Picture", Rect = rect or { 200, 150, 600, 450 },
                    ImageFile = "Images\\photo1.png" }
  local call = string.format("BenchImageLoads(%q)", file)
  return describe.project({ describe.page("Picture", { picture }, describe.measure(call)) })
end
