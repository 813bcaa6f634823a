"""The six bundled songs: form, chords, lead melody and lyrics, written for this game.

Chords: bars separated by "|", one or two chords a bar (two share the bar equally).
Melody: one list of phrases per section, each phrase "note:beats" tokens ("r" is a rest); a phrase is
one lyric line, and every note carries exactly one syllable. Lyrics: syllables split by spaces or "-".
"""

STARLIGHT_PARADE = {
    "name": "StarlightParade",
    "title": "Starlight Parade",
    "artist": "Nova Brass Club",
    "genre": "Jazz",
    "style": "swing",
    "bpm": 4 * 60 / (145.0 / 64),  # 64 bars fill 145 s; the last chord rings to 149 s
    "length": 149.0,
    "lead": 56,  # trumpet
    "ending": "F6",
    "sections": {
        "intro": {"chords": "Fmaj7 | D7 | Gm7 C7 | Fmaj7 C7"},
        "verse": {
            "chords": "Fmaj7 | Dm7 | Gm7 | C7 | Am7 | D7 | Gm7 C7 | Fmaj7",
            "melody": [
                "C4:.5 D4:.5 F4:1 F4:.5 G4:.5 A4:.5 G4:.5 F4:.5 A4:2 r:1.5",
                "C4:.5 D4:.5 F4:1 F4:.5 G4:.5 A4:.5 C5:.5 A4:.5 G4:2 r:1.5",
                "A4:.5 A4:.5 C5:1 A4:.5 G4:.5 A4:.5 C5:.5 D5:.5 C5:2 r:1.5",
                "Bb4:.5 A4:.5 G4:1 E4:.5 G4:1 E4:.5 F4:3 r:1",
            ],
        },
        "chorus": {
            "chords": "Bbmaj7 | C7 | Am7 | D7 | Gm7 | C7 | F6 D7 | Gm7 C7",
            "melody": [
                "D5:1 C5:.5 A4:.5 C5:2 D5:1 C5:2 r:1",
                "C5:.5 C5:.5 A4:.5 E5:1.5 D5:.5 C5:.5 A4:.5 C5:2 r:1.5",
                "Bb4:.5 Bb4:.5 D5:1 C5:.5 Bb4:.5 A4:.5 G4:.5 A4:.5 Bb4:2 r:1.5",
                "r:.5 A4:.5 C5:1 A4:.5 F#4:.5 A4:.5 G4:3 r:1.5",
            ],
        },
        "bridge": {
            "chords": "Dm7 | Bbmaj7 | Gm7 | C7 | Am7 | Dm7 | G7 | C7",
            "melody": [
                "r:1 A4:.5 A4:.5 D5:1 C5:1 A4:.5 Bb4:2.5 r:1",
                "r:1 G4:.5 A4:.5 Bb4:1 D5:1 C5:.5 Bb4:2.5 r:1",
                "r:1 C5:.5 C5:.5 E5:1 D5:1 C5:.5 D5:2.5 r:1",
                "r:1 B4:.5 C5:.5 D5:1 B4:1 G4:.5 C5:2.5 r:1",
            ],
        },
        "outro": {"chords": "Fmaj7 | D7 | Gm7 C7 | F6"},
    },
    "form": [
        ("intro", None), ("verse", "verse1"), ("chorus", "chorus"), ("verse", "verse2"),
        ("chorus", "chorus"), ("bridge", "bridge"), ("chorus", "chorus"), ("chorus", "chorus"),
        ("outro", None),
    ],
    "lyrics": {
        "verse1": [
            "Lan-terns swing a-long the av-e-nue",
            "Drum-mers tap a rhy-thm bright and new",
            "Ev-ery win-dow glows with gold-en light",
            "Come and march with me to-night",
        ],
        "verse2": [
            "Tu-bas hum be-neath a sil-ver moon",
            "Clar-i-nets are whist-ling out a tune",
            "Shoes are click-ing on the cob-ble-stone",
            "Not a soul will walk a-lone",
        ],
        "chorus": [
            "Star-light pa-rade, shine on",
            "Light up the sky and sing a-long",
            "Ev-ery heart is march-ing to the song",
            "We'll dance un-til the dawn",
        ],
        "bridge": [
            "When the drums fade a-way",
            "and the crowd heads for home",
            "keep the mu-sic a-live",
            "in the beat of your heart",
        ],
    },
}

