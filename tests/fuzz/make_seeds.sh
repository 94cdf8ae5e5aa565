#!/usr/bin/env bash
# make_seeds.sh BUILD SOURCES: the fuzz targets' seed corpora in BUILD/seeds/<target>/, made from
# the end-to-end projects (by the project builder), pictures drawn by ImageMagick, the image
# libraries' own test images in SOURCES (Debian's source packages that scripts/setup unpacks, when
# present) and small texts. Made once; again when this script changes.
set -euo pipefail
build=$(cd "$1" && pwd) sources=$2
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
seeds=$build/seeds stamp=$build/seeds/.made
if [ -f "$stamp" ] && [ "$stamp" -nt "${BASH_SOURCE[0]}" ]; then exit 0; fi
rm -rf "$seeds"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

seed_dir() { mkdir -p "$seeds/$1"; echo "$seeds/$1"; }
# text_seed TARGET NAME TEXT: a seed written with printf's escapes.
text_seed() { printf "$3" >"$(seed_dir "$1")/$2"; }

# The data file's members, from every end-to-end project the builder accepts.
for description in "$root"/tests/e2e/*.lua "$root"/tools/demo/demo.lua; do
  name=$(basename "$description" .lua)
  if (cd "$(dirname "$description")" && "$build/bin/project_builder" "$description" "$work/$name.cdd") 2>/dev/null; then
    mkdir -p "$work/$name"
    "$build/bin/fuzz_member_seeds" "$work/$name.cdd" "$work/$name"
    [ ! -f "$work/$name/_proj.dat" ] || cp "$work/$name/_proj.dat" "$(seed_dir fuzz_project_data)/$name"
    [ ! -f "$work/$name/_detect.dat" ] || cp "$work/$name/_detect.dat" "$(seed_dir fuzz_detect_list)/$name"
    [ ! -f "$work/$name/_fonts.dat" ] || cp "$work/$name/_fonts.dat" "$(seed_dir fuzz_font_list)/$name"
    cp "$work/$name.cdd" "$(seed_dir fuzz_zip_archive)/$name.cdd"
  fi
done
# A project with a font.
cat >"$work/fonts.lua" <<'EOF'
return { fonts = { { FaceName = "Seed Sans", FontData = "0123456789abcdef" },
                   { FaceName = "Seed Sans", FontData = "" } } }
EOF
"$build/bin/project_builder" "$work/fonts.lua" "$work/fonts.cdd"
mkdir -p "$work/fonts" && "$build/bin/fuzz_member_seeds" "$work/fonts.cdd" "$work/fonts"
cp "$work/fonts/_fonts.dat" "$(seed_dir fuzz_font_list)/fonts"

# Pictures in every format and the variants the readers tell apart. NAME may carry ImageMagick's
# format prefix (BMP3:name.bmp).
picture() { # TARGET NAME CONVERT-OPTIONS...
  local target=$1 name=$2 prefix=""; shift 2
  case $name in *:*) prefix=${name%%:*}:; name=${name#*:} ;; esac
  convert -size 19x13 gradient:red-blue "$@" "$prefix$(seed_dir "$target")/$name"
}
picture fuzz_image_bmp BMP3:rgb.bmp -type TrueColor
picture fuzz_image_bmp BMP3:palette.bmp -colors 16
picture fuzz_image_bmp BMP3:mono.bmp -monochrome
picture fuzz_image_bmp BMP:alpha.bmp -alpha set -channel A -evaluate set 50%
picture fuzz_image_gif plain.gif
picture fuzz_image_gif interlaced.gif -interlace GIF -transparent red
picture fuzz_image_jpeg rgb.jpg
picture fuzz_image_jpeg grey.jpg -colorspace Gray
picture fuzz_image_jpeg progressive.jpg -interlace JPEG -density 72
picture fuzz_image_jpeg cmyk.jpg -colorspace CMYK
picture fuzz_image_png PNG24:rgb.png
picture fuzz_image_png PNG32:rgba.png -alpha set
picture fuzz_image_png PNG8:palette.png -colors 8
picture fuzz_image_png grey16.png -colorspace Gray -depth 16
picture fuzz_image_png interlaced.png -interlace PNG
picture fuzz_image_pcx rgb.pcx
picture fuzz_image_pcx palette.pcx -colors 16
picture fuzz_image_pcx mono.pcx -monochrome
picture fuzz_image_tiff rgb.tif -compress LZW
picture fuzz_image_tiff rgba.tif -alpha set
picture fuzz_image_tiff palette.tif -colors 16 -compress None
picture fuzz_image_tiff pages.tif \( +clone -negate \)
picture fuzz_image_psd rgb.psd
picture fuzz_image_psd cmyk.psd -colorspace CMYK
picture fuzz_image_psd grey.psd -colorspace Gray
picture fuzz_image_psd rgba.psd -alpha set
picture fuzz_image_wbmp mono.wbmp
picture fuzz_image_tga rgb.tga
picture fuzz_image_tga rle.tga -compress RLE
picture fuzz_image_tga palette.tga -colors 16
picture fuzz_image_pcd photo.pcd -resize 768x512!

# The image libraries' own test images, those of at most 100000 pixels (or that ImageMagick cannot
# read): large pictures would slow every run of the target down.
library_images() { # TARGET FOLDER PATTERN
  [ -d "$2" ] || return 0
  local file pixels
  find "$2" -maxdepth 1 -type f -name "$3" -size -64k | while read -r file; do
    pixels=$(identify -format '%[fx:w*h]\n' "$file" </dev/null 2>/dev/null | head -n 1 || true)
    [ "${pixels:-0}" -le 100000 ] 2>/dev/null || continue
    cp "$file" "$(seed_dir "$1")/"
  done
}
library_images fuzz_image_png "$sources/libpng1.6_1.6.39/src/contrib/pngsuite" '*.png'
library_images fuzz_image_png "$sources/libpng1.6_1.6.39/src/contrib/testpngs" '*.png'
library_images fuzz_image_png "$sources/libpng1.6_1.6.39/src/contrib/testpngs/crashers" '*.png'
library_images fuzz_image_jpeg "$sources/libjpeg-turbo_2.1.5/src/testimages" '*.jpg'
library_images fuzz_image_bmp "$sources/libjpeg-turbo_2.1.5/src/testimages" '*.bmp'
library_images fuzz_image_tiff "$sources/tiff_4.5.0/src/test/images" '*.tif*'
library_images fuzz_image_gif "$sources/giflib_5.2.1/src/pic" '*.gif'
# The loader sees a few of every kind.
for target in "$seeds"/fuzz_image_*; do
  ls "$target" | head -n 4 | while read -r file; do cp "$target/$file" "$(seed_dir fuzz_image_load)/"; done
done

# Zip archives: stored, deflated, encrypted, with folders; memory images.
mkdir -p "$work/zip/dir/sub"
printf 'hello\n' >"$work/zip/a.txt"; seq 1 400 >"$work/zip/dir/b.txt"; : >"$work/zip/dir/sub/empty"
(cd "$work/zip" && zip -q -0 "$(seed_dir fuzz_zip_archive)/stored.zip" a.txt &&
  zip -q -r -9 "$seeds/fuzz_zip_archive/deflated.zip" a.txt dir &&
  zip -q -P secret "$seeds/fuzz_zip_archive/encrypted.zip" a.txt dir/b.txt)
python3 - "$(seed_dir fuzz_zip_image)" <<'EOF'
import sys, zlib
out = sys.argv[1]
data = b"The memory image of one member. " * 20
header = bytearray(44); header[0:4] = b"PK\x01\x02"; header[10] = 8
open(out + "/zlib", "wb").write(bytes(header) + zlib.compress(data, 9))
raw = zlib.compressobj(9, zlib.DEFLATED, -15); body = raw.compress(data) + raw.flush()
open(out + "/raw", "wb").write(bytes(header) + body)
EOF
text_seed fuzz_zip_names plain 'dir/sub/file.txt\n"*.txt" "dir\\\\*"'
text_seed fuzz_zip_names climbing '../../evil.txt\n*.*'
text_seed fuzz_zip_names device 'dir\\\\con.txt\n"d?r\\\\*.t*"'

# Button skins: the demo's manifest with PNG and TGA state images.
mkdir -p "$work/btn"
cp "$root/tools/demo/button_manifest.xml" "$work/btn/manifest.xml"
for state in up_normal up_highlight up_disabled down_normal down_highlight down_disabled; do
  convert -size 12x8 xc:'#336699' -alpha set "PNG32:$work/btn/$state.png"
done
(cd "$work/btn" && zip -q "$(seed_dir fuzz_button_skin)/demo.btn" ./*)
cp "$work/btn/manifest.xml" "$(seed_dir fuzz_button_manifest)/manifest.xml"
cp "$work/btn/up_normal.png" "$seeds/fuzz_button_manifest/state.png"
convert -size 12x8 xc:'#336699' -alpha set "$seeds/fuzz_button_manifest/state.tga"

# Flash headers: plain and compressed, with the frame rectangle.
python3 - "$(seed_dir fuzz_flash_header)" <<'EOF'
import struct, sys, zlib
out = sys.argv[1]
# RECT of 15-bit fields: 0, 11000 twips, 0, 8000 twips.
bits = "01111" + "".join(format(v, "015b") for v in (0, 11000, 0, 8000))
bits += "0" * (-len(bits) % 8)
rect = int(bits, 2).to_bytes(len(bits) // 8, "big")
body = rect + struct.pack("<HH", 24 << 8, 1) + b"\x40\x00" * 4
open(out + "/plain.swf", "wb").write(b"FWS\x0a" + struct.pack("<I", 8 + len(body)) + body)
open(out + "/compressed.swf", "wb").write(b"CWS\x0a" + struct.pack("<I", 8 + len(body)) + zlib.compress(body))
EOF

# Sound files: PCM WAV of two forms, and MPEG audio frames after an ID3v2 tag.
python3 - "$(seed_dir fuzz_sound_file)" <<'EOF'
import struct, sys
out = sys.argv[1]
def wave(tag, channels, rate, bits, frames):
    align = channels * bits // 8
    data = bytes(range(64)) * (frames * align // 64 + 1)
    data = data[:frames * align]
    fmt = struct.pack("<HHIIHH", tag, channels, rate, rate * align, align, bits)
    body = b"WAVEfmt " + struct.pack("<I", 16) + fmt + b"data" + struct.pack("<I", len(data)) + data
    return b"RIFF" + struct.pack("<I", len(body)) + body
open(out + "/pcm16.wav", "wb").write(wave(1, 2, 8000, 16, 400))
open(out + "/pcm8.wav", "wb").write(wave(1, 1, 11025, 8, 300))
frame = b"\xff\xfb\x90\x00" + bytes(413)
id3 = b"ID3\x03\x00\x00\x00\x00\x00\x12TIT2\x00\x00\x00\x08\x00\x00\x00A title"
open(out + "/frames.mp3", "wb").write(id3 + frame * 6)
EOF

# XML and element paths.
cp "$root/tools/demo/button_manifest.xml" "$(seed_dir fuzz_xml_document)/manifest.xml"
text_seed fuzz_xml_document entities '<?xml version="1.0"?>\n<!DOCTYPE r>\n<r a="&amp;&#65;&#x42;" b=\x27q\x27><!-- c --><![CDATA[<x>]]><e/>text<?pi d?></r>\n'
text_seed fuzz_xml_document utf8 '\xef\xbb\xbf<?xml version="1.0" encoding="UTF-8"?><r>\xc3\xa9</r>'
text_seed fuzz_xml_path nested 'a/b:2/c\n<a><b/><b><c>1</c></b></a>'
text_seed fuzz_xml_path attribute 'r/e\n<r><e k="v"/></r>'

# Texts of the small readers.
text_seed fuzz_expression numbers '1 + 2 * (3 - 4) / 5 MOD 3'
text_seed fuzz_expression versions '1.2.9 < 1.2.10 AND V2 = 2.0.0 OR NOT 0'
text_seed fuzz_expression texts '"a" = "a" AND -1.50 <> 7.5'
text_seed fuzz_versions dotted '1.2.3.4\n1.2.10'
text_seed fuzz_versions numbers '10\n9.99'
text_seed fuzz_wildcard star 'readme.txt\n*.t?t'
text_seed fuzz_wildcard sets 'Photo 12.JPG\n[Pp]hoto*[0-9].jp?'
text_seed fuzz_text_file lines 'one\r\ntwo\nthree\rfour'
text_seed fuzz_text_file bom '\xef\xbb\xbfutf-8 text\n'
text_seed fuzz_text_file wide '\xff\xfea\x00\n\x00'
text_seed fuzz_text_lines words '\xf1Words that wrap in the box, line after line.\r\nwell-known (quoted) "text"\tand tabs'
text_seed fuzz_text_lines pairs '\x83\xf8\xf8\xf9\xf9 ab\xfa'
text_seed fuzz_grid_text commas ',Name,Size\r\nMars,6779\r\n"a b", c ,\r\n'
text_seed fuzz_grid_text tabs '\tone\ttwo, three \nfour\t\t\n\n[x]five'
text_seed fuzz_base64 text 'SGVsbG8sIHdvcmxkIQ==\r\nQUJD'
text_seed fuzz_blowfish keyed 'secret key\0eight by tes and more'
text_seed fuzz_md5 abc 'abc'

touch "$stamp"
echo "  fuzz seeds made in $seeds"
