#!/usr/bin/env python3
"""Plays every mission of one scene's section of missions.table headless: each row is a run
that wins (aiming at the listed hit zones and firing) or loses (time out, or bitten to death),
and the settled cash and the unlocked level are checked against the mission's own rules.

usage: mission_table.py TIMBERLINE TABLE SECTION   (SECTION is a level scene, e.g. Level5)
       mission_table.py --complete TABLE            (every mission has a win and a lose row)
"""
import json
import os
import subprocess
import sys
import tempfile

ANIMALS = ["stag", "rabbit", "wolf", "boar", "eagle", "duck"]
COMPLETION_KEY = {"stag": "StagLevelCompleted", "rabbit": "RabbitLevelCompleted", "wolf": "WolfLevelCompleted",
                  "boar": "BoarLevelCompleted", "eagle": "EagleLevelCompleted", "duck": "DuckLevelCompleted"}
START_CASH = 600
# The HUD is designed at 1024x728 and drawn on a 1024x768 screen: its start button sits at y 578-657.
START_BUTTON = "512 615"
FIRE_BUTTON = "904 648"
# The first rifle: fire, cool down and work the bolt take 1.6 s; after its sixth round it
# also changes the magazine.
SHOT_INTERVAL = 2.0
ROUNDS_BEFORE_RELOAD = 6
RELOAD_WAIT = 1.8
# The kill counter declares success 2 s after the target is met; a roaming bird counts once it has landed.
SETTLE_WAIT = 5.0


def read_sections(path):
    sections, current = {}, None
    with open(path) as table:
        for number, raw in enumerate(table, 1):
            line = raw.split("#", 1)[0].strip()
            if not line:
                continue
            if line.startswith("[") and line.endswith("]"):
                current = line[1:-1]
                sections.setdefault(current, [])
                continue
            words = line.split()
            if current is None or len(words) < 2 or words[1] not in ("win", "lose"):
                sys.exit(f"{path}:{number}: expected 'MISSION win ZONE…' or 'MISSION lose timeout|bites' under a [Scene]")
            sections[current].append((number, words[0], words[1], words[2:]))
    return sections


def win_script(zones):
    lines = ["wait 0.5", f"tap {START_BUTTON}", "wait 1"]
    for shot, zone in enumerate(zones, 1):
        lines += [f"aim {zone}", f"tap {FIRE_BUTTON}", f"wait {SHOT_INTERVAL}"]
        if shot % ROUNDS_BEFORE_RELOAD == 0:
            lines.append(f"wait {RELOAD_WAIT}")
    lines.append(f"wait {SETTLE_WAIT}")
    return lines


def lose_script(how, time_limit):
    lines = ["wait 0.5", f"tap {START_BUTTON}", "wait 1"]
    if how == "timeout":
        lines.append(f"wait {time_limit + 1}")
    else:
        # One shot into the sky alarms the predators; then the hunter stands and is bitten.
        lines += ["drag 512 200 512 700 0.3", f"tap {FIRE_BUTTON}", f"wait {time_limit + 1}"]
    return lines


def run(binary, mission, script_lines, workdir):
    script = os.path.join(workdir, "run.script")
    report = os.path.join(workdir, "report.json")
    prefs = os.path.join(workdir, "prefs.json")
    with open(script, "w") as out:
        out.write("\n".join(script_lines) + "\n")
    with open(prefs, "w") as out:
        json.dump({"FX": 1}, out)
    done = subprocess.run([binary, "--headless", "--prefs", prefs, "--mission", mission, "--script", script,
                           "--report", report], capture_output=True, text=True)
    if done.returncode != 0:
        return None, f"exit code {done.returncode}: {done.stderr.strip()}"
    with open(report) as data:
        return json.load(data), None


def completion_expected(mission, won):
    """The completion counter a fresh player has after this run, or None for map missions."""
    animal, level = mission.split(":")
    if animal == "map":
        return None
    if not won:
        # Stag level 6 raises the stag counter to 7 when it is launched.
        return 7 if (animal == "stag" and level == "6") else 0
    return max(int(level) + 1, 7 if (animal == "stag" and level == "6") else 0)


