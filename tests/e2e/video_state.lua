-- The Video library's state once the graph has reached the one a case waits for. A state on its
-- way reads as stopped, and under load the graph can take longer than one query's 200 ms wait to
-- get there: up to 50 queries (10 s) are made, times the tests' time factor (KIVORA_TIME_SCALE,
-- 3 where the 32-bit player runs emulated). The descriptions of the cases with a video put this
-- text into their global script.
return [==[
function StateReaching(name, wanted)
  local queries = 50 * (tonumber(os.getenv("KIVORA_TIME_SCALE")) or 1)
  local state = Video.GetState(name)
  for _ = 1, queries do
    if state == wanted then break end
    state = Video.GetState(name)
  end
  return state
end
]==]
