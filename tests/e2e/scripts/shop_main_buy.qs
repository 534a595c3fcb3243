# The main buy button buys the best coin tier (tier 1 in a new game) and shows the next price.
start
expect-text mainBuyPrice 100
tap mainBuyBtn
wait 0.5
expect-text mainBuyPrice 107
expect-visible spot0.piece
tap mainBuyBtn
wait 0.5
expect-text mainBuyPrice 114
dump shop_main_buy.json
quit
