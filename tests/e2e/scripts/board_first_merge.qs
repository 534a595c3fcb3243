# A new game's tutorial: two pieces bought lead to the merge step, their merge reaches level 2.
# The daily bonus waits until the lesson is over and the board is clear: no golden boxes drop here.
clock 2025-02-01 10:00:00
start
expect-visible buyStage
expect-text buyStage.text Tap the buy button to get two TVs
expect-hidden mergeStage
tap mainBuyBtn
expect-visible buyStage
tap mainBuyBtn
expect-hidden buyStage
expect-visible mergeStage
expect-text mergeStage.text Drag a TV onto its twin to merge them
expect-visible spot0.piece
expect-visible spot1.piece
expect-visible helpingHand
drag 0 1
expect-hidden mergeStage
expect-hidden spot0.piece
expect-hidden newObjectPanel
dump board_first_merge_merged.json
wait 0.5
expect-visible newObjectPanel
expect-visible spot1.piece
expect-text spot1.tierText 2
dump board_first_merge_announced.json
quit
