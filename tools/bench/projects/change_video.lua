-- Page changes between two pages of 50 mixed objects with a video that plays its clip by itself.
return dofile("change.lua")("video")
