#!/usr/bin/env python3
"""Makes every sound of the game into assets/Sounds from synthesis.

Standard library only, so it runs anywhere Python 3 does:  python3 tools/sounds/make_sounds.py
Mono 16-bit WAV at 22.05 kHz keeps the files small (the play music alone is stereo); the same seed
gives the same bytes.
"""
import math
import os
import random
import struct
import wave

RATE = 22050
OUT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "Sounds"))
rng = random.Random(13)


def seconds(n):
    return int(round(n * RATE))


def silence(duration):
    return [0.0] * seconds(duration)


def mix_into(buffer, sound, at=0.0, gain=1.0, wrap=False):
    start = seconds(at)
    for i, s in enumerate(sound):
        j = start + i
        if wrap:
            j %= len(buffer)
        elif j >= len(buffer):
            break
        buffer[j] += s * gain
    return buffer


def envelope(n, attack, release, hold_level=1.0, curve=1.0):
    """Linear attack, then an exponential-ish decay to silence over the rest."""
    a = max(1, seconds(attack))
    r = max(1, seconds(release))
    out = []
    for i in range(n):
        if i < a:
            level = i / a
        else:
            t = min(1.0, (i - a) / r)
            level = hold_level * (1.0 - t) ** curve
        out.append(level)
    return out


def tone(freq_start, freq_end, duration, shape="sine", attack=0.005, curve=2.0, vibrato=0.0):
    n = seconds(duration)
    env = envelope(n, attack, duration - attack, curve=curve)
    phase = 0.0
    out = []
    for i in range(n):
        t = i / n
        freq = freq_start * (freq_end / freq_start) ** t
        if vibrato:
            freq *= 1.0 + vibrato * math.sin(2 * math.pi * 6.0 * i / RATE)
        phase += freq / RATE
        p = phase % 1.0
        if shape == "sine":
            v = math.sin(2 * math.pi * p)
        elif shape == "square":
            # a soft square: two odd harmonics are enough and do not alias
            v = (math.sin(2 * math.pi * p) + math.sin(6 * math.pi * p) / 3 + math.sin(10 * math.pi * p) / 5) * 0.8
        elif shape == "saw":
            v = sum(math.sin(2 * math.pi * p * k) / k for k in range(1, 6)) * 0.6
        else:
            v = 2 * abs(2 * p - 1) - 1  # triangle
        out.append(v * env[i])
    return out


def noise(duration, attack=0.002, curve=2.0, smooth=0.0):
    n = seconds(duration)
    env = envelope(n, attack, duration - attack, curve=curve)
    out, last = [], 0.0
    for i in range(n):
        v = rng.uniform(-1.0, 1.0)
        last = last * smooth + v * (1.0 - smooth)  # one-pole low pass: higher smooth, darker noise
        out.append(last * env[i] * (1.0 + smooth * 2))
    return out


def add(*sounds):
    n = max(len(s) for s in sounds)
    out = [0.0] * n
    for s in sounds:
        for i, v in enumerate(s):
            out[i] += v
    return out


def scale(sound, gain):
    return [v * gain for v in sound]


def normalise(sound, peak):
    top = max(1e-9, max(abs(v) for v in sound))
    return [v * peak / top for v in sound]


def fade_edges(sound, fade=0.004):
    n = min(seconds(fade), len(sound) // 2)
    for i in range(n):
        sound[i] *= i / n
        sound[-1 - i] *= i / n
    return sound


# Room for a few effects over the music and the hum before the mix clips.
HEADROOM = 0.6


def write(name, sound, peak=0.8):
    sound = normalise(sound, peak * HEADROOM)
    path = os.path.join(OUT, name + ".wav")
    with wave.open(path, "wb") as f:
        f.setnchannels(1)
        f.setsampwidth(2)
        f.setframerate(RATE)
        f.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, v)) * 32767)) for v in sound))
    print(f"{os.path.relpath(path)}: {len(sound) / RATE:.2f} s")


