-- Mouse moves over 500 hotspots.
return dofile("mouse.lua")(500, 25, 20)