ISLAND_DANCE = {
    "name": "IslandDance",
    "title": "Island Dance",
    "artist": "Coral Coast",
    "genre": "Pop",
    "style": "island",
    "bpm": 122,
    "lead": 73,  # flute
    "ending": "G",
    "sections": {
        "intro": {"chords": "G | D | Em | C"},
        "verse": {
            "chords": "G | D | Em | C | G | D | C | D",
            "melody": [
                "r:.5 D4:.5 G4:.5 G4:.5 A4:.5 B4:.5 A4:.5 G4:.5 A4:2.5 r:1.5",
                "r:1 B4:.5 B4:.5 B4:.5 A4:.5 G4:.5 G4:.5 E4:2.5 r:1.5",
                "r:1 D4:.5 G4:.5 B4:1 A4:.5 G4:.5 B4:.5 A4:2.5 r:1",
                "r:1 C5:.5 B4:.5 A4:1 G4:.5 A4:.5 B4:.5 A4:2.5 r:1",
            ],
        },
        "chorus": {
            "chords": "C | D | G | Em | C | D | G | G",
            "melody": [
                "D5:.5 C5:.5 C5:1.5 r:.5 D5:.5 C5:.5 A4:2.5 r:1.5",
                "r:.5 B4:.5 B4:.5 D5:1 B4:.5 A4:.5 G4:.5 A4:.5 B4:2.5 r:1",
                "r:1 C5:.5 C5:.5 E5:1 D5:.5 C5:.5 B4:.5 A4:2.5 r:1",
                "B4:.5 B4:.5 D5:1 B4:.5 A4:.5 G4:.5 A4:.5 G4:3 r:1",
            ],
        },
        "bridge": {
            "chords": "Em | C | G | D | Em | C | Am | D",
            "melody": [
                "r:1 E4:.5 G4:.5 B4:1 A4:.5 G4:.5 E4:.5 G4:2.5 r:1",
                "r:1 D4:.5 G4:.5 B4:1 A4:1 G4:1 A4:2 r:1",
                "r:1 E4:.5 G4:.5 B4:1 C5:.5 B4:.5 A4:.5 G4:2.5 r:1",
                "r:1 A4:.5 B4:.5 C5:1 A4:1 D5:1 D5:2 r:1",
            ],
        },
        "outro": {"chords": "C | D | Em | D"},
    },
    "form": [
        ("intro", None), ("verse", "verse1"), ("chorus", "chorus"), ("verse", "verse2"),
        ("chorus", "chorus"), ("bridge", "bridge"), ("chorus", "chorus"), ("chorus", "chorus"),
        ("outro", None),
    ],
    "lyrics": {
        "verse1": [
            "Sun comes up on the cor-al bay",
            "waves are call-ing me a-way",
            "Grab your hand and feel the beat",
            "sand is danc-ing un-der-neath",
        ],
        "verse2": [
            "Tall palm trees sway-ing in the breeze",
            "boats are rock-ing on the sea",
            "Ev-ery-bo-dy clap your hands",
            "jump-ing bare-foot in the sand",
        ],
        "chorus": [
            "Is-land dance, is-land dance",
            "move your feet to the o-cean drum",
            "Spin a-round and let it go",
            "sing it loud where the warm winds blow",
        ],
        "bridge": [
            "When the stars come out to play",
            "we will keep on danc-ing",
            "till the night turns in-to day",
            "on the is-land, hey, hey",
        ],
    },
}

