# The README's screenshot: a few minutes into a new game, with sets of three tiers on the board.
# build/bin/quorvane --headless --script docs/screenshot.qs --data-dir "$(mktemp -d)" (from the source folder)
clock 2025-02-01 10:00:00
start
tap mainBuyBtn
tap mainBuyBtn
drag 0 1
wait 0.5
tap newObject.ok
wait 0.5
tap mainBuyBtn
tap mainBuyBtn
drag 0 2
wait 0.5
# The day's bonus is announced once the board is clear for a second.
wait 1.5
tap rewardClaimBtn
wait 0.5
# The ten golden boxes of the bonus drop onto the free spots and open.
wait 30
screenshot docs/screenshot.png
quit
