# Two bought tier-1 TVs merged into a tier-2 TV: half a second later the new TV is announced, and the
# level display and the main buy button follow the new level. The announcement's button closes it.
start
tap mainBuyBtn
tap mainBuyBtn
wait 0.5
drag 0 1
wait 0.5
expect-visible newObjectPanel
expect-visible newObject.image
expect-text levelNumber 2
screenshot shop_new_object.png
tap newObject.ok
wait 0.2
expect-hidden newObjectPanel
expect-hidden newFeaturePanel
dump shop_new_object.json
quit
