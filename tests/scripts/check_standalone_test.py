#!/usr/bin/env python3
"""The check that files compile on their own, run on a small build folder: a
forced header that holds <string>, a file that uses std::string only through
it, one that includes <string> itself, a file that is built on its own
without a precompiled header (not checked), and files merged into a unity
unit with or without one (each checked on its own). The choice of files by
what changed reads what each object read from the build's own record, made
here by ninja."""

import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

SCRIPTS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts")
CHECK = os.path.join(SCRIPTS, "check-standalone")

SOURCES = {
    "src/through_pch.cpp": "std::string name() { return \"a\"; }\n",
    "src/own_include.cpp": "#include <string>\nstd::string name() { return \"a\"; }\n",
    # Never compiled by the check: it has no precompiled header.
    "src/no_pch.cpp": "this does not compile\n",
    "src/shared.h": "#include <string>\ninline std::string shared() { return \"s\"; }\n",
    "src/uses_shared.cpp": "#include \"src/shared.h\"\nstd::string named() { return shared(); }\n",
}


class CheckStandaloneTest(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.root)
        self.build = os.path.join(self.root, "build", "test")
        self.pch = os.path.join(self.build, "CMakeFiles", "t.dir", "cmake_pch.hxx")
        for path, text in {**SOURCES, self.pch: "#include <string>\n", self.pch + ".cxx": ""}.items():
            full = os.path.join(self.root, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w", encoding="utf-8") as out:
                out.write(text)

    def command(self, source, forced):
        pch = f"-Winvalid-pch -include {self.pch} " if forced else ""
        return {"directory": self.build, "file": os.path.join(self.root, source),
                "command": f"c++ -std=c++20 {pch}-o CMakeFiles/t.dir/{os.path.basename(source)}.o -c "
                           f"{os.path.join(self.root, source)}"}

    def unit(self, members, forced):
        """A unity unit that includes the members, as the build generates it,
        and its compile command."""
        unit = os.path.join(self.build, "Unity", "t_0.cpp")
        os.makedirs(os.path.dirname(unit), exist_ok=True)
        # The build names a unit's members relative to the unit.
        includes = [os.path.relpath(os.path.join(self.root, m), os.path.dirname(unit)) for m in members]
        with open(unit, "w", encoding="utf-8") as out:
            out.write("/* generated */\n" + "".join(f"#include \"{path}\"\n" for path in includes))
        return {**self.command(unit, forced), "file": unit}

    def run_check(self, commands, *options):
        with open(os.path.join(self.build, "compile_commands.json"), "w", encoding="utf-8") as out:
            json.dump(commands, out)
        environment = {**os.environ, "TAVRIX_STANDALONE_CACHE": os.path.join(self.root, "cache")}
        return subprocess.run([sys.executable, CHECK, self.build, "--root", self.root, "-j", "2", *options],
                              capture_output=True, text=True, check=False, env=environment)

    def git(self, *args):
        subprocess.run(["git", "-C", self.root, "-c", "user.name=t", "-c", "user.email=t@t", *args],
                       capture_output=True, check=True)

    def built_with_ninja(self, sources):
        """Builds the sources with ninja, which records what each object read,
        and answers their compile commands with the forced header."""
        rules = ["rule cxx", f"  command = c++ -std=c++20 -I{self.root} -MD -MF $out.d -c $in -o $out",
                 "  deps = gcc", "  depfile = $out.d"]
        rules += [f"build CMakeFiles/t.dir/{os.path.basename(s)}.o: cxx {os.path.join(self.root, s)}" for s in sources]
        with open(os.path.join(self.build, "build.ninja"), "w", encoding="utf-8") as out:
            out.write("\n".join(rules) + "\n")
        subprocess.run(["ninja", "-C", self.build], capture_output=True, check=True)
        commands = [self.command(s, True) for s in sources]
        for command in commands:
            command["command"] = command["command"].replace("c++ ", f"c++ -I{self.root} ", 1)
        return commands

    def test_a_file_that_needs_the_forced_header_fails(self):
        result = self.run_check([
            self.command("src/through_pch.cpp", True),
            self.command("src/own_include.cpp", True),
            self.command("src/no_pch.cpp", False),
            {**self.command(self.pch + ".cxx", True), "file": self.pch + ".cxx"},
        ])
        self.assertEqual(result.returncode, 1, result.stdout)
        self.assertIn("src/through_pch.cpp does not compile without its precompiled header", result.stdout)
        self.assertIn("through_pch.cpp:1:", result.stdout)  # the compiler's message
        self.assertNotIn("own_include", result.stdout)
        self.assertNotIn("no_pch", result.stdout)
        self.assertIn("1 of 2 files with a precompiled header or in a unity unit (all) compile on their own",
                      result.stdout)

    def test_each_member_of_a_unity_unit_is_checked_on_its_own(self):
        cases = [
            # (members, forced header, return code, lines expected, words not expected)
            (["src/own_include.cpp", "src/through_pch.cpp"], True, 1,
             ["src/through_pch.cpp does not compile without its precompiled header", "through_pch.cpp:1:",
              "1 of 2 files with a precompiled header or in a unity unit (all) compile on their own"],
             ["own_include.cpp does not"]),
            (["src/own_include.cpp", "src/uses_shared.cpp"], True, 0, ["2 of 2 files"], ["does not compile"]),
            # A library's unit has no precompiled header: its members are checked all the same, and one that
            # uses a header only an earlier member includes fails.
            (["src/own_include.cpp", "src/through_pch.cpp"], False, 1,
             ["src/through_pch.cpp does not compile without the files merged before it", "through_pch.cpp:1:",
              "1 of 2 files"], ["own_include.cpp does not"]),
            (["src/own_include.cpp", "src/uses_shared.cpp"], False, 0, ["2 of 2 files"], ["does not compile"]),
            (["src/no_pch.cpp"], False, 1, ["src/no_pch.cpp does not compile without the files merged before it",
                                             "0 of 1 files"], []),
        ]
        for members, forced, code, expected, unexpected in cases:
            with self.subTest(members=members):
                commands = [self.unit(members, forced)]
                commands[0]["command"] = commands[0]["command"].replace("c++ ", f"c++ -I{self.root} ", 1)
                result = self.run_check(commands)
                self.assertEqual(result.returncode, code, result.stdout)
                for line in expected:
                    self.assertIn(line, result.stdout)
                for words in unexpected:
                    self.assertNotIn(words, result.stdout)

    def test_files_that_include_what_they_use_pass(self):
        result = self.run_check([self.command("src/own_include.cpp", True), self.command("src/no_pch.cpp", False)])
        self.assertEqual(result.returncode, 0, result.stdout)
        self.assertIn("1 of 1 files", result.stdout)

    def test_only_what_changed_or_includes_a_changed_header_is_checked(self):
        commands = self.built_with_ninja(["src/uses_shared.cpp", "src/own_include.cpp"])
        self.git("init", "-q")
        self.git("add", "src")
        self.git("commit", "-q", "-m", "start")
        # A changed file breaks its includers, so the message names the file checked.
        cases = [
            # (file changed since the commit, options, lines expected)
            (None, [], ["2 of 2 files with a precompiled header or in a unity unit (all)"]),
            (None, ["--since", "HEAD"], ["0 of 0 files"]),
            ("src/shared.h", ["--since", "HEAD"],
             ["src/uses_shared.cpp does not compile",
              "0 of 1 files with a precompiled header or in a unity unit (changed since HEAD)"]),
            ("src/own_include.cpp", ["--since", "HEAD"], ["src/own_include.cpp does not compile", "0 of 1 files"]),
            (None, ["--since", "HEAD", "--sample", "1"], ["2 of 2 files"]),
        ]
        for changed, options, expected in cases:
            with self.subTest(changed=changed, options=options):
                self.git("checkout", "-q", "--", "src")
                if changed:
                    with open(os.path.join(self.root, changed), "a", encoding="utf-8") as out:
                        out.write("#error changed\n")
                result = self.run_check(commands, *options)
                self.assertEqual(result.returncode, 1 if changed else 0, result.stdout)
                for line in expected:
                    self.assertIn(line, result.stdout)

    def test_a_changed_member_of_a_unity_unit_is_checked_alone_and_a_changed_header_with_every_member(self):
        # The build records what the unit read, not which of its members read it.
        unit = self.unit(["src/uses_shared.cpp", "src/own_include.cpp"], True)["file"]
        commands = self.built_with_ninja([unit])
        self.git("init", "-q")
        self.git("add", "src")
        self.git("commit", "-q", "-m", "start")
        cases = [
            # (file changed since the commit, lines expected)
            (None, ["0 of 0 files"]),
            ("src/shared.h", ["src/uses_shared.cpp does not compile", "1 of 2 files"]),
            ("src/own_include.cpp", ["src/own_include.cpp does not compile", "0 of 1 files"]),
        ]
        for changed, expected in cases:
            with self.subTest(changed=changed):
                self.git("checkout", "-q", "--", "src")
                if changed:
                    with open(os.path.join(self.root, changed), "a", encoding="utf-8") as out:
                        out.write("#error changed\n")
                result = self.run_check(commands, "--since", "HEAD")
                self.assertEqual(result.returncode, 1 if changed else 0, result.stdout)
                for line in expected:
                    self.assertIn(line, result.stdout)

    def test_a_file_that_passed_is_checked_again_only_once_it_or_a_header_it_reads_changes(self):
        commands = self.built_with_ninja(["src/uses_shared.cpp", "src/own_include.cpp"])
        cases = [
            # (what is done before the run, options, return code, lines expected)
            (None, [], 0, ["2 of 2 files", "0 of them unchanged"]),
            (None, [], 0, ["2 of 2 files", "2 of them unchanged"]),
            (None, ["--no-cache"], 0, ["2 of 2 files", "0 of them unchanged"]),
            ("src/shared.h", [], 1, ["src/uses_shared.cpp does not compile", "1 of 2 files", "1 of them unchanged"]),
            ("src/shared.h", [], 1, ["src/uses_shared.cpp does not compile"]),  # a failure is not remembered
            ("src/own_include.cpp", [], 1, ["src/own_include.cpp does not compile"]),
        ]
        for changed, options, code, expected in cases:
            with self.subTest(changed=changed, options=options):
                if changed:
                    with open(os.path.join(self.root, changed), "a", encoding="utf-8") as out:
                        out.write("#ifndef CHANGED\n#define CHANGED\n#error changed\n#endif\n")
                result = self.run_check(commands, *options)
                self.assertEqual(result.returncode, code, result.stdout)
                for line in expected:
                    self.assertIn(line, result.stdout)

    def test_a_forced_header_in_an_unknown_form_fails_instead_of_checking_nothing(self):
        unknown = self.command("src/through_pch.cpp", True)
        unknown["command"] = unknown["command"].replace("-include ", "-include-pch ")
        result = self.run_check([unknown, {**self.command(self.pch + ".cxx", False), "file": self.pch + ".cxx"}])
        self.assertEqual(result.returncode, 1)
        self.assertIn("no command forces one in the way this check knows", result.stdout)


if __name__ == "__main__":
    unittest.main()
