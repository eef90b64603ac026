#!/usr/bin/env bash
# Draws the three pictures of the "About" page with ImageMagick: the reader board, the partner
# logo and the maker logo. Run it again only to change the pictures; its output is committed.
set -euo pipefail
cd "$(dirname "$0")"

# The reader board: a green board with the reader chip, a loop antenna, a serial connector,
# a crystal, two lamps and mounting holes. Baseline JPEG, 320 x 199.
convert -size 320x199 xc:'#d8d8d0' \
  -fill '#1f6b35' -stroke '#0f3d1c' -strokewidth 2 -draw 'roundrectangle 8,10 311,188 10,10' \
  -fill none -stroke '#d9b44a' -strokewidth 3 \
    -draw 'roundrectangle 20,22 150,176 8,8' \
    -draw 'roundrectangle 28,30 142,168 8,8' \
    -draw 'roundrectangle 36,38 134,160 8,8' \
  -stroke '#d9b44a' -strokewidth 2 -draw 'line 150,99 186,99' -draw 'line 142,92 186,92' \
  -fill '#202020' -stroke '#101010' -strokewidth 1 -draw 'rectangle 186,72 240,126' \
  -fill '#b0b0b0' -stroke none \
    -draw 'rectangle 182,78 186,80' -draw 'rectangle 182,88 186,90' -draw 'rectangle 182,98 186,100' \
    -draw 'rectangle 182,108 186,110' -draw 'rectangle 182,118 186,120' \
    -draw 'rectangle 240,78 244,80' -draw 'rectangle 240,88 244,90' -draw 'rectangle 240,98 244,100' \
    -draw 'rectangle 240,108 244,110' -draw 'rectangle 240,118 244,120' \
  -fill '#e0e0e0' -font DejaVu-Sans -pointsize 10 -draw 'text 192,103 "VQ6170"' \
  -fill '#c0c0c8' -stroke '#505058' -strokewidth 1 -draw 'rectangle 262,60 304,138' \
  -fill '#303038' -stroke none -draw 'rectangle 268,68 298,130' \
  -fill '#c0c0c0' -stroke '#707070' -draw 'roundrectangle 196,146 230,158 5,5' \
  -fill '#ff3030' -stroke '#601010' -draw 'circle 200,36 205,36' \
  -fill '#30ff30' -stroke '#106010' -draw 'circle 222,36 227,36' \
  -fill '#d8d8d0' -stroke '#a08a40' -strokewidth 2 \
    -draw 'circle 20,178 24,178' -draw 'circle 300,178 304,178' \
    -draw 'circle 300,20 304,20' -draw 'circle 20,20 24,20' \
  -fill '#f0f0f0' -stroke none -pointsize 9 -draw 'text 236,176 "RFID READER"' \
  -interlace none -quality 90 -sampling-factor 2x2 reader-board.jpg

# The partner logo: a blue disc with a white wave beside the name. Baseline JPEG, 109 x 59.
convert -size 109x59 xc:white \
  -fill '#1c4f9c' -stroke none -draw 'circle 25,29 25,6' \
  -fill none -stroke white -strokewidth 3 -draw 'bezier 8,32 17,18 25,40 33,24 42,30' \
  -fill '#1c4f9c' -stroke none -font DejaVu-Sans-Bold -pointsize 13 -draw 'text 52,26 "RF"' \
  -font DejaVu-Sans -pointsize 10 -draw 'text 52,41 "Partner"' -draw 'text 52,53 "Lab"' \
  -interlace none -quality 92 partner-logo.jpg

# The maker logo: a red ring around an orange antenna mark on a fuchsia ground, which is the
# transparent colour (the bottom-left pixel). 24-bit bitmap, 48 x 48.
convert -size 48x48 xc:'#ff00ff' \
  -fill '#c02020' -stroke none -draw 'circle 24,24 24,2' \
  -fill '#ff00ff' -draw 'circle 24,24 24,9' \
  -fill none -stroke '#ff9a1a' -strokewidth 3 \
    -draw 'arc 13,13 35,35 200,340' -draw 'arc 18,18 30,30 200,340' \
  -fill '#ff9a1a' -stroke none -draw 'circle 24,30 24,27' \
  -type TrueColor BMP3:maker-logo.bmp
