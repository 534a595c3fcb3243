# The spin wheel at level 9 with 5 gems: three turns for ads, the back key refused while the wheel turns,
# the ad button spent for the day, then a turn for gems. Runs on the record SpinScriptsTest stores.
clock 2025-03-01 10:00:05
start
tap spinBtn
expect-visible spinPanel
expect-visible spinWheel
expect-visible spinWheelPointer
expect-text spinsAvailableTxt (3/3)
expect-hidden spinComeBackTxt
ads ready
tap spinAdBtn
ads finish
expect-text spinsAvailableTxt (2/3)
expect-hidden spinPanel.close
wait 2
screenshot spin_turning.png
back
expect-visible spinPanel
expect-hidden spinRewardPanel
wait 2.1
expect-visible spinRewardPanel
expect-visible spinPanel.close
screenshot spin_reward.png
dump spin_first.json
tap spinRewardClaimBtn
expect-hidden spinRewardPanel
expect-visible spinPanel
tap spinAdBtn
ads finish
expect-text spinsAvailableTxt (1/3)
wait 4.1
tap spinRewardClaimBtn
tap spinAdBtn
ads finish
expect-text spinsAvailableTxt (0/3)
wait 4.1
tap spinRewardClaimBtn
expect-visible spinComeBackTxt
screenshot spin_spent.png
dump spin_ads.json
tap spinAdBtn
tap spinGemBtn
wait 4.1
expect-visible spinRewardPanel
dump spin_gems.json
tap spinRewardClaimBtn
expect-visible spinPanel
quit
