# Panels open from their buttons over the ones already open; the close button and the back key go back.
start
tap shopBtn
expect-visible shopPanel
expect-text shopPanel.title SHOP
tap shopPanel.close
expect-hidden shopPanel
tap settingsBtn
expect-visible settingsPanel
expect-text settingsPanel.title SETTINGS
back
expect-hidden settingsPanel
tap leaderboardBtn
expect-visible leaderboardPanel
expect-text leaderboardPanel.title LEADERBOARD
dump leaderboard_open.json
back
expect-hidden leaderboardPanel
tap boostBtn
expect-visible doubleRewardPanel
expect-text doubleRewardPanel.title BOOST INCOME
tap doubleRewardPanel.close
expect-hidden doubleRewardPanel
dump main.json
quit
