# The shop of a new game: tier 1 sells for coins at 100, the next tiers are locked secrets.
start
tap shopBtn
wait 0.3
expect-visible shopPanel
expect-visible shopList
expect-text ShopItem_0.TierTxt 1
expect-text ShopItem_0.PriceTxt 100
expect-visible ShopItem_0.BuyBtn
expect-visible ShopItem_0.ObjectImage
expect-hidden ShopItem_0.ObjectImageLocked
expect-hidden ShopItem_0.LockedBtn
expect-hidden ShopItem_0.GemsBtn
expect-text ShopItem_1.TierTxt 2
expect-text ShopItem_1.ObjectNameTxt ???
expect-visible ShopItem_1.LockedBtn
expect-visible ShopItem_1.ObjectImageLocked
expect-hidden ShopItem_1.ObjectImage
expect-text ShopItem_2.ObjectNameTxt ???
screenshot shop_open.png
tap shopPanel.close
expect-hidden shopPanel
dump shop_open.json
quit
