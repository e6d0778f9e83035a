#!/usr/bin/env python3
"""The layer check, run on small source trees that follow the project's table.

Each case writes one file with one include into a tree of its own and checks
it; the case names the problem the check must report (a part of the
message), or none.
"""

import importlib.machinery
import importlib.util
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

SCRIPTS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts")
CHECK = os.path.join(SCRIPTS, "check-layers")
TABLE = os.path.join(SCRIPTS, "layers.txt")


def load_check():
    loader = importlib.machinery.SourceFileLoader("check_layers", CHECK)
    module = importlib.util.module_from_spec(importlib.util.spec_from_loader(loader.name, loader))
    loader.exec_module(module)
    return module


check_layers = load_check()

ABOVE = "above its own layer"
GTK = "which only engine/view/gtk"
UNPLACED = "whose folder is in no layer of the table"
APART = "apart from applications/"
FILE_UNPLACED = "its folder"  # reported for the file, without a line

# (file, include line, files the tree also holds, expected problem or None)
CASES = [
    # Downwards and within a layer.
    ("core/models/user/a.cpp", '#include "core/values/value.h"', [], None),
    ("core/models/user/a.cpp", '#include "protocol/records/tavrix_user.h"', [], None),
    ("core/values/a.cpp", '#include "core/json/json_text.h"', [], None),
    ("core/json/a.cpp", '#include "colours/models/rgb.h"', [], None),
    ("ui/kit/a.cpp", '#include "core/models/user/zq_user_info_model.h"', [], None),
    ("app/a.cpp", '#include "editions/configuration/b.h"', [], None),
    ("runner/a.cpp", '#include "app/tavrix_main.h"', [], None),
    # A header beside the file is found there first.
    ("core/labels/a.cpp", '#include "b.h"', ["core/labels/b.h"], None),
    ("core/labels/a.cpp", '#include "../values/b.h"', [], None),
    # Tests and benchmarks include anything, GTK too.
    ("tests/core/a_test.cpp", '#include "runner/my_application.h"', [], None),
    ("benchmarks/core/a.cpp", '#include "tests/support/fake_service/fake_service.h"', [], None),
    ("tests/engine/view_gtk/a_test.cpp", "#include <gtkmm.h>", [], None),
    # Upwards.
    ("core/models/user/a.cpp", '#include "app/session/session_manager.h"', [], ABOVE),
    ("core/mixins/a.cpp", '#include "editions/configuration/b.h"', [], ABOVE),
    ("protocol/records/a.cpp", '#include "core/models/user/b.h"', [], ABOVE),
    ("core/values/a.h", '#include "core/models/b.h"', [], ABOVE),
    ("engine/rpc/a.cpp", '#include "core/values/value.h"', [], ABOVE),
    ("ui/a.cpp", '#include "metadata/forms/b.h"', [], ABOVE),
    ("app/a.cpp", '#include "runner/b.h"', [], ABOVE),
    ("core/values/a.cpp", '#include "../../app/text/b.h"', [], ABOVE),
    ("editions/a.cpp", '#include "tests/support/b.h"', [], ABOVE),
    # Applications stand on the kit and the rooms, never on each other; the
    # kit and the rooms never reach an application.
    ("applications/shop/a.cpp", '#include "appkit/commands/zq_command_runner.h"', [], None),
    ("applications/shop/a.cpp", '#include "imposition/views/b.h"', [], None),
    ("applications/admin/users/a.cpp", '#include "applications/admin/slideouts/b.h"', [], None),
    ("applications/shop/a.cpp", '#include "b.h"', ["applications/shop/b.h"], None),
    ("editor/app/a.cpp", '#include "appkit/dialogs/b.h"', [], None),
    ("applications/shop/a.cpp", '#include "applications/campaign/b.h"', [], APART),
    ("applications/gallery/pages/a.cpp", '#include "../../admin/users/b.h"', [], APART),
    ("appkit/slideouts/a.cpp", '#include "applications/campaign/b.h"', [], ABOVE),
    ("editor/app/a.cpp", '#include "applications/gallery/b.h"', [], ABOVE),
    ("imposition/a.cpp", '#include "applications/shop/b.h"', [], ABOVE),
    ("appkit/dialogs/a.cpp", '#include "editor/app/b.h"', [], ABOVE),
    ("tests/applications/shop/a_test.cpp", '#include "applications/campaign/b.h"', [], None),
    # GTK only in the GTK back end, the runner and the plug-ins' native halves.
    ("engine/view/gtk/a.cpp", "#include <gtkmm.h>", [], None),
    ("runner/plugins/a.cpp", "#include <gtkmm/filechooserdialog.h>", [], None),
    ("runner/a.cpp", '#include "engine/view/gtk/gtk_backend.h"', [], None),
    ("engine/view/a.cpp", "#include <glibmm/main.h>", [], None),
    ("engine/view/a.cpp", "#include <gtkmm.h>", [], GTK),
    ("ui/kit/a.cpp", "#include <gtkmm/label.h>", [], GTK),
    ("core/platform/a.cpp", "#include <gdk/gdk.h>", [], GTK),
    ("engine/view/a.cpp", '#include "engine/view/gtk/gtk_backend.h"', [], GTK),
    # Folders that the table does not place.
    ("core/values/a.cpp", '#include "core/newfolder/b.h"', [], UNPLACED),
    ("core/newfolder/a.cpp", '#include "core/values/value.h"', [], FILE_UNPLACED),
    ("core/a.cpp", '#include "core/values/value.h"', [], FILE_UNPLACED),
    ("a.cpp", "#include <string>", [], FILE_UNPLACED),
]


