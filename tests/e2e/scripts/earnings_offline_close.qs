# The offline panel's close button closes it just as the back key does, and the coins count in.
start
tap mainBuyBtn
away 120
expect-visible offlineEarningsPanel
# 41 steps of 45 coins.
expect-text offlineAmountTxt +1,845
expect-text coinText 9,900
tap offlineEarningsPanel.close
expect-hidden offlineEarningsPanel
wait 2.05
expect-text coinText 11.75K
dump closed.json
quit