def write_stereo(name, left, right, peak=0.8):
    top = max(1e-9, max(abs(v) for v in left + right))
    gain = peak * HEADROOM / top
    path = os.path.join(OUT, name + ".wav")
    with wave.open(path, "wb") as f:
        f.setnchannels(2)
        f.setsampwidth(2)
        f.setframerate(RATE)
        f.writeframes(b"".join(struct.pack("<hh", int(max(-1.0, min(1.0, l * gain)) * 32767),
                                           int(max(-1.0, min(1.0, r * gain)) * 32767)) for l, r in zip(left, right)))
    print(f"{os.path.relpath(path)}: {len(left) / RATE:.2f} s, stereo")


def note(name):
    """'A4' -> 440 Hz."""
    names = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semis = names[name[0]] + (1 if "#" in name else 0) + 12 * (int(name[-1]) - 4)
    return 440.0 * 2 ** (semis / 12)


def jingle(notes, step, shape="square", tail=0.6, gain=1.0):
    out = silence(step * len(notes) + tail)
    for k, n in enumerate(notes):
        if n:
            mix_into(out, tone(note(n), note(n), step + tail * (k == len(notes) - 1), shape, curve=1.5), k * step, gain)
    return out


# --- the runner's vacuum ---------------------------------------------------------------------

def intake_hum():
    """A one-second loop: a low motor with a breathy whoosh; every part repeats within it."""
    n = seconds(1.0)
    out = []
    last = 0.0
    for i in range(n):
        t = i / RATE
        motor = math.sin(2 * math.pi * 110 * t) * 0.5 + math.sin(2 * math.pi * 220 * t) * 0.25
        motor += math.sin(2 * math.pi * 330 * t) * 0.1
        wobble = 0.8 + 0.2 * math.sin(2 * math.pi * 4 * t)
        last = last * 0.85 + rng.uniform(-1, 1) * 0.15
        out.append(motor * wobble * 0.6 + last * 1.2)
    # the noise does not repeat by itself: cross-fade the loop's end into its start
    fade = seconds(0.05)
    for i in range(fade):
        w = i / fade
        out[i] = out[i] * w + out[n - fade + i] * (1 - w)
    return out[: n - fade]


def pop(freq, duration, brightness):
    body = tone(freq * 1.8, freq, duration, "sine", attack=0.002, curve=3.0)
    click = noise(0.012, smooth=brightness)
    return add(body, scale(click, 0.5))


def shot(power):
    """Heavier shots sound lower and longer."""
    base = 900 / (1.35 ** power)
    duration = 0.22 + 0.06 * power
    thump = tone(base, base * 0.35, duration, "saw", attack=0.002, curve=2.5)
    air = noise(duration * 0.8, smooth=0.3 + 0.12 * power)
    return add(thump, scale(air, 0.6 + 0.1 * power))


# --- hits and kills ---------------------------------------------------------------------------

def hit(freq, duration):
    return add(tone(freq, freq * 0.5, duration, "triangle", attack=0.001, curve=3.0), scale(noise(duration * 0.6, smooth=0.5), 0.7))


def kill():
    return add(tone(520, 130, 0.35, "square", curve=2.0), scale(noise(0.25, smooth=0.6), 0.6), tone(1040, 1040, 0.08, "sine"))


def bomb_fuse():
    """1.5 s of crackle, as long as the bomb's fuse burns."""
    out = silence(1.5)
    hiss = noise(1.5, attack=0.05, curve=0.2, smooth=0.1)
    mix_into(out, hiss, 0.0, 0.25)
    t = 0.0
    while t < 1.45:
        mix_into(out, noise(0.01, smooth=0.0), t, rng.uniform(0.4, 1.0))
        t += rng.uniform(0.02, 0.07)
    return out


def bomb_blast():
    rumble = noise(1.2, attack=0.003, curve=2.5, smooth=0.9)
    crack = noise(0.15, attack=0.001, curve=2.0, smooth=0.2)
    boom = tone(90, 35, 1.0, "sine", attack=0.002, curve=2.0)
    return add(scale(rumble, 1.4), crack, scale(boom, 1.2))


