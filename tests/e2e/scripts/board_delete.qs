# A piece dropped on the delete target is gone, with nothing paid back; one dropped far away slides home.
clock 2025-02-01 10:00:00
start
tap mainBuyBtn
tap mainBuyBtn
tap mainBuyBtn
drag-delete 2
expect-hidden spot2.piece
expect-visible spot0.piece
dump board_delete.json
quit
