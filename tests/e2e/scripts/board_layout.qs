# The game screen of a new game: the bars, the twelve empty spots, no panel and no banner.
start
expect-visible topBar
expect-visible coinText
expect-visible gemText
expect-visible levelDisplay
expect-visible boardLayout
expect-visible spot0.background
expect-visible spot11.background
expect-hidden spot0.piece
expect-hidden spot5.box
expect-hidden spot5.goldenBox
expect-visible deleteBtn
expect-visible mainBuyBtn
expect-text mainBuyBtn.label BUY
expect-visible shopBtn
expect-text shopBtn.label SHOP
expect-visible spinBtn
expect-visible dailyBtn
expect-visible tasksBtn
expect-visible leaderboardBtn
expect-visible settingsBtn
expect-text settingsBtn.label SETTINGS
expect-visible boostBtn
expect-hidden shopPanel
expect-hidden leaderboardPanel
expect-hidden infoPanel
expect-hidden multiplierBadge
screenshot layout.png
dump layout.json
quit
