# Double income bought with gems and earned with an ad, after the tutorial: the panel's bar and time, the
# boost button's countdown in place of its rocket.
clock 2025-02-10 09:00:00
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
expect-visible boostBtn.icon
expect-hidden boostBtn.timeLeftTxt
tap boostBtn
expect-visible doubleRewardPanel
tap boostGemBtn
expect-text gemText 35
expect-text boostTimeLeftTxt 02:59
ads ready
tap boostAdBtn
ads finish
expect-text boostTimeLeftTxt 05:59
screenshot boost_panel.png
dump boost_bought.json
back
expect-hidden doubleRewardPanel
expect-hidden boostBtn.icon
expect-visible boostBtn.timeLeftTxt
wait 1
expect-text boostBtn.timeLeftTxt 05:58
quit
