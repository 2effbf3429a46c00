#!/usr/bin/env python3
"""Tests of tools/check_layers.py on small trees written for each case.

usage: check_layers_test.py REPOSITORY
"""
import contextlib
import io
import os
import sys
import tempfile
import unittest

REPOSITORY = os.path.abspath(sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "../../.."))
sys.path.insert(0, os.path.join(REPOSITORY, "tools"))
sys.dont_write_bytecode = True  # nothing written into the source tree
import check_layers  # noqa: E402


class Tree:
    """A tree of files in a temporary folder: {path: text}."""

    def __init__(self, files):
        self.folder = tempfile.TemporaryDirectory(prefix="zora_layers_")
        self.root = self.folder.name
        for path, text in files.items():
            full = os.path.join(self.root, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w", encoding="utf-8") as out:
                out.write(text)

    def check(self):
        """The script's exit status and its output on the tree."""
        printed = io.StringIO()
        with contextlib.redirect_stdout(printed):
            status = check_layers.main([self.root])
        return status, printed.getvalue()

    def close(self):
        self.folder.cleanup()


def include(*paths):
    return "".join('#include "%s"\n' % p for p in paths)


class LayerCheckTest(unittest.TestCase):
    def check(self, files):
        tree = Tree(files)
        try:
            return tree.check()
        finally:
            tree.close()

    def test_includes_downward_and_within_a_module_pass(self):
        status, out = self.check({
            "platform/core/a.h": "",
            "engine/system/b.h": include("platform/core/a.h"),
            "game/data/c.h": include("engine/system/b.h", "game/data/d.h"),
            "game/data/d.h": include("game/data/c.h"),  # a cycle inside one module
            "game/rules/e.cpp": include("game/data/c.h"),  # the world's own table allows it
            "game/app/f.cpp": include("game/rules/e.h", "game/data/c.h", "platform/core/a.h"),
        })
        self.assertEqual(status, 0, out)
        self.assertIn("every module depends only downward", out)

    def test_an_upward_include_fails_naming_its_file_and_line(self):
        status, out = self.check({
            "game/system/s.h": "",
            "game/base/low.cpp": "// first line\n" + include("game/system/s.h"),
        })
        self.assertEqual(status, 1)
        self.assertIn("game/base/low.cpp:2: game/base includes game/system/s.h of game/system, which is not below it", out)

    def test_a_module_of_the_same_layer_needs_the_layers_table(self):
        status, out = self.check({
            "game/data/w.h": "",
            "game/rules/r.h": "",
            "game/ai/a.h": "",
            "game/map/m.cpp": include("game/ai/a.h"),  # not in the table
            "game/data/x.cpp": include("game/rules/r.h"),  # the table runs the other way
        })
        self.assertEqual(status, 1)
        self.assertIn("game/map/m.cpp:1: game/map includes game/ai/a.h of game/ai", out)
        self.assertIn("game/data/x.cpp:1: game/data includes game/rules/r.h of game/rules", out)
        self.assertIn("2 violation(s)", out)

    def test_a_library_that_names_a_higher_one_fails(self):
        status, out = self.check({
            "game/data/CMakeLists.txt": "zora_module(game_data DEPS game_system game_app)\n",
            "game/data/w.cpp": "",
        })
        self.assertEqual(status, 1)
        self.assertIn("game/data/CMakeLists.txt: the library of game/data names game/app, which is not below it", out)
        self.assertNotIn("game/system", out)

    def test_a_module_the_table_does_not_know_fails(self):
        status, out = self.check({"game/newthing/n.cpp": "", "game/data/w.cpp": include("game/newthing/n.h")})
        self.assertEqual(status, 1)
        self.assertIn("game/newthing/n.cpp: module game/newthing is not in the layer table", out)
        self.assertIn("game/data/w.cpp:1: includes game/newthing/n.h of module game/newthing, which is not in the layer table", out)

    def test_modules_that_include_each_other_are_a_cycle(self):
        status, out = self.check({
            "game/data/w.h": include("game/app/a.h"),
            "game/app/a.h": include("game/screens/s.h"),
            "game/screens/s.h": include("game/data/w.h"),
            "game/ai/ai.h": include("game/data/w.h"),
        })
        self.assertEqual(status, 1)
        self.assertIn("the modules game/app, game/data, game/screens include each other in a cycle", out)
        self.assertNotIn("game/ai,", out)


class CycleTest(unittest.TestCase):
    def test_strongly_connected_modules(self):
        edges = [("a", "b"), ("b", "c"), ("c", "a"), ("c", "d"), ("d", "e"), ("e", "d"), ("f", "a")]
        self.assertEqual(sorted(check_layers.graph_cycles(edges)), [["a", "b", "c"], ["d", "e"]])

    def test_a_graph_without_a_cycle_has_none(self):
        self.assertEqual(check_layers.graph_cycles([("a", "b"), ("b", "c"), ("a", "c")]), [])

    def test_the_within_layer_table_is_checked_for_a_cycle(self):
        saved = check_layers.WITHIN
        try:
            check_layers.WITHIN = {"game/ai": ["game/map"], "game/map": ["game/render"], "game/render": ["game/ai"]}
            self.assertEqual(check_layers.table_cycles(), [["game/ai", "game/map", "game/render", "game/ai"]])
            check_layers.WITHIN = saved
            self.assertEqual(check_layers.table_cycles(), [])
        finally:
            check_layers.WITHIN = saved


if __name__ == "__main__":
    unittest.main(verbosity=2)
