#!/usr/bin/env python3
"""Checks that modules depend only downward.

Every #include "<module>/..." in the sources of platform/, engine/, lib/ and
game/ and every module library a module's CMakeLists.txt names is checked
against the layer order below (README, "Layout"). A module may use a module
of a lower layer; within a layer only what the layer's own table allows. A
module folder that the table does not know is an error too, so that a new
module gets its place before its first include.

usage: check_layers.py [ROOT] [--graph]
  ROOT     the tree to check (default: the repository this script is in)
  --graph  also print the include graph between modules
Exit status 1 on any upward include, unknown module or cycle between
modules; 0 otherwise.
"""
import collections
import os
import re
import sys

# The layers, lowest first, with their modules.
LAYERS = [
    ("platform", ["platform/core", "platform/win", "platform/store", "platform/gfx", "platform/input"]),
    ("engine", ["engine/system", "engine/graphics", "engine/effects", "engine/layout", "engine/sound"]),
    ("lib", ["lib/qwinsys"]),
    ("game base", ["game/base"]),
    ("game system", ["game/system"]),
    ("the world", ["game/data", "game/rules"]),
    ("game subsystems", ["game/ai", "game/battle", "game/events", "game/map", "game/render", "game/ui"]),
    ("game screens", ["game/screens"]),
    ("game application", ["game/app"]),
]

# Within one layer: the modules of its own layer a module may use. The
# table runs one way only (it is checked for cycles too).
WITHIN = {
    "platform/win": ["platform/core"],
    "platform/store": ["platform/core", "platform/win"],
    "platform/gfx": ["platform/core", "platform/win"],
    "platform/input": ["platform/core", "platform/win"],
    "engine/graphics": ["engine/system"],
    "engine/effects": ["engine/system", "engine/graphics"],
    "engine/layout": ["engine/system", "engine/graphics"],
    "engine/sound": ["engine/system"],
    "game/rules": ["game/data"],
    "game/battle": ["game/ai"],
    "game/map": ["game/render"],
}

TOPS = ("platform", "engine", "lib", "game")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
MODULE_DIR = re.compile(r"\bzora_module(?:_dir)?\(\s*(\w+)(.*?)\)", re.S)

LAYER_OF = {}
for number, (_, modules) in enumerate(LAYERS):
    for module in modules:
        LAYER_OF[module] = number


def module_of(path):
    """The module a path inside the tree belongs to: its first two folders."""
    parts = path.split("/")
    if len(parts) < 3 or parts[0] not in TOPS:
        return None
    return parts[0] + "/" + parts[1]


def allowed(user, used):
    if user == used:
        return True
    if user not in LAYER_OF or used not in LAYER_OF:
        return False
    if LAYER_OF[used] < LAYER_OF[user]:
        return True
    return LAYER_OF[used] == LAYER_OF[user] and used in WITHIN.get(user, [])


def table_cycles():
    """Cycles of the within-layer table, as lists of modules."""
    found = []
    state = {}

    def visit(module, path):
        state[module] = 1
        for used in WITHIN.get(module, []):
            if state.get(used) == 1:
                found.append(path[path.index(used):] + [used])
            elif used not in state:
                visit(used, path + [used])
        state[module] = 2

    for module in WITHIN:
        if module not in state:
            visit(module, [module])
    return found


def graph_cycles(edges):
    """Strongly connected components of more than one module."""
    graph = collections.defaultdict(set)
    for user, used in edges:
        graph[user].add(used)
    nodes = sorted(set(graph) | {m for s in graph.values() for m in s})
    index, low, stack, on_stack, components = {}, {}, [], set(), []
    counter = [0]

    def connect(node):
        index[node] = low[node] = counter[0]
        counter[0] += 1
        stack.append(node)
        on_stack.add(node)
        for other in sorted(graph[node]):
            if other not in index:
                connect(other)
                low[node] = min(low[node], low[other])
            elif other in on_stack:
                low[node] = min(low[node], index[other])
        if low[node] == index[node]:
            component = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                component.append(member)
                if member == node:
                    break
            if len(component) > 1:
                components.append(sorted(component))

    sys.setrecursionlimit(10000)
    for node in nodes:
        if node not in index:
            connect(node)
    return components


def target_module(target):
    """The module of a library target of a module (game_base -> game/base)."""
    for top in TOPS:
        if target.startswith(top + "_"):
            return top + "/" + target[len(top) + 1:]
    return None


def check(root, show_graph):
    errors = []
    edges = collections.Counter()
    for top in TOPS:
        base = os.path.join(root, top)
        if not os.path.isdir(base):
            continue
        for folder, dirs, files in os.walk(base):
            dirs.sort()
            for name in sorted(files):
                path = os.path.join(folder, name)
                rel = os.path.relpath(path, root).replace(os.sep, "/")
                user = module_of(rel)
                if user is None:
                    continue
                if name == "CMakeLists.txt":
                    with open(path, encoding="utf-8", errors="replace") as cmake:
                        text = cmake.read()
                    for match in MODULE_DIR.finditer(text):
                        deps = re.search(r"\bDEPS\b(.*)", match.group(2), re.S)
                        for dep in (deps.group(1).split() if deps else []):
                            used = target_module(dep)
                            if used is not None and not allowed(user, used):
                                errors.append("%s: the library of %s names %s, which is not below it" % (rel, user, used))
                    continue
                if not name.endswith((".h", ".cpp")):
                    continue
                if user not in LAYER_OF:
                    errors.append("%s: module %s is not in the layer table of tools/check_layers.py" % (rel, user))
                    continue
                with open(path, encoding="utf-8", errors="replace") as source:
                    for number, line in enumerate(source, 1):
                        match = INCLUDE.match(line)
                        if not match:
                            continue
                        used = module_of(match.group(1))
                        if used is None or used == user:
                            continue
                        edges[(user, used)] += 1
                        if used not in LAYER_OF:
                            errors.append("%s:%d: includes %s of module %s, which is not in the layer table"
                                          % (rel, number, match.group(1), used))
                        elif not allowed(user, used):
                            errors.append("%s:%d: %s includes %s of %s, which is not below it"
                                          % (rel, number, user, match.group(1), used))
    for cycle in table_cycles():
        errors.append("tools/check_layers.py: the within-layer table has a cycle: %s" % " -> ".join(cycle))
    for component in graph_cycles(edges):
        errors.append("the modules %s include each other in a cycle" % ", ".join(component))
    if show_graph:
        print("include graph between modules (user -> used: include lines):")
        for (user, used), count in sorted(edges.items()):
            print("  %s -> %s: %d" % (user, used, count))
    return errors


def main(argv):
    show_graph = "--graph" in argv
    args = [a for a in argv if a != "--graph"]
    root = args[0] if args else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    errors = check(root, show_graph)
    for error in errors:
        print(error)
    if errors:
        print("check_layers: %d violation(s) of the layer order" % len(errors))
        return 1
    print("check_layers: every module depends only downward")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
