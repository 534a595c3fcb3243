# A first start on the 1st of a month: the daily bonus is paid once the tutorial's lesson is over and the
# board is clear, announced with the gem picture, and its ten golden boxes drop onto the board.
clock 2025-03-01 10:00:00
start
expect-text gemText 20
tap mainBuyBtn
tap mainBuyBtn
drag 0 1
wait 0.6
tap newObject.ok
expect-hidden rewardScreen
wait 1.1
expect-visible rewardScreen
expect-visible rewardGemsImage
expect-hidden rewardCoinsImage
expect-text rewardAmountTxt 20
# Beside the gems, why they came and where the golden boxes go.
expect-text rewardReasonTxt Your daily bonus! 10 golden boxes drop onto the board
# The counter holds the gems back until the screen closes.
expect-text gemText 20
screenshot daily_bonus.png
dump daily_bonus_shown.json
tap rewardClaimBtn
expect-hidden rewardScreen
wait 2
expect-text gemText 40
dump daily_bonus_claimed.json
quit
