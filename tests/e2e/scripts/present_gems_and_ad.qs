# The floating present over the board, taken twice after the tutorial: once for 5 gems, once for an ad.
# Each time it comes 25 seconds after the last one was taken (or after start-up).
clock 2025-02-12 18:00:00
start
tap mainBuyBtn
tap mainBuyBtn
drag 0 1
wait 0.6
tap newObject.ok
wait 1.1
tap rewardClaimBtn
wait 2
expect-text gemText 40
expect-hidden floatingPresent
wait 22
expect-visible floatingPresent
wait 1.5
screenshot present_floating.png
tap floatingPresent
expect-visible presentRewardPanel
expect-visible presentGemBtn
expect-visible presentAdBtn
dump present_offer_gems.json
wait 0.5
screenshot present_panel.png
tap presentGemBtn
expect-hidden presentRewardPanel
expect-hidden floatingPresent
expect-text gemText 35
dump present_gems.json
wait 24
expect-hidden floatingPresent
wait 1.5
expect-visible floatingPresent
tap floatingPresent
expect-visible presentRewardPanel
dump present_offer_ad.json
ads ready
tap presentAdBtn
ads finish
expect-hidden presentRewardPanel
expect-hidden floatingPresent
expect-text gemText 35
dump present_ad.json
quit
