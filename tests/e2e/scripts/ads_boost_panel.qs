# The income boost panel's ad through the desktop's ad service: no ad ready gives the message; a shown ad
# covers the screen with its countdown; skipped it grants nothing, failed it tells the player, and watched
# to its end and closed it grants three minutes of double income.
clock 2025-02-10 09:00:00
start
ads unready
tap boostBtn
expect-visible doubleRewardPanel
tap boostAdBtn
expect-text infoText Failed to load the ad
expect-hidden adScreen
ads ready
tap boostAdBtn
expect-visible adScreen
expect-text adScreen.countdown Reward in 15
expect-text adScreen.skipHint Skip in 5
expect-hidden adScreen.skip
expect-hidden adScreen.close
screenshot ad_start.png
wait 5
expect-visible adScreen.skip
expect-hidden adScreen.skipHint
tap adScreen.skip
expect-hidden adScreen
expect-visible doubleRewardPanel
dump skipped.json
tap boostAdBtn
expect-visible adScreen
ads fail
expect-hidden adScreen
expect-text infoText Failed to load the ad
dump failed.json
tap boostAdBtn
wait 15
expect-visible adScreen.close
expect-hidden adScreen.skip
expect-text adScreen.countdown Reward earned
screenshot ad_end.png
tap adScreen.close
expect-hidden adScreen
dump watched.json
quit
