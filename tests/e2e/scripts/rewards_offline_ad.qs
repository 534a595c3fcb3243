# A return after two hours taking the ad offer: three times the offline amount on top, announced on the
# reward screen; the counter counts the offline amount and the ad's coins in together when it closes.
clock 2025-02-10 09:00:00
start
tap mainBuyBtn
expect-text coinText 9,900
dump offline_ad_before.json
away 7200
expect-visible offlineEarningsPanel
expect-visible offlineAdBtn
dump offline_ad_open.json
# No ad loaded yet: the player is asked to wait.
ads unready
tap offlineAdBtn
wait 0.3
expect-text infoText Ad is not loading. Wait...
ads ready
tap offlineAdBtn
ads finish
expect-hidden offlineEarningsPanel
expect-visible rewardScreen
expect-visible rewardCoinsImage
expect-text coinText 9,900
screenshot offline_ad_reward.png
dump offline_ad_granted.json
tap rewardClaimBtn
wait 2.1
expect-text coinText 442.08K
dump offline_ad_counted.json
quit
