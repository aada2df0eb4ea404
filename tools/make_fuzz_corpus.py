#!/usr/bin/env python3
"""Writes the seed corpora of the PNG, sound and service-file fuzzers into fuzz/corpus/.

Small valid files of each kind the readers take, so a fuzzer starts from inputs that reach deep
into the decoders: PNGs of every colour type and bit depth (one interlaced), WAVs of each sample
format, and well-formed service records. The Ogg seed is the test suite's Tone.ogg.
Run from the repository root: tools/make_fuzz_corpus.py
"""
import json
import shutil
import struct
import zlib
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
CORPUS = ROOT / "fuzz" / "corpus"


def png(width, height, colour_type, depth, interlace=0, palette=None):
    channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[colour_type]
    row_bytes = (width * channels * depth + 7) // 8
    raw = b"".join(b"\x00" + bytes((x * 37 + y * 11) & 0xFF for x in range(row_bytes)) for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, depth, colour_type, 0, 0, interlace)
    body = chunk(b"IHDR", header)
    if palette:
        body += chunk(b"PLTE", palette) + chunk(b"tRNS", b"\x80" * (len(palette) // 3))
    return b"\x89PNG\r\n\x1a\n" + body + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b"")


def png_with_chunk_length(length):
    """A 1x1 PNG whose data chunk claims `length` bytes: the decoder reserved that much before reading."""
    data = png(1, 1, 6, 8)
    return data[:33] + struct.pack(">I", length) + data[37:]


def wav(encoding, channels, rate, bits, frames):
    block = channels * bits // 8
    data = bytes((i * 7) & 0xFF for i in range(frames * block))
    fmt = struct.pack("<HHIIHH", encoding, channels, rate, rate * block, block, bits)
    body = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt + b"data" + struct.pack("<I", len(data)) + data
    return b"RIFF" + struct.pack("<I", len(body)) + body


def write(folder, name, data):
    path = CORPUS / folder / name
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(data)


def main():
    write("png", "gray1.png", png(9, 3, 0, 1))
    write("png", "gray16.png", png(4, 4, 0, 16))
    write("png", "rgb8_interlaced.png", png(7, 5, 2, 8, interlace=1))
    write("png", "palette4.png", png(5, 5, 3, 4, palette=bytes(range(48))))
    write("png", "gray_alpha8.png", png(3, 3, 4, 8))
    write("png", "rgba16.png", png(2, 3, 6, 16))
    write("audio_clip", "pcm16_stereo.wav", wav(1, 2, 22050, 16, 64))
    write("audio_clip", "pcm8_mono.wav", wav(1, 1, 8000, 8, 64))
    write("audio_clip", "pcm24.wav", wav(1, 1, 44100, 24, 32))
    write("audio_clip", "float32.wav", wav(3, 1, 48000, 32, 32))
    shutil.copy(ROOT / "tests/platform/audio/data/Sounds/Tone.ogg", CORPUS / "audio_clip" / "tone.ogg")
    record = {"generation": 3, "fetchedAt": 1735000000.5, "values": {"config_stage_order": "B", "config_ad_game_over": "1"}}
    write("service_file", "remote_config.json", json.dumps(record).encode())
    attribution = {"appToken": "1kssylce1ohn", "environment": "production", "installTime": "2024-01-01T00:00:00.000Z",
                   "starts": 4, "lastStartTime": "2024-01-02T00:00:00.000Z"}
    write("service_file", "attribution.json", json.dumps(attribution).encode())
    # Inputs a fuzzer or a test once crashed on, kept so the fix stays tested.
    deep = b"[" * 100000 + b"]" * 100000
    write("service_file", "found_deep_value.json", b'{"installTime": "2024-01-01T00:00:00.000Z", "starts": 3, "x": ' + deep + b"}")
    write("service_file", "found_top_start_count.json", b'{"installTime": "2024-01-01T00:00:00.000Z", "starts": 9223372036854775807}')
    write("prefab", "found_deep_value.json", b'{"name": "Deep", "components": [{"type": "Probe", "_peers": ' + deep + b"}]}")
    write("prefs", "found_deep_value.json", b'{"version": 1, "values": {"a": {"string": ' + deep + b"}}}")
    write("png", "found_chunk_claims_2gib.png", png_with_chunk_length(0x7FFFFFF0))


if __name__ == "__main__":
    main()