SUNNY_STREET = {
    "name": "SunnyStreet",
    "title": "Sunny Street",
    "artist": "The Daydreamers",
    "genre": "Pop",
    "style": "pop",
    "bpm": 112,
    "lead": 71,  # clarinet
    "ending": "C",
    "sections": {
        "intro": {"chords": "C | G/B | Am | F"},
        "verse": {
            "chords": "C | G/B | Am | F | C | G | F | G",
            "melody": [
                "r:1 E4:.5 E4:.5 G4:.5 G4:.5 A4:1 G4:1 D4:2 r:1",
                "r:1 E4:.5 E4:.5 G4:.5 G4:.5 C5:1 C5:1 A4:2 r:1",
                "r:1 E4:.5 G4:.5 C5:.5 C5:.5 D5:1 B4:1 D5:2 r:1",
                "r:1 A4:.5 A4:.5 A4:.5 G4:.5 F4:1 D4:1 G4:2 r:1",
            ],
        },
        "chorus": {
            "chords": "F | G | Em | Am | F | G | C | C",
            "melody": [
                "r:.5 A4:.5 C5:.5 C5:1 D5:.5 C5:1 B4:1 D5:2 r:1",
                "r:.5 G4:.5 B4:.5 B4:1 G4:.5 A4:1 C5:1 A4:2 r:1",
                "r:.5 A4:.5 C5:.5 C5:1 D5:.5 E5:1 D5:1 B4:2 r:1",
                "r:.5 G4:.5 A4:.5 C5:1 D5:.5 E5:1 D5:1 C5:2 r:1",
            ],
        },
        "bridge": {
            "chords": "Am | F | C | G | Am | F | Dm | G",
            "melody": [
                "r:1 E4:.5 E4:.5 A4:.5 A4:.5 C5:1 A4:1 C5:2 r:1",
                "r:1 E4:.5 E4:.5 G4:.5 G4:.5 C5:1 B4:1 D5:2 r:1",
                "r:1 E4:.5 E4:.5 A4:.5 A4:.5 C5:1 C5:1 A4:2 r:1",
                "r:1 F4:.5 A4:.5 D5:.5 C5:.5 A4:1 B4:1 D5:2 r:1",
            ],
        },
        "outro": {"chords": "F | G | C/E | F"},
    },
    "form": [
        ("intro", None), ("verse", "verse1"), ("chorus", "chorus"), ("verse", "verse2"),
        ("chorus", "chorus"), ("bridge", "bridge"), ("chorus", "chorus"), ("chorus", "chorus"),
        ("outro", None),
    ],
    "lyrics": {
        "verse1": [
            "Morn-ing on a sun-ny street",
            "ev-ery door is o-pen wide",
            "neigh-bours wave and child-ren sing",
            "ev-ery-thing is shin-ing bright",
        ],
        "verse2": [
            "Cof-fee steam and ra-di-o",
            "bi-cy-cles go glid-ing by",
            "Flow-ers lean to-ward the sun",
            "hel-lo, hel-lo, ev-ery-one",
        ],
        "chorus": [
            "Walk with me down Sun-ny Street",
            "feel the rhy-thm in your feet",
            "ev-ery-bo-dy smile and say",
            "what a love-ly sun-ny day",
        ],
        "bridge": [
            "When the clouds roll in a-gain",
            "we just whis-tle through the rain",
            "Hold the mo-ment, hold it near",
            "Sun-ny Street is al-ways here",
        ],
    },
}

