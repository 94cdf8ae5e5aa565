-- Mouse moves over 4000 hotspots.
return dofile("mouse.lua")(4000, 80, 50)
