# The offline panel's collect button takes the coins: the panel closes and they count in.
start
tap mainBuyBtn
away 3600
expect-visible offlineEarningsPanel
# An hour: 1201 steps of 45 coins.
expect-text offlineAmountTxt +54.05K
expect-text coinText 9,900
tap offlineCollectBtn
expect-hidden offlineEarningsPanel
wait 2.05
expect-text coinText 63.95K
dump collected.json
quit