QUIET_HOURS = {
    "name": "QuietHours_NightOwl",
    "title": "Quiet Hours",
    "artist": "Night Owl",
    "genre": "Pop",
    "style": "chill",
    "bpm": 84,
    "lead": 53,  # voice oohs
    "ending": "Dmaj7",
    "sections": {
        "intro": {"chords": "Dmaj7 | Bm7 | Gmaj7 | A7sus4"},
        "verse": {
            "chords": "Dmaj7 | Bm7 | Gmaj7 | A7sus4 | Dmaj7 | Bm7 | Gmaj7 | A7",
            "melody": [
                "r:1 F#4:.5 F#4:.5 A4:1 F#4:.5 E4:.5 D4:.5 F#4:2.5 r:1",
                "r:1 B4:.5 A4:.5 B4:1 A4:.5 G4:.5 F#4:.5 E4:2.5 r:1",
                "r:1 F#4:.5 A4:.5 D5:1 C#5:.5 A4:.5 F#4:.5 B4:2.5 r:1",
                "r:1 B4:.5 A4:.5 G4:1 F#4:.5 E4:.5 D4:.5 E4:2.5 r:1",
            ],
        },
        "chorus": {
            "chords": "Gmaj7 | A | F#m7 | Bm7 | Em7 | A7 | Dmaj7 | A7sus4",
            "melody": [
                "r:1 A4:.5 B4:.5 D5:1.5 C#5:.5 A4:3 r:1",
                "r:1 A4:.5 B4:.5 C#5:1.5 A4:.5 B4:3 r:1",
                "r:1 G4:.5 A4:.5 B4:1 B4:.5 D5:.5 C#5:.5 A4:2.5 r:1",
                "r:1 F#4:.5 A4:.5 D5:1.5 C#5:.5 D5:3 r:1",
            ],
        },
        "bridge": {
            "chords": "Em7 | F#m7 | Gmaj7 | A | Em7 | F#m7 | G | A7sus4",
            "melody": [
                "r:1 E4:.5 G4:.5 B4:1.5 A4:.5 A4:3 r:1",
                "r:1 G4:.5 B4:.5 D5:1.5 B4:.5 C#5:3 r:1",
                "r:1 E4:.5 G4:.5 B4:1.5 G4:.5 A4:3 r:1",
                "r:1 G4:.5 A4:.5 B4:1.5 D5:.5 A4:3 r:1",
            ],
        },
        "outro": {"chords": "Gmaj7 | A7sus4 | Bm7 | Gmaj7"},
    },
    "form": [
        ("intro", None), ("verse", "verse1"), ("chorus", "chorus"), ("verse", "verse2"),
        ("chorus", "chorus"), ("bridge", "bridge"), ("chorus", "chorus"), ("outro", None),
    ],
    "lyrics": {
        "verse1": [
            "Street-lights hum a-long the road",
            "soft-ly falls the late night rain",
            "Tea-cup warm be-tween my hands",
            "and the whole town drifts a-way",
        ],
        "verse2": [
            "Old songs play-ing low and slow",
            "pa-ges turn-ing one by one",
            "Clocks are tick-ing soft and kind",
            "leave the bu-sy day be-hind",
        ],
        "chorus": [
            "In the qui-et hours",
            "I can hear my heart",
            "All the stars are sing-ing low",
            "and the night is mine",
        ],
        "bridge": [
            "Close your eyes and breathe",
            "let the moon-light in",
            "Slow-ly, slow-ly now",
            "till the dawn comes in",
        ],
    },
}

LONG_GOODBYE = {
    "name": "LongGoodbye_VelvetCrooner",
    "title": "Long Goodbye",
    "artist": "Velvet Crooner",
    "genre": "Jazz",
    "style": "jazz_ballad",
    "bpm": 66,
    "lead": 65,  # alto sax
    "ending": "Cm9",
    "sections": {
        "intro": {"chords": "Fm7 | Dm7b5 G7"},
        "verse": {
            "chords": "Cm9 | Fm7 | Dm7b5 G7 | Cm7 | Abmaj7 | Fm7 | Dm7b5 | G7",
            "melody": [
                "r:1 G4:.5 C5:.5 Eb5:1 D5:.5 C5:.5 Bb4:.5 Ab4:.5 C5:2 r:1",
                "r:1 F4:.5 Ab4:1 G4:.5 F4:.5 D4:.5 Eb4:3 r:1",
                "r:1 Eb4:.5 G4:.5 Ab4:.5 C5:1 Bb4:.5 Ab4:.5 G4:.5 Ab4:2 r:1",
                "r:1 F4:.5 Ab4:1 G4:.5 F4:.5 Eb4:.5 D4:3 r:1",
            ],
        },
        "chorus": {
            "chords": "Abmaj7 | G7 | Cm7 | C7 | Fm7 | Bb7 | Ebmaj7 Abmaj7 | Dm7b5 G7",
            "melody": [
                "r:1 Eb4:.5 Ab4:.5 C5:.5 Bb4:.5 C5:1 D5:.5 B4:2.5 r:1",
                "r:1 C5:.5 Eb5:1 D5:.5 C5:.5 Bb4:.5 Bb4:3 r:1",
                "r:1 F4:.5 Ab4:.5 C5:.5 Eb5:1 D5:.5 C5:.5 D5:2.5 r:1",
                "r:1 Bb4:1 G4:.5 Ab4:.5 F4:1 D4:3 r:1",
            ],
        },
        "outro": {"chords": "Fm7 | Dm7b5 G7"},
    },
    "form": [
        ("intro", None), ("verse", "verse1"), ("chorus", "chorus"), ("verse", "verse2"),
        ("chorus", "chorus2"), ("outro", None),
    ],
    "lyrics": {
        "verse1": [
            "The ca-fé lights are dim-ming low",
            "the band plays one more song",
            "You hold your coat, I hold my breath",
            "good-bye is hard to say",
        ],
        "verse2": [
            "The rain is tap-ping on the glass",
            "the cups are cold and still",
            "We talk a-bout the years we had",
            "the clock is tick-ing slow",
        ],
        "chorus": [
            "So this is the long good-bye",
            "the sweet-est one I know",
            "I'll keep the warmth of your smile",
            "long af-ter you go",
        ],
        "chorus2": [
            "So this is the long good-bye",
            "the sweet-est one I know",
            "I'll keep the song of this night",
            "long af-ter you go",
        ],
    },
}

