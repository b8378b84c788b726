#!/usr/bin/env python3
"""Replays end to end, headless: recorded runs play back to a byte-identical report for a table
of missions and seeds and for runs with the bullet camera's cinematic; "Watch again" replays in
the same run and leaves the saves as they were; a replay touches no save of its own; and broken
replay files are refused with exit 2 and a message naming what is wrong.

usage: replay_test.py TIMBERLINE
"""
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile

START_BUTTON = "tap 512 615"
FIRE_BUTTON = "tap 904 648"
ZOOM_BUTTON = "tap 100 420"
# "Watch again" at (30, H/2 - 32, 240, 64) of the HUD's 1024x728 design, on a 1024x768 screen.
WATCH_AGAIN = "tap 150 384"

# A hunt of drags, zoom steps and shots at whatever is in front: every mission of the table
# plays it, so animals, bullets and the HUD all take part without aiming for them.
HUNT = [
    "wait 0.5", START_BUTTON, "wait 1",
    "drag 500 300 560 320 0.7", FIRE_BUTTON, "wait 1.7",
    ZOOM_BUTTON, "drag 560 320 430 280 1.1", FIRE_BUTTON, "wait 0.4",
    "down 600 300", "move 620 310", "down2 904 648", "up2 904 648", "move 640 300", "up 640 300",
    "wait 2", "key escape", "wait 1", FIRE_BUTTON, "wait 3",
]
WOLF_WIN = [
    "wait 0.5", START_BUTTON, "wait 1",
    "aim wolfnight1/body/wolfnight1", FIRE_BUTTON, "wait 2",
    "aim wolfnight2/body/wolfnight2", FIRE_BUTTON, "wait 2", "wait 5",
]

# A head shot at a stag with the preset that slows time (F twice): the bullet camera takes the view.
STAG_HEAD_SHOT = [
    "wait 0.5", START_BUTTON, "wait 1", "key f", "key f",
    "aim Stag1/body/neck/head", FIRE_BUTTON, "wait 0.0167",
]

# mission, script, seeds: one row of each level scene the catalogue plays, and a won run.
TABLE = [
    ("wolf:3", WOLF_WIN, [1, 9]),
    ("wolf:1", HUNT, [1, 2]),
    ("boar:3", HUNT, [3]),
    ("rabbit:3", HUNT, [1, 18446744073709551615]),
    ("duck:2", HUNT, [5]),
    ("stag:3", HUNT, [6]),
    ("stag:1", HUNT, [7]),
    ("map:11", HUNT, [8]),
    ("map:21", HUNT, [9]),
]

failures = []


def run(binary, args, env=None):
    return subprocess.run([binary] + args, capture_output=True, text=True, env=env)


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL:", what)
    return condition


def write(path, lines):
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")


def fnv1a(data):
    h = 0xcbf29ce484222325
    for b in data:
        h = ((h ^ b) * 0x100000001b3) & 0xFFFFFFFFFFFFFFFF
    return h


def reseal(data):
    """The file with its length and checksum made right, as a forger would."""
    data = bytearray(data)
    struct.pack_into("<I", data, 9, len(data))
    struct.pack_into("<Q", data, len(data) - 8, fnv1a(bytes(data[:-8])))
    return bytes(data)


def record_and_replay(binary, tmp):
    for mission, script, seeds in TABLE:
        for seed in seeds:
            name = f"{mission.replace(':', '-')}-{seed}"
            script_path = os.path.join(tmp, name + ".script")
            write(script_path, script)
            replay = os.path.join(tmp, name + ".tlreplay")
            live = run(binary, ["--headless", "--prefs", os.path.join(tmp, name + ".json"), "--mission", mission,
                                "--seed", str(seed), "--script", script_path, "--record", replay, "--report", "-"])
            if not check(live.returncode == 0, f"{name}: the live run exited {live.returncode}: {live.stderr}"):
                continue
            played = run(binary, ["--headless", "--replay", replay, "--report", "-"])
            check(played.returncode == 0, f"{name}: the replay exited {played.returncode}: {played.stderr}")
            check("ended where the run ended" in played.stderr, f"{name}: the replay says: {played.stderr}")
            check(played.stdout == live.stdout, f"{name}: the replay's report differs from the run's")
            print(f"ok {name}: {os.path.getsize(replay)} bytes, reports identical")


