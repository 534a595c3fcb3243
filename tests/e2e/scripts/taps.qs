# Buttons answer a tap through the pointer path with their click: the buy button buys, the settings button
# opens its panel, and once the panel lies over the buy button it takes the tap meant for that button.
start
tap mainBuyBtn
expect-visible spot0.piece
expect-text coinText 9,900
expect-hidden settingsPanel
tap settingsBtn
expect-visible settingsPanel
tap mainBuyBtn
expect-hidden spot1.piece
expect-text coinText 9,900
expect-visible settingsPanel
dump taps.json
quit
