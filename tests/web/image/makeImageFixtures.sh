#!/bin/sh
# Makes the image files that the decoder tests read, and beside each the
# pixels an independent decoder finds in it: ImageMagick for BMP (raw RGB),
# giflib's gif2rgb for GIF (raw RGB), libjpeg's djpeg for JPEG (PPM or PGM).
# Usage: makeImageFixtures.sh OUTPUT_FOLDER
set -eu
out=$1
mkdir -p "$out"
cd "$out"

# An odd width, so that every BMP row needs padding.
convert -size 61x37 gradient:red-blue -fill yellow -draw 'circle 20,18 30,18' \
  -fill green -draw 'rectangle 40,5 55,30' base.ppm
convert -seed 3 -size 61x37 plasma: noise.ppm

convert base.ppm -monochrome -compress none BMP3:bmp1.bmp
convert base.ppm -colors 16 -compress none BMP3:bmp4.bmp
convert noise.ppm -colors 200 -compress none BMP3:bmp8.bmp
convert noise.ppm -type truecolor -compress none BMP3:bmp24.bmp
# The newest header (124 bytes), with the palette after it.
convert noise.ppm -colors 200 -compress none BMP:bmp8v5.bmp
convert noise.ppm -type truecoloralpha BMP:bmp32.bmp
convert noise.ppm -colors 200 -compress RLE BMP3:bmp8rle.bmp
for f in bmp1 bmp4 bmp8 bmp24 bmp8v5 bmp32; do
  convert "$f.bmp" -depth 8 "rgb:$f.rgb"
done

convert base.ppm -colors 2 gif2.gif
convert base.ppm -colors 16 gif16.gif
convert noise.ppm -colors 256 gif256.gif
convert base.ppm -colors 16 -interlace GIF gifinterlaced.gif
convert base.ppm -transparent yellow giftransparent.gif
for f in gif2 gif16 gif256 gifinterlaced giftransparent; do
  gif2rgb -1 -o "$f.rgb" "$f.gif"
done

convert noise.ppm -quality 85 jpegbaseline.jpg
convert noise.ppm -quality 85 -interlace JPEG jpegprogressive.jpg
convert noise.ppm -colorspace Gray jpeggrey.jpg
for f in jpegbaseline jpegprogressive jpeggrey; do
  djpeg -pnm "$f.jpg" > "$f.pnm"
done
rm -f base.ppm noise.ppm
touch stamp