PAPER_WINGS = {
    "name": "PaperWings_SoftEcho",
    "title": "Paper Wings",
    "artist": "Soft Echo",
    "genre": "Pop",
    "style": "pop_ballad",
    "bpm": 76,
    "lead": 71,  # clarinet
    "ending": "Am",
    "sections": {
        "intro": {"chords": "Am | F"},
        "verse": {
            "chords": "Am | F | C | G | Am | F | Dm | E7",
            "melody": [
                "r:1 E4:.5 A4:.5 A4:.5 C5:1 B4:.5 A4:.5 G4:.5 A4:2 r:1",
                "r:1 E4:.5 G4:.5 G4:.5 C5:1 B4:.5 A4:.5 G4:.5 G4:2 r:1",
                "r:1 E4:.5 A4:.5 B4:.5 C5:1 D5:.5 C5:.5 A4:.5 C5:2 r:1",
                "r:1 D4:.5 F4:.5 A4:.5 D5:1 C5:.5 B4:.5 B4:.5 G#4:2 r:1",
            ],
        },
        "chorus": {
            "chords": "F | G | Em | Am | F | G | Am | E7",
            "melody": [
                "C5:1.5 A4:.5 C5:.5 D5:1 C5:.5 B4:3 r:1",
                "r:.5 G4:.5 A4:.5 B4:1 A4:.5 B4:.5 G4:.5 A4:3 r:1",
                "C5:1.5 A4:.5 C5:.5 D5:1 C5:.5 B4:3 r:1",
                "r:.5 A4:.5 A4:.5 C5:1 B4:.5 A4:.5 A4:.5 B4:3 r:1",
            ],
        },
        "bridge": {
            "chords": "Dm | Am | F | E7",
            "melody": [
                "r:.5 F4:.5 A4:.5 D5:1 C5:.5 A4:.5 F4:.5 E4:3 r:1",
                "r:.5 F4:.5 A4:.5 C5:1 C5:.5 D5:.5 C5:.5 B4:3 r:1",
            ],
        },
        "outro": {"chords": "F | E7"},
    },
    "form": [
        ("intro", None), ("verse", "verse1"), ("chorus", "chorus"), ("verse", "verse2"),
        ("chorus", "chorus"), ("bridge", "bridge"), ("chorus", "chorus"), ("outro", None),
    ],
    "lyrics": {
        "verse1": [
            "I fold a bird from yes-ter-day",
            "and watch it gent-ly float a-way",
            "The win-dow o-pens to the sky",
            "I hold my breath and say good-bye",
        ],
        "verse2": [
            "The morn-ing light is soft and grey",
            "the ci-ty sleeps a-cross the bay",
            "I let the pa-per wings un-fold",
            "a lit-tle sto-ry, gent-ly told",
        ],
        "chorus": [
            "Fly, fly on pa-per wings",
            "car-ry all the sweet-est things",
            "fly where I can-not go",
            "I will watch you from be-low",
        ],
        "bridge": [
            "Ev-ery fold I made for you",
            "holds a wish that will come true",
        ],
    },
}

SONGS = [STARLIGHT_PARADE, ISLAND_DANCE, SUNNY_STREET, QUIET_HOURS, LONG_GOODBYE, PAPER_WINGS]
