#!/usr/bin/env python3
"""The runner that checks a test program's leaks on the fast unwinder first,
on a small program that answers as the sanitizer would: it reports leaks or
not, fails a test or not, by its stack setting. A run that passes, or that
fails on anything but a leak report, stands; a run that reports leaks and
nothing else is decided by a second run with full stacks and its own
suppressions."""

import os
import subprocess
import tempfile
import time
import unittest

RUNNER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support", "with_leak_stacks")

# Prints what its settings ask for, for the fast run (FAST) and for the run
# with full stacks (FULL): "leak", "fail", "fault" or "pass"; notes each run.
PROGRAM = """#!/usr/bin/env bash
echo "$ASAN_OPTIONS $LSAN_OPTIONS" >> "$RUNS"
# A process of its own that outlives it, with its output.
if [[ -n ${LINGER:-} ]]; then sleep "$LINGER" & fi
if [[ $ASAN_OPTIONS == *fast_unwind_on_malloc=0* ]]; then answer=$FULL; else answer=$FAST; fi
case $answer in
  pass) echo "[  PASSED  ] 2 tests."; exit 0 ;;
  fail) echo "[  FAILED  ] Suite.Test"; echo "==1==ERROR: LeakSanitizer: detected memory leaks" >&2; exit 1 ;;
  fault) echo "x.cpp:3:5: runtime error: signed integer overflow" >&2
         echo "==1==ERROR: LeakSanitizer: detected memory leaks" >&2; exit 1 ;;
  leak) echo "[  PASSED  ] 2 tests."; echo "==1==ERROR: LeakSanitizer: detected memory leaks" >&2; exit 1 ;;
esac
"""

FAST = "detect_leaks=1:malloc_context_size=12"
FULL = "detect_leaks=1:fast_unwind_on_malloc=0:malloc_context_size=12"


class WithLeakStacksTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.program = os.path.join(self.folder.name, "tests_area")
        with open(self.program, "w", encoding="utf-8") as out:
            out.write(PROGRAM)
        os.chmod(self.program, 0o755)
        self.runs = os.path.join(self.folder.name, "runs")

    def tearDown(self):
        self.folder.cleanup()

    def run_program(self, fast, full, asan=FAST, linger=""):
        environment = dict(os.environ, RUNS=self.runs, FAST=fast, FULL=full, ASAN_OPTIONS=asan, LINGER=linger,
                           LSAN_OPTIONS="suppressions=fast.supp", TAVRIX_FULL_STACKS_ASAN_OPTIONS=FULL,
                           TAVRIX_FULL_STACKS_LSAN_OPTIONS="suppressions=full.supp")
        # Into a file: a process that outlives the program may keep it open.
        with open(os.path.join(self.folder.name, "output"), "w", encoding="utf-8") as output:
            done = subprocess.run([RUNNER, self.program], stdout=output, stderr=subprocess.STDOUT, env=environment,
                                  check=False)
        with open(self.runs, encoding="utf-8") as runs:
            return done.returncode, runs.read().splitlines()

    def test_the_fast_run_stands_unless_it_reports_leaks_and_nothing_else(self):
        # fast answer, full answer, passes, runs
        cases = [("pass", "leak", True, 1), ("leak", "pass", True, 2), ("leak", "leak", False, 2),
                 ("leak", "fail", False, 2), ("fail", "pass", False, 1), ("fault", "pass", False, 1)]
        for fast, full, passes, runs in cases:
            with self.subTest(fast=fast, full=full):
                if os.path.exists(self.runs):
                    os.remove(self.runs)
                status, seen = self.run_program(fast, full)
                self.assertEqual(status == 0, passes)
                self.assertEqual(len(seen), runs)
                if runs == 2:
                    self.assertEqual(seen[1], FULL + " suppressions=full.supp", "the second run unwinds in full")

    def test_a_process_that_outlives_the_program_does_not_hold_the_run(self):
        started = time.monotonic()
        status, seen = self.run_program("leak", "pass", linger="30")
        self.assertEqual(status, 0)
        self.assertEqual(len(seen), 2)
        self.assertLess(time.monotonic() - started, 20)

    def test_a_run_without_leak_detection_is_run_once(self):
        status, seen = self.run_program("leak", "pass", asan="detect_leaks=0:malloc_context_size=12")
        self.assertNotEqual(status, 0)
        self.assertEqual(len(seen), 1)


if __name__ == "__main__":
    unittest.main()
