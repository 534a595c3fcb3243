# A feature locked at level 1 answers with the banner and opens nothing; each message replaces the last.
start
expect-hidden infoPanel
tap spinBtn
expect-visible infoPanel
expect-text infoText Get Lv.6 TV to unlock
screenshot locked_spin.png
expect-hidden spinPanel
dump locked_spin.json
wait 1
tap dailyBtn
expect-text infoText Get Lv.8 TV to unlock
expect-hidden dailyRewardPanel
tap tasksBtn
expect-text infoText Get Lv.9 TV to unlock
expect-hidden tasksPanel
# The banner shows for its 2.5 seconds, counted from the last message.
wait 2
expect-visible infoPanel
wait 1
expect-hidden infoPanel
back
dump after_back.json
quit
