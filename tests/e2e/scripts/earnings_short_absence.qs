# Away for under a minute: the coins are paid at once and no panel is shown.
start
tap mainBuyBtn
away 50
expect-hidden offlineEarningsPanel
# 17 steps of 45 coins, shown at once.
expect-text coinText 10.67K
dump short_absence.json
