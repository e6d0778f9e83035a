#!/usr/bin/env python3
"""The runner of one set of a test program's tests, on a small GoogleTest
program of three sets: plain and fixture tests, typed and instantiated
parameterised tests, and one more plain suite. A set runs exactly the tests of
the suites its sources define; the check of a program fails when a test
belongs to no set or a suite to two."""

import os
import re
import shutil
import subprocess
import tempfile
import unittest

RUNNER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support", "run_test_set")

SOURCES = {
    "plain.cpp": """#include <gtest/gtest.h>
TEST(Alpha, One) {}
class AlphaFixture : public ::testing::Test {};
TEST_F(AlphaFixture, Two) {}
// TEST(Commented, Out) is no suite of this set.
""",
    "generic.cpp": """#include <gtest/gtest.h>
template <class T> class Typed : public ::testing::Test {};
using Types = ::testing::Types<int, char>;
TYPED_TEST_SUITE(Typed, Types);
TYPED_TEST(Typed, Holds) {}
class Param : public ::testing::TestWithParam<int> {};
TEST_P(Param, Counts) {}
INSTANTIATE_TEST_SUITE_P(Small, Param, ::testing::Values(1, 2));
""",
    "other.cpp": """#include <gtest/gtest.h>
TEST(Gamma, Three) {}
""",
    "helper.cpp": "int helper() { return 1; }\n",
}


class RunTestSetTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp()
        for name, text in SOURCES.items():
            with open(os.path.join(cls.folder, name), "w", encoding="utf-8") as out:
                out.write(text)
        cls.program = os.path.join(cls.folder, "tests_area")
        subprocess.run(["c++", "-std=c++20", "-o", cls.program, *cls.sources("plain", "generic", "other", "helper"),
                        "-lgtest_main", "-lgtest", "-pthread"], check=True)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.folder)

    @classmethod
    def sources(cls, *names):
        return [os.path.join(cls.folder, name + ".cpp") for name in names]

    def run_set(self, *args):
        return subprocess.run([RUNNER, *args], capture_output=True, text=True, check=False)

    def test_a_set_runs_exactly_the_tests_of_its_suites(self):
        cases = [
            (("plain",), {"Alpha.One", "AlphaFixture.Two"}),
            (("generic",), {"Typed/0.Holds", "Typed/1.Holds", "Small/Param.Counts/0", "Small/Param.Counts/1"}),
            (("other", "helper"), {"Gamma.Three"}),
        ]
        for names, expected in cases:
            with self.subTest(names=names):
                result = self.run_set(self.program, *self.sources(*names))
                self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
                ran = set(re.findall(r"^\[       OK \] (\S+)", result.stdout, re.M))
                self.assertEqual(ran, expected)

    def test_a_set_without_a_suite_fails(self):
        result = self.run_set(self.program, *self.sources("helper"))
        self.assertEqual(result.returncode, 1)
        self.assertIn("no test suite", result.stderr)

    def test_the_check_fails_on_a_test_of_no_set_and_on_a_suite_of_two_sets(self):
        cases = [
            # (sets, return code, words expected)
            ([["plain"], ["generic", "helper"], ["other"]], 0, []),
            ([["plain"], ["generic"]], 1, ["belong to no set", "Gamma.", "Three"]),
            ([["plain", "other"], ["generic"], ["other"]], 1, ["Gamma is defined by two sets"]),
        ]
        for sets, code, expected in cases:
            with self.subTest(sets=sets):
                args = []
                for names in sets:
                    args += ["--", *self.sources(*names)]
                result = self.run_set("--check", self.program, *args[1:])
                self.assertEqual(result.returncode, code, result.stdout + result.stderr)
                for words in expected:
                    self.assertIn(words, result.stderr)


if __name__ == "__main__":
    unittest.main()
