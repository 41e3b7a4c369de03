# Copies the game's data folder (FROM) for the site's packed data (TO): all of it, the 3x art too (a
# browser with WebGL 2 draws every picture from it at a device scale of 3).
file(REMOVE_RECURSE ${TO})
file(COPY ${FROM}/ DESTINATION ${TO})
file(WRITE ${STAMP} "copied\n")