def tower_break():
    """Wood giving way: a groan, splinters, then planks falling."""
    out = silence(1.3)
    mix_into(out, tone(180, 90, 0.5, "saw", attack=0.05, curve=1.0, vibrato=0.03), 0.0, 0.6)
    for k in range(9):
        mix_into(out, noise(0.06, smooth=0.3), 0.25 + k * 0.05 + rng.uniform(0, 0.03), rng.uniform(0.5, 1.0))
    for k in range(4):
        mix_into(out, hit(rng.uniform(140, 260), 0.2), 0.6 + k * 0.15, 0.8)
    return out


def board_crack():
    out = silence(0.6)
    mix_into(out, noise(0.05, smooth=0.1), 0.0, 1.0)
    mix_into(out, tone(300, 120, 0.3, "triangle", curve=2.0), 0.01, 0.7)
    mix_into(out, noise(0.04, smooth=0.2), 0.12, 0.6)
    mix_into(out, noise(0.3, smooth=0.8), 0.15, 0.4)
    return out


# --- rewards and stings -------------------------------------------------------------------------

def coin():
    return add(tone(note("B5"), note("B5"), 0.08, "square", curve=1.0),
               mix_into(silence(0.4), tone(note("E6"), note("E6"), 0.32, "square", curve=2.0), 0.07))


def sting_zone():
    return jingle(["C5", "E5", "G5", "C6"], 0.08, "square", tail=0.5)


def sting_wave():
    return add(jingle(["G4", None, "G4", "D5"], 0.1, "saw", tail=0.4), scale(tone(note("G3"), note("G3"), 0.8, "sine"), 0.6))


def jingle_clear():
    melody = jingle(["C5", "E5", "G5", "C6", None, "G5", "C6", "E6"], 0.11, "square", tail=0.9)
    harmony = jingle(["E4", None, "C5", None, "E5", None, "G5", None], 0.11, "triangle", tail=0.9, gain=0.5)
    return add(melody, harmony)


def jingle_gameover():
    return add(jingle(["G4", "F#4", "F4", "E4"], 0.22, "saw", tail=0.9),
               scale(jingle(["C3", None, None, "C3"], 0.22, "sine", tail=0.9), 0.8))


def ui_click():
    return fade_edges(add(tone(1800, 1200, 0.04, "sine", attack=0.001, curve=3.0), scale(noise(0.01, smooth=0.2), 0.3)))


# --- music ----------------------------------------------------------------------------------------

class Stereo:
    """Two buffers of one length; sounds are placed with an equal-power pan (-1 left, 1 right)."""

    def __init__(self, duration):
        self.left, self.right = silence(duration), silence(duration)

    def add(self, sound, at, gain, pan=0.0):
        angle = (pan + 1) * math.pi / 4
        mix_into(self.left, sound, at, gain * math.cos(angle), wrap=True)
        mix_into(self.right, sound, at, gain * math.sin(angle), wrap=True)


# Sixteen bars at 120 bpm (32 s): A, A with a lead, a softer B in other chords, A with the lead
# varied and a drum fill into the loop's start.
BEAT = 0.5
VERSE = [("C3", ["C5", "E5", "G5"]), ("A2", ["A4", "C5", "E5"]), ("F2", ["F4", "A4", "C5"]), ("G2", ["G4", "B4", "D5"])]
BRIDGE = [("A2", ["A4", "C5", "E5"]), ("F2", ["F4", "A4", "C5"]), ("C3", ["C5", "E5", "G5"]), ("G2", ["G4", "B4", "D5"])]
LEAD = [["E5", None, "G5", "E5", "D5", None, "C5", None], ["C5", None, "E5", "A5", "G5", None, "E5", None],
        ["F5", None, "A5", "F5", "E5", None, "C5", None], ["D5", None, "G5", "B5", "A5", "G5", "D5", None]]


