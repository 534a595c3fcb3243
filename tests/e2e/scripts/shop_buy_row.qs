# Buying a tier-1 TV through its shop row: 100 coins paid, the row's price rises to 107, the piece lands
# on spot 0 and the main buy button shows the same next price. Tapping a locked row buys nothing.
start
tap shopBtn
wait 0.3
tap ShopItem_0.BuyBtn
wait 0.5
expect-text ShopItem_0.PriceTxt 107
expect-text mainBuyPrice 107
tap ShopItem_1.BuyBtn
wait 0.5
expect-text ShopItem_1.ObjectNameTxt ???
dump shop_buy_row.json
screenshot shop_buy_row.png
quit
