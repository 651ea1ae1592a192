#!/usr/bin/env python3
"""A long soak of the game through bugstage-sim.

Plays every stage scene and a custom map of every bug type with random input
(walking, jumping, the on-screen controls, taps anywhere, which answer dialogs,
and now and then the Back key), drawn from a fixed seed, and watches the runner's
health lines (--health): the run fails on a crash or any exit but 0, an entity at
a place that is not a finite number, an entity count that keeps growing, or memory
that keeps rising. Prints the figures at the end.

    tools/soak.py --sim build/bugstage-sim --ticks 1000000 [--seed 1] [--jobs 4]
"""
import argparse
import concurrent.futures
import json
import os
import random
import subprocess
import sys
import tempfile

HEALTH_EVERY = 250

# The monsters, spikes and pieces a custom map is made of: its count key prefix.
MONSTERS = ["i", "j", "k", "l", "m", "q", "z", "za", "zb"]


def custom_map(bug_type, rng):
    """A 7000-pixel map with ground, pits, a pool, lava, monsters, traps and pieces
    of every kind the editor has, a bug switch near the start and the flag at the
    far end."""
    pieces = {}

    def put(prefix, col, row):
        pieces.setdefault(prefix, []).append((32 * col + 16, 32 * row + 16))

    pits = {c for c in range(12, 216) if rng.random() < 0.04}
    pool = set(range(40, 46))
    for col in range(0, 219):
        if col in pits:
            continue
        if col in pool:
            put("c", col, 20)
            put("c", col, 21)
        elif col == 60:
            put("y", col, 21)
        else:
            put("a", col, 21)
        put("a", col, 22)
    put("n", 3, 19)
    put("t", 8, 20)  # the bug switch, where the hero soon walks
    for row in range(16, 21):
        put("u", 14, row)  # bug walls, gone once the switch is pressed
    put("g", 30, 20)
    put("h", 214, 20)
    for col in range(20, 210, 9):
        put(rng.choice(MONSTERS), col, 19)
    for col, prefix in [(25, "e"), (50, "o"), (70, "p"), (33, "f"), (80, "v"),
                        (90, "d"), (100, "b"), (110, "w"), (120, "r"), (130, "s")]:
        put(prefix, col, 20 if prefix in "eop" else 18)
    for row in range(14, 21):
        put("x", 140, row)
    lines = ["[save1]", "viewx=0", "viewy=0", "bugtypesave=%d" % bug_type]
    order = ["a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o",
             "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z", "za", "zb"]
    for prefix in order:
        got = pieces.get(prefix, [])
        lines.append("%s=%d" % ("eenum" if prefix == "e" else prefix + "num", len(got)))
        for i, (x, y) in enumerate(got):
            lines.append("%sx%d=%d" % (prefix, i, x))
            lines.append("%sy%d=%d" % (prefix, i, y))
    return "\n".join(lines) + "\n"


def input_script(ticks, rng):
    """Random input, one line per change: mostly running and jumping towards the
    right, the on-screen stick and jump button, taps anywhere, a rare Back."""
    lines = []
    t = 1
    while t <= ticks:
        roll = rng.random()
        if roll < 0.30:
            held = "d"
        elif roll < 0.45:
            held = "d space"
        elif roll < 0.55:
            held = "a"
        elif roll < 0.60:
            held = "a space"
        elif roll < 0.70:
            held = "touch:0:%d:%d touch:1:1120:610" % (rng.randint(100, 260), rng.randint(520, 680))
        elif roll < 0.78:
            held = "touch:0:%d:%d" % (rng.randint(100, 260), rng.randint(520, 680))
        elif roll < 0.93:
            held = "touch:%d:%d:%d" % (rng.randint(0, 4), rng.randint(0, 1279), rng.randint(0, 719))
        elif roll < 0.995:
            held = ""
        else:
            held = "back"
        lines.append("%d %s" % (t, held))
        # Taps and Back are short; running and standing last longer.
        t += 1 if held in ("back", "") or held.startswith("touch:") and rng.random() < 0.5 \
            else rng.randint(3, 60)
    return "\n".join(lines) + "\n"