def own_settings_replay(binary, tmp):
    """A run played with the player's own look and layout replays on them, though a replay reads no settings file."""
    config = os.path.join(tmp, "own-settings.toml")
    write(config, ["[look]", "sensitivity = 2.5", "invert_vertical = true", "zoom_steps = { 1 = 0.3, 2 = 1.5 }",
                   "[controls]", "left_handed = true"])
    script = os.path.join(tmp, "own-settings.script")
    # Left-handed, the fire and zoom buttons swap sides: fire bottom left, zoom on the right.
    write(script, [line.replace(FIRE_BUTTON, "tap 120 648").replace(ZOOM_BUTTON, "tap 924 420") for line in HUNT])
    replay = os.path.join(tmp, "own-settings.tlreplay")
    live = run(binary, ["--headless", "--prefs", os.path.join(tmp, "own-settings.json"), "--config", config,
                        "--mission", "wolf:1", "--script", script, "--record", replay, "--report", "-"])
    if not check(live.returncode == 0, f"own settings: the live run exited {live.returncode}: {live.stderr}"):
        return
    played = run(binary, ["--headless", "--replay", replay, "--report", "-"])
    check(played.returncode == 0 and "ended where the run ended" in played.stderr,
          f"own settings: the replay says {played.returncode} {played.stderr}")
    check(played.stdout == live.stdout, "own settings: the replay's report differs from the run's")
    print("ok own settings: a run with its own look and layout replays to the state it ended in")


def run_through_the_menu(binary, tmp, scripts):
    """A level entered from the menu and left again: the replay ends with the frame that left it."""
    replay = os.path.join(tmp, "menu.tlreplay")
    live = run(binary, ["--headless", "--prefs", os.path.join(tmp, "menu.json"), "--script",
                        os.path.join(scripts, "menu_level_run.script"), "--record", replay])
    check(live.returncode == 0, f"menu run exited {live.returncode}: {live.stderr}")
    played = run(binary, ["--headless", "--replay", replay])
    check(played.returncode == 0 and "ended where the run ended" in played.stderr,
          f"menu run's replay: {played.returncode} {played.stderr}")
    print("ok menu_level_run: the level part replays to the state the run left it in")


def watch_again_keeps_saves(binary, tmp):
    won = WOLF_WIN + ["wait 1"]
    plain, watched = os.path.join(tmp, "plain.script"), os.path.join(tmp, "watched.script")
    write(plain, won + ["wait 1", "expect pref.WolfLevelCompleted=4"])
    write(watched, won + [WATCH_AGAIN, "wait 1", "expect pref.WolfLevelCompleted=4", "expect match.missionsuccess=true"])
    reports = []
    saves = []
    for script in (plain, watched):
        prefs = script + ".json"
        result = run(binary, ["--headless", "--prefs", prefs, "--mission", "wolf:3", "--script", script,
                              "--record", script + ".tlreplay", "--report", "-"])
        check(result.returncode == 0, f"watch again: {os.path.basename(script)} exited {result.returncode}: {result.stderr}")
        reports.append(json.loads(result.stdout) if result.returncode == 0 else {})
        with open(prefs) as f:
            saves.append(f.read())
        if script == watched:
            check("ended where the run ended" in result.stderr, f"watch again did not replay the run: {result.stderr}")
    check(saves[0] == saves[1], f"watch again changed the save:\n{saves[0]}\n---\n{saves[1]}")
    check(reports[0].get("prefs") == reports[1].get("prefs"), "watch again changed the saves the game holds")
    print("ok watch again: the run replays in place and the save is as the run left it")


def bullet_camera_runs(binary, tmp):
    """The bullet camera's cinematic is part of the run: it replays on its own, from the start or
    from the shot, whether the run ends in the middle of it or after the shot card."""
    for name, script in (("in-action", STAG_HEAD_SHOT), ("after-card", STAG_HEAD_SHOT + ["wait 4.5"])):
        script_path, replay = os.path.join(tmp, f"stag-{name}.script"), os.path.join(tmp, f"stag-{name}.tlreplay")
        write(script_path, script)
        live = run(binary, ["--headless", "--prefs", os.path.join(tmp, f"stag-{name}.json"), "--mission", "stag:1",
                            "--script", script_path, "--record", replay, "--report", "-"])
        if not check(live.returncode == 0, f"stag {name}: the live run exited {live.returncode}: {live.stderr}"):
            continue
        for extra in ([], ["--replay-shot", "1"]):
            played = run(binary, ["--headless", "--replay", replay, "--report", "-"] + extra)
            check(played.returncode == 0 and "ended where the run ended" in played.stderr,
                  f"stag {name} {extra}: the replay says: {played.returncode} {played.stderr}")
            check(played.stdout == live.stdout, f"stag {name} {extra}: the replay's report differs from the run's")
        report = json.loads(live.stdout)
        if name == "in-action":
            check(report["camera"] == "ActionCamera" and report["bulletCamera"]["inAction"],
                  f"stag {name}: the bullet camera does not have the view: {report['camera']}")
        else:
            check(report["counters"]["headshoots"] == 1 and report["camera"] == "FPSCamera",
                  f"stag {name}: {report['counters']} {report['camera']}")
    print("ok bullet camera: a run with its cinematic replays to the same report, from the start and from the shot")


