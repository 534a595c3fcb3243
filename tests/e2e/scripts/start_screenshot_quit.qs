# A new game starts, shows its board, and saves when it quits.
clock 2025-03-01 10:00:00
start
wait 0.5
screenshot board.png
quit