def check(section, mission, outcome, report):
    problems = []
    match, prefs = report["match"], report["prefs"]
    if report["scene"] != section:
        problems.append(f"played in {report['scene']}, not {section}")
    won = outcome == "win"
    if match["missionsuccess"] != won or match["missionfailed"] == won:
        problems.append(f"missionsuccess={match['missionsuccess']} missionfailed={match['missionfailed']}")
    counters = report["counters"]
    head, body, killed = counters["headshoots"], counters["bodyshoots"], counters["killedanimals"]
    seconds_left = match["timeCount"]
    if won:
        earned = head * 50 + (killed + body) * 25 + seconds_left * 10
    else:
        earned = killed * 50 + seconds_left * 10
    cash = START_CASH + max(earned, 0)
    if prefs.get("Earnings") != cash:
        problems.append(f"Earnings {prefs.get('Earnings')}, expected {cash} (head {head}, body {body}, "
                        f"killed {killed}, {seconds_left} s left)")
    animal, level = mission.split(":")
    if animal == "map":
        last = prefs.get("LastLevel", 0)
        wanted = int(level) + 2 if won else 0
        if last != wanted:
            problems.append(f"LastLevel {last}, expected {wanted}")
    else:
        key = COMPLETION_KEY[animal]
        got, wanted = prefs.get(key, 0), completion_expected(mission, won)
        if got != wanted:
            problems.append(f"{key} {got}, expected {wanted}")
        # No other list may have moved.
        for other, other_key in COMPLETION_KEY.items():
            if other != animal and prefs.get(other_key, 0) != 0:
                problems.append(f"{other_key} moved to {prefs.get(other_key)}")
    target = counters["totalanimals"]
    if won and head + body < target and killed != target:
        problems.append(f"won with {head + body} stags and {killed} others of {target}")
    if not won and report["health"] > 0 and seconds_left > 0:
        problems.append(f"lost with {seconds_left} s left and health {report['health']}")
    return problems


def every_mission():
    return [f"map:{level}" for level in range(1, 26)] + \
        [f"{animal}:{level}" for animal in ANIMALS for level in range(1, 9)]


def check_complete(table):
    rows = [(mission, outcome) for section in read_sections(table).values() for _, mission, outcome, _ in section]
    missing = [f"{mission} {outcome}" for mission in every_mission() for outcome in ("win", "lose")
               if (mission, outcome) not in rows]
    unknown = sorted({mission for mission, _ in rows} - set(every_mission()))
    if missing or unknown:
        sys.exit(f"{table}: missing runs: {', '.join(missing) or 'none'}; unknown missions: {', '.join(unknown) or 'none'}")
    print(f"ok: all {len(every_mission())} missions have a win and a lose run")


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--complete":
        check_complete(sys.argv[2])
        return
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    binary, table, section = sys.argv[1:]
    rows = read_sections(table).get(section)
    if not rows:
        sys.exit(f"{table}: no missions under [{section}]")
    failures = 0
    with tempfile.TemporaryDirectory() as workdir:
        for number, mission, outcome, rest in rows:
            if outcome == "win":
                lines = win_script(rest)
            else:
                how = rest[0] if rest else "timeout"
                report, error = run(binary, mission, ["wait 0.1"], workdir)
                if error:
                    print(f"FAIL line {number} {mission}: {error}")
                    failures += 1
                    continue
                lines = lose_script(how, report["match"]["time_Limit"])
            report, error = run(binary, mission, lines, workdir)
            problems = [error] if error else check(section, mission, outcome, report)
            if problems:
                failures += 1
                print(f"FAIL line {number} {mission} {outcome}: " + "; ".join(problems))
            else:
                match = report["match"]
                print(f"ok {mission} {outcome}: Earnings {report['prefs'].get('Earnings')}, "
                      f"{match['timeCount']} s left, health {report['health']}")
    if failures:
        sys.exit(f"{failures} of {len(rows)} runs in [{section}] failed")


if __name__ == "__main__":
    main()
