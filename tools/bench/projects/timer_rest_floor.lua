-- The page of timer_rest.lua at rest without its work: its timer only ends the measure, twice a
-- second.
return dofile("rest.lua")(500, "")