def judge(name, samples):
    """Faults in a run's health lines: non-finite places, growth without bound."""
    faults = []
    for s in samples:
        if s["nonfinite"]:
            faults.append("%s: %d entities at a non-finite place at tick %d"
                          % (name, s["nonfinite"], s["tick"]))
            break
    # Scenes come and go (a restart builds the stage afresh, a list holds a few
    # buttons), so each scene's samples are held to themselves: the peak of their
    # last quarter may not reach far past the peak of their first half.
    by_scene = {}
    for s in samples:
        by_scene.setdefault(s.get("scene", ""), []).append(s)
    for scene, own in by_scene.items():
        if len(own) < 8:
            continue
        early = max(s["entities"] for s in own[:len(own) // 2])
        late = max(s["entities"] for s in own[-(len(own) // 4):])
        if late > 1.3 * early + 100:
            faults.append("%s: entities in %s grew from at most %d to %d"
                          % (name, scene, early, late))
    if len(samples) >= 8:
        quarter = len(samples) // 4
        # Memory settles once the scenes have been built; after the first quarter
        # it may not keep rising.
        settled = max(s["rss_kib"] for s in samples[:quarter + 1])
        last = max(s["rss_kib"] for s in samples[-quarter:])
        if last > settled * 1.25 + 16 * 1024:
            faults.append("%s: memory rose from %d KiB to %d KiB" % (name, settled, last))
    return faults


def self_test():
    """The judge itself: a steady run passes, each kind of fault is caught."""
    def run(entities, rss, nonfinite=0):
        return [{"tick": 250 * (i + 1), "scene": "r_n1" if i % 10 >= 2 else "intro",
                 "entities": entities(i), "rss_kib": rss(i),
                 "nonfinite": nonfinite if i == 30 else 0} for i in range(40)]
    cases = [
        ("steady", run(lambda i: 900 + (i % 3) * 50, lambda i: 24000 + (i % 2) * 100), 0),
        ("scene changes", run(lambda i: 40 if i % 10 < 2 else 1700, lambda i: 25000), 0),
        ("entities leak", run(lambda i: 40 if i % 10 < 2 else 900 + 60 * i, lambda i: 24000), 1),
        ("memory leaks", run(lambda i: 900, lambda i: 24000 + 2000 * i), 1),
        ("a NaN place", run(lambda i: 900, lambda i: 24000, nonfinite=1), 1),
    ]
    bad = 0
    for name, samples, want in cases:
        got = len(judge(name, samples))
        if got != want:
            print("soak judge: %s gave %d faults, not %d" % (name, got, want))
            bad += 1
    print("soak judge: %d of %d cases right" % (len(cases) - bad, len(cases)))
    return 1 if bad else 0


def play(sim, run, folder):
    name, scene, map_text, ticks, seed = run
    rng = random.Random(seed)
    script = os.path.join(folder, name + ".input")
    with open(script, "w") as f:
        f.write(input_script(ticks, rng))
    args = [sim, "--seed", str(seed), "--ticks", str(ticks), "--input", script,
            "--health", str(HEALTH_EVERY), "--data", os.path.join(folder, name + "-data")]
    if map_text is not None:
        path = os.path.join(folder, name + ".map")
        with open(path, "w") as f:
            f.write(map_text)
        args += ["--map", path]
    else:
        args += ["--scene", scene]
    proc = subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    samples = [json.loads(l)["health"] | {"tick": json.loads(l)["tick"]}
               for l in proc.stdout.splitlines() if '"health"' in l]
    faults = []
    if proc.returncode != 0:
        faults.append("%s: exit %d: %s" % (name, proc.returncode, proc.stderr.strip()[-400:]))
    faults += judge(name, samples)
    played = samples[-1]["tick"] if samples else 0
    return name, played, samples, faults


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--sim")
    ap.add_argument("--self-test", action="store_true", help="check the judge on made-up runs")
    ap.add_argument("--ticks", type=int, default=1000000, help="ticks in all, shared by the runs")
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--jobs", type=int, default=4)
    ap.add_argument("--stages", default=os.path.join(os.path.dirname(__file__), "..", "content",
                                                      "stages"))
    a = ap.parse_args()
    if a.self_test:
        return self_test()
    if not a.sim:
        ap.error("--sim is needed")

    scenes = sorted(f[:-6] for f in os.listdir(a.stages) if f.endswith(".stage"))
    # From launch too, where the random taps wander through the menus and lists.
    names = [("launch", "launch", None)] + [(s, s, None) for s in scenes]
    map_rng = random.Random(a.seed)
    names += [("custom-bug%d" % b, "custom", custom_map(b, map_rng)) for b in range(1, 11)]
    per_run = -(-a.ticks // len(names))
    per_run = -(-per_run // HEALTH_EVERY) * HEALTH_EVERY
    runs = [(n, s, m, per_run, a.seed * 1000 + i) for i, (n, s, m) in enumerate(names)]

    faults = []
    total = 0
    peak_entities = 0
    peak_rss = 0
    where = {}  # ticks by the kind of scene they were spent in
    armed = []  # the runs in which the bugs were armed at some point
    with tempfile.TemporaryDirectory(prefix="bugstage-soak-") as folder:
        with concurrent.futures.ThreadPoolExecutor(max_workers=a.jobs) as pool:
            for name, played, samples, run_faults in pool.map(lambda r: play(a.sim, r, folder), runs):
                total += played
                faults += run_faults
                if any(smp.get("bug") for smp in samples):
                    armed.append(name)
                for smp in samples:
                    scene = smp.get("scene", "")
                    kind = ("stages" if scene.startswith("r_") else
                            "custom play" if scene == "custom" else
                            "intro" if scene == "intro" else "menus and lists")
                    where[kind] = where.get(kind, 0) + HEALTH_EVERY
                if samples:
                    peak_entities = max(peak_entities, max(s["entities"] for s in samples))
                    peak_rss = max(peak_rss, max(s["rss_kib"] for s in samples))
    print("soak: %d runs (launch, %d stage scenes, 10 custom maps), %d ticks played, "
          "seed %d; "
          "at most %d entities in a scene, at most %d KiB resident"
          % (len(runs), len(scenes), total, a.seed, peak_entities, peak_rss))
    print("soak: ticks by scene: " + ", ".join("%s %d" % kv for kv in sorted(where.items())))
    print("soak: bugs armed in %d runs: %d of 10 custom maps, %d of 30 endless-series stages"
          % (len(armed), sum(n.startswith("custom-") for n in armed),
             sum(n.startswith("r_nb") for n in armed)))
    for f in faults:
        print("soak fault: " + f)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