def replay_touches_no_save(binary, tmp, replay):
    home = os.path.join(tmp, "home")
    os.makedirs(home)
    env = dict(os.environ, HOME=home, XDG_DATA_HOME=os.path.join(home, "data"),
               XDG_STATE_HOME=os.path.join(home, "state"), XDG_CONFIG_HOME=os.path.join(home, "config"))
    result = run(binary, ["--headless", "--replay", replay], env)
    check(result.returncode == 0, f"replay in a fresh home exited {result.returncode}: {result.stderr}")
    left = [os.path.join(d, f) for d, _, files in os.walk(home) for f in files]
    check(not left, f"a replay wrote {left}")
    # A headless run without --record keeps out of the replay folder.
    result = run(binary, ["--headless", "--mission", "wolf:3", "--prefs", os.path.join(tmp, "p.json"), "--seconds", "2"], env)
    check(not os.path.exists(os.path.join(home, "state")), "a headless run wrote into the replay folder")
    print("ok no saves: a replay reads and writes no file, a headless run keeps no replay unasked")


def refusals(binary, tmp, replay):
    with open(replay, "rb") as f:
        good = f.read()
    scene_at = good.index(b"Level1")
    aim_at = good.index(b"wolfnight2/body/wolfnight2")
    flipped = bytearray(good)
    flipped[len(good) // 2] ^= 0x20
    other_format = bytearray(good)
    other_format[8] = 9
    cases = [
        ("missing", None, "no such file"),
        ("empty", b"", "not a replay file: it is empty"),
        ("foreign", b'{\n  "Earnings": 600\n}\n', "not a replay file"),
        ("truncated", good[: len(good) - 40], "truncated: "),
        ("header only", good[:11], "truncated: the file ends inside its header"),
        ("corrupt", bytes(flipped), "damaged: its checksum does not match"),
        ("other format", bytes(other_format), "replay format 9"),
        ("other build", reseal(good.replace(b"\x050.1.0", b"\x050.0.9", 1)), "recorded by timberline 0.0.9"),
        ("unknown scene", reseal(good[:scene_at] + b"Level7" + good[scene_at + 6:]),
         "the scene \"Level7\" is not a level of this game"),
        ("menu scene", reseal(good[:scene_at - 1] + b"\x07Newmenu" + good[scene_at + 6:]), "not a level of this game"),
        ("path as scene", reseal(good[:scene_at - 1] + b"\x0a../../etc/" + good[scene_at + 6:]), "not a level of this game"),
        ("key not UTF-8", reseal(good.replace(b"Wolflevel3", b"Wolflevel\xff", 1)), "damaged: a saved key is not UTF-8 text"),
        ("unknown aim", reseal(good[:aim_at] + b"wolfnight9/body/wolfnight9" + good[aim_at + 26:]),
         "no active object named \"wolfnight9/body/wolfnight9\""),
    ]
    for name, data, message in cases:
        path = os.path.join(tmp, "bad-" + name.replace(" ", "-") + ".tlreplay")
        if data is not None:
            with open(path, "wb") as f:
                f.write(data)
        result = run(binary, ["--headless", "--replay", path, "--report", "-"])
        check(result.returncode == 2, f"{name}: exit {result.returncode}, expected 2: {result.stderr}")
        check(message in result.stderr and path in result.stderr or message in result.stderr,
              f"{name}: expected '{message}' in: {result.stderr}")
        check("Assertion" not in result.stderr and "Sanitizer" not in result.stderr, f"{name}: {result.stderr}")
        print(f"ok refused {name}: {result.stderr.strip()}")
    result = run(binary, ["--headless", "--replay", tmp])
    check(result.returncode == 2 and "not a regular file" in result.stderr, f"a folder: {result.stderr}")


def listing_and_shots(binary, replay):
    listed = run(binary, ["--replay", replay, "--replay-list"])
    check(listed.returncode == 0 and "scene Level1" in listed.stdout and "shot 2 frame" in listed.stdout,
          f"--replay-list: {listed.stdout} {listed.stderr}")
    shot = run(binary, ["--headless", "--replay", replay, "--replay-shot", "2"])
    check(shot.returncode == 0 and "shot 2 is at frame" in shot.stderr and "ended where the run ended" in shot.stderr,
          f"--replay-shot 2: {shot.stderr}")
    none = run(binary, ["--headless", "--replay", replay, "--replay-shot", "9"])
    check(none.returncode == 0 and "there is no shot 9" in none.stderr, f"--replay-shot 9: {none.stderr}")
    print("ok listing and shots")


def main():
    binary = os.path.abspath(sys.argv[1])
    scripts = os.path.join(os.path.dirname(os.path.abspath(__file__)), "scripts")
    tmp = tempfile.mkdtemp(prefix="tl-replay-")
    try:
        record_and_replay(binary, tmp)
        won = os.path.join(tmp, "wolf-3-1.tlreplay")
        run_through_the_menu(binary, tmp, scripts)
        own_settings_replay(binary, tmp)
        watch_again_keeps_saves(binary, tmp)
        bullet_camera_runs(binary, tmp)
        replay_touches_no_save(binary, tmp, won)
        refusals(binary, tmp, won)
        listing_and_shots(binary, won)
    finally:
        shutil.rmtree(tmp, ignore_errors=True)
    if failures:
        print(f"{len(failures)} failure(s)")
        sys.exit(1)


if __name__ == "__main__":
    main()
