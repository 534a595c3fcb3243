# Buttons answer a tap through the pointer path with their click.
start
tap settingsBtn
tap mainBuyBtn
wait 1
dump taps.json
quit
