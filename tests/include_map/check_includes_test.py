#!/usr/bin/env python3
"""The include checker on a small tree: it reports exactly the include that goes up the map and
the one outside it, by file and line, and fails; what goes down the map or stays beside passes."""
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
run = subprocess.run([sys.executable, os.path.join(HERE, "check_includes.py"), os.path.join(HERE, "fixture")],
                     capture_output=True, text=True)
expected = [
    'src/high/Stray.cpp:2: "nowhere/Lost.h" is in no folder of the include map',
    'src/low/Wrong.cpp:3: low may not include "high/High.h" (high is not below it)',
    "2 include(s) break the map of docs/architecture.md",
]
reported = run.stdout.splitlines()
if run.returncode != 1 or reported != expected:
    print(f"exit code {run.returncode}, expected 1; reported:\n" + run.stdout + run.stderr)
    print("expected:\n" + "\n".join(expected))
    sys.exit(1)
print("the wrong includes were reported, and only they")
