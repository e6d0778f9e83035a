#!/usr/bin/env python3
"""The check that files compile without their precompiled header, run on a
small build folder: a forced header that holds <string>, a file that uses
std::string only through it, one that includes <string> itself, and files
that are built without a precompiled header."""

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

    def run_check(self, commands):
        with open(os.path.join(self.build, "compile_commands.json"), "w", encoding="utf-8") as out:
            json.dump(commands, out)
        return subprocess.run([sys.executable, CHECK, self.build, "--root", self.root, "-j", "2"],
                              capture_output=True, text=True, check=False)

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
        self.assertIn("1 of 2 files with a precompiled header compile without it", result.stdout)

    def test_files_that_include_what_they_use_pass(self):
        result = self.run_check([self.command("src/own_include.cpp", True), self.command("src/no_pch.cpp", False)])
        self.assertEqual(result.returncode, 0, result.stdout)
        self.assertIn("1 of 1 files", result.stdout)

    def test_a_forced_header_in_an_unknown_form_fails_instead_of_checking_nothing(self):
        unknown = self.command("src/through_pch.cpp", True)
        unknown["command"] = unknown["command"].replace("-include ", "-include-pch ")
        result = self.run_check([unknown, {**self.command(self.pch + ".cxx", False), "file": self.pch + ".cxx"}])
        self.assertEqual(result.returncode, 1)
        self.assertIn("no command forces one in the way this check knows", result.stdout)


if __name__ == "__main__":
    unittest.main()
