-- One score on the leaderboard, in one step: keep the best (lowest negated) earnings, replace the
-- name, and answer the player's standing and how many players there are; when the player is among the
-- first players listed, also the top of the ranking, which this score may just have changed.
-- KEYS[1] sorted set of negated earnings by device, KEYS[2] hash of names by device.
-- ARGV[1] device, ARGV[2] negated earnings, ARGV[3] name, ARGV[4] how many players are listed.
-- Negated earnings put the highest first in plain score order, where equal scores are ordered by
-- device identifier.
local scores, names = KEYS[1], KEYS[2]
local device, negated, name, count = ARGV[1], ARGV[2], ARGV[3], tonumber(ARGV[4])
redis.call('ZADD', scores, 'LT', negated, device)
redis.call('HSET', names, device, name)
local score = redis.call('ZSCORE', scores, device)
local above = redis.call('ZCOUNT', scores, '-inf', '(' .. score)
local players = redis.call('ZCARD', scores)
if above >= count then return {score, above, players} end
local top = redis.call('ZRANGE', scores, 0, count - 1, 'WITHSCORES')
local devices = {}
for i = 1, #top, 2 do devices[#devices + 1] = top[i] end
local listed = {}
if #devices > 0 then listed = redis.call('HMGET', names, unpack(devices)) end
return {score, above, players, top, listed}
