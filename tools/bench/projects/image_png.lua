-- Image.Load of a 4000x3000 PNG into a 400x300 Image object.
return dofile("image.lua")("Images\\big.png")
