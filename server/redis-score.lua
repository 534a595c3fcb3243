-- Scores on the leaderboard, several in one step, each handled as if it came alone: keep the best
-- (lowest negated) earnings, replace the name, and answer the player's standing. Then how many players
-- there are and, when any of the scores is among the first players listed, the top of the ranking,
-- which these scores may just have changed.
-- KEYS[1] sorted set of negated earnings by device, KEYS[2] hash of names by device.
-- ARGV[1] how many players are listed, then for each score: device, negated earnings, name.
-- Answers {players, {best, above, best, above, ...}} with one pair per score in the order sent, and
-- the listed devices' negated earnings (WITHSCORES) and names after them when the top was listed.
-- Negated earnings put the highest first in plain score order, where equal scores are ordered by
-- device identifier.
local scores, names = KEYS[1], KEYS[2]
local count = tonumber(ARGV[1])
local standings = {}
local list = false
for i = 2, #ARGV - 2, 3 do
  local device, negated, name = ARGV[i], ARGV[i + 1], ARGV[i + 2]
  -- Reading first spares a write when the score is not the player's best, which is most of the time;
  -- both texts are exact, so the comparison is the one ZADD LT would make.
  local best = redis.call('ZSCORE', scores, device)
  if not best or tonumber(negated) < tonumber(best) then
    redis.call('ZADD', scores, negated, device)
    best = negated
  end
  -- Most scores come with the name the player already has: left as it is, nothing is written again.
  if redis.call('HGET', names, device) ~= name then redis.call('HSET', names, device, name) end
  local above = redis.call('ZCOUNT', scores, '-inf', '(' .. best)
  standings[#standings + 1] = best
  standings[#standings + 1] = above
  if above < count then list = true end
end
local players = redis.call('ZCARD', scores)
if not list then return {players, standings} end
local top = redis.call('ZRANGE', scores, 0, count - 1, 'WITHSCORES')
local devices = {}
for i = 1, #top, 2 do devices[#devices + 1] = top[i] end
local listed = {}
if #devices > 0 then listed = redis.call('HMGET', names, unpack(devices)) end
return {players, standings, top, listed}
