# A return after more than a minute: the offline panel shows the coins earned away, the coin counter holds
# them back while it is open, and the back key closes it and counts them in over two seconds.
clock 2025-02-10 09:00:00
start
# One tier-0 piece: 7.5 coins a second, 45 per 3-second step of an absence (doubled).
tap mainBuyBtn
expect-text coinText 9,900
expect-hidden offlineEarningsPanel
away 61
expect-visible offlineEarningsPanel
expect-text offlineEarningsPanel.title WELCOME BACK
expect-text offlineAmountTxt +945
expect-text offlineAwayTxt You were away 1m
# Inside the three hours that earn, nothing is said of them.
expect-hidden offlineCapTxt
expect-text coinText 9,900
dump offline_open.json
screenshot offline_open.png
back
expect-hidden offlineEarningsPanel
# Half way through the count-in: 472.5 of the 945 still held back.
wait 1
expect-text coinText 10.37K
wait 1.05
expect-text coinText 10.85K
dump offline_closed.json
quit
