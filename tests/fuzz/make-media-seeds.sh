#!/usr/bin/env bash
# Makes the seed files of the metadata reader's fuzzer: very short tones in the containers an import
# meets, each with the tags the reader looks for. The results are committed; run again only when a
# seed should change.
set -euo pipefail
cd "$(dirname "$0")"
mkdir -p media_metadata
cd media_metadata

tone=(-f lavfi -i "sine=frequency=440:sample_rate=8000:duration=0.05" -ac 1)
common=(-hide_banner -loglevel error -y)
out=(-map_metadata -1 -fflags +bitexact -flags:a +bitexact)
tags=(-metadata title="Title" -metadata artist="Artist" -metadata genre="Pop")

ffmpeg "${common[@]}" "${tone[@]}" "${out[@]}" "${tags[@]}" -c:a libmp3lame -b:a 8k -id3v2_version 3 \
  -f mp3 id3.mp3
ffmpeg "${common[@]}" "${tone[@]}" "${out[@]}" "${tags[@]}" -c:a aac -b:a 8k -f ipod itunes.m4a
ffmpeg "${common[@]}" "${tone[@]}" "${out[@]}" -c:a aac -b:a 8k -movflags +use_metadata_tags \
  -metadata com.apple.quicktime.genre="Blues" -f mov quicktime.mov
ffmpeg "${common[@]}" "${tone[@]}" "${out[@]}" "${tags[@]}" -c:a pcm_u8 -f wav tone.wav
ffmpeg "${common[@]}" "${tone[@]}" "${out[@]}" "${tags[@]}" -c:a pcm_s8 -f aiff tone.aiff
ffmpeg "${common[@]}" "${tone[@]}" "${out[@]}" "${tags[@]}" -c:a flac -f flac tone.flac
ffmpeg "${common[@]}" "${tone[@]}" "${out[@]}" "${tags[@]}" -c:a libvorbis -f ogg tone.ogg
# A damaged file: an mp3 cut short.
head -c 300 id3.mp3 > truncated.mp3