def drums(music, at, fill):
    for b in range(4):
        t = at + b * BEAT
        music.add(tone(120, 45, 0.18, "sine", attack=0.001, curve=2.0), t, 0.9)  # kick
        music.add(noise(0.05, smooth=0.0), t + BEAT / 2, 0.18, pan=-0.45)      # hat
        if b % 2 == 1:
            music.add(noise(0.14, smooth=0.4), t, 0.45, pan=0.1)  # snare
    if fill:
        for k in range(4):
            music.add(noise(0.09, smooth=0.35), at + 3 * BEAT + k * BEAT / 4, 0.3 + 0.08 * k, pan=-0.3 + 0.2 * k)


def bass_line(music, at, root, walking):
    for b in range(4):
        n = note(root) * (1.5 if walking and b == 3 else 1.0)  # the fifth leads into the next bar
        music.add(tone(n, n, BEAT * 0.9, "square", curve=1.2), at + b * BEAT, 0.35)


def arpeggio(music, at, chord, pattern):
    order = [0, 1, 2, 1, 0, 1, 2, 1] if pattern == "updown" else [0, 1, 2, 1, 0, 1, 2, 1][::-1]
    for k in range(8):
        n = note(chord[order[k]])
        music.add(tone(n, n, BEAT * 0.45, "triangle", curve=2.0), at + k * BEAT / 2, 0.28, pan=0.5 if k % 2 else -0.5)


def pad(music, at, chord):
    for i, name in enumerate(chord):
        for pan, detune in ((-0.7, 0.997), (0.7, 1.003)):
            n = note(name) / 2 * detune
            music.add(tone(n, n, 4 * BEAT, "sine", attack=0.4, curve=0.6), at, 0.16, pan=pan)


def lead(music, at, line, octave_up):
    for k, name in enumerate(line):
        if name:
            n = note(name) * (2 if octave_up and k % 4 == 2 else 1)
            music.add(tone(n, n, BEAT * 0.48, "square", curve=1.6, vibrato=0.004), at + k * BEAT / 2, 0.16, pan=0.3)


def music_play():
    """A 32 s stereo loop in four sections so the ear does not hear it repeat every few seconds."""
    music = Stereo(64 * BEAT)
    for section in range(4):
        chords = BRIDGE if section == 2 else VERSE
        for bar, (root, chord) in enumerate(chords):
            at = (section * 4 + bar) * 4 * BEAT
            bass_line(music, at, root, walking=section == 2)
            drums(music, at, fill=section == 3 and bar == 3)
            if section == 2:
                pad(music, at, chord)
            else:
                arpeggio(music, at, chord, "updown" if section != 1 else "downup")
            if section in (1, 3):
                lead(music, at, LEAD[bar], octave_up=section == 3)
    return music


def main():
    os.makedirs(OUT, exist_ok=True)
    write("intake_hum", intake_hum(), 0.5)
    write("pop_body", pop(420, 0.12, 0.2))
    write("pop_fat", pop(700, 0.08, 0.1), 0.6)
    write("pop_prop", pop(300, 0.16, 0.4))
    for power in range(5):
        write(f"shot_{power}", shot(power), 0.85)
    write("hit_01", hit(300, 0.15))
    write("hit_02", hit(240, 0.18))
    write("hit_03", hit(190, 0.22))
    write("kill", kill())
    write("bomb_fuse", bomb_fuse(), 0.5)
    write("bomb_blast", bomb_blast(), 0.95)
    write("tower_break", tower_break(), 0.9)
    write("board_crack", board_crack())
    write("coin_15", coin(), 0.6)
    write("sting_zone", sting_zone(), 0.7)
    write("sting_wave", sting_wave(), 0.7)
    write("jingle_clear", jingle_clear(), 0.75)
    write("jingle_gameover", jingle_gameover(), 0.75)
    write("DM-CGS-01", ui_click(), 0.6)
    music = music_play()
    write_stereo("music_play", music.left, music.right, 0.45)


if __name__ == "__main__":
    main()