class CheckLayersTest(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.root)

    def write(self, root, path, text=""):
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as out:
            out.write(text)

    def table(self, allowed=""):
        """The project's table with its own allowed includes replaced."""
        path = os.path.join(self.root, "layers.txt")
        with open(TABLE, encoding="utf-8") as original:
            kept = original.read().split("[allowed]")[0]
        self.write(self.root, "layers.txt", kept + "[allowed]\n" + allowed)
        return path

    def run_script(self, *args):
        return subprocess.run([sys.executable, CHECK, "--root", self.root, *args],
                              capture_output=True, text=True, check=False)

    def test_each_include_is_allowed_or_refused(self):
        table = check_layers.Table(self.table())
        for number, (path, include, others, problem) in enumerate(CASES):
            with self.subTest(file=path, include=include):
                root = os.path.join(self.root, str(number))
                self.write(root, path, f"// one include\n{include}\n")
                for other in others:
                    self.write(root, other)
                problems = check_layers.check(root, table)
                if problem is None:
                    self.assertEqual(problems, [])
                    continue
                self.assertEqual(len(problems), 1, problems)
                where = path if problem == FILE_UNPLACED else f"{path}:2"
                self.assertTrue(problems[0].startswith(where + ": "), problems[0])
                self.assertIn(problem, problems[0])

    def test_every_problem_of_the_tree_is_printed_and_fails_the_run(self):
        self.write(self.root, "core/models/a.cpp",
                   '#include "core/values/v.h"\n#include "app/b.h"\n\n#include "ui/c.h"\n')
        self.write(self.root, "engine/async/d.h", "#include <gtkmm.h>\n")
        self.write(self.root, "grid/e.h", '#include "grid/f.h"\n')
        result = self.run_script("--table", self.table())
        self.assertEqual(result.returncode, 1)
        self.assertEqual([line.split(": ")[0] for line in result.stdout.splitlines()],
                         ["core/models/a.cpp:2", "core/models/a.cpp:4", "engine/async/d.h:1"])

    def test_the_build_and_hidden_folders_are_not_scanned(self):
        self.write(self.root, "build/test/generated/a.cpp", '#include "app/b.h"\n')
        self.write(self.root, ".cache/a.cpp", '#include "app/b.h"\n')
        self.write(self.root, "core/values/a.cpp", '#include "core/values/b.h"\n')
        result = self.run_script("--table", self.table())
        self.assertEqual((result.returncode, result.stdout), (0, ""))

    def test_an_allowed_include_passes_until_it_is_gone(self):
        table = self.table("applications/shop/a.cpp applications/campaign/b.h\n"
                           "applications/shop/a.cpp applications/campaign/c.h\n")
        self.write(self.root, "applications/shop/a.cpp",
                   '#include "applications/campaign/b.h"\n#include "applications/campaign/d.h"\n')
        result = self.run_script("--table", table)
        self.assertEqual(result.returncode, 1)
        lines = result.stdout.splitlines()
        self.assertEqual(len(lines), 2, lines)
        self.assertTrue(lines[0].startswith("applications/shop/a.cpp:2: "), lines[0])
        self.assertIn("applications/campaign/c.h by applications/shop/a.cpp no longer occurs", lines[1])

    def test_a_folder_placed_twice_is_refused(self):
        table = os.path.join(self.root, "layers.txt")
        self.write(self.root, "layers.txt", "[layer low]\ncore/values\n[layer high]\ncore/values\n")
        result = self.run_script("--table", table)
        self.assertNotEqual(result.returncode, 0)
        self.assertIn("core/values is placed twice", result.stderr)


if __name__ == "__main__":
    unittest.main()
