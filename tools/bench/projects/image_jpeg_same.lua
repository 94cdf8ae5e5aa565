-- Image.Load of a 4000x3000 JPEG into an Image object of the picture's own size.
return dofile("image.lua")("Images\\big.jpg", { 0, 0, 4000, 3000 })
