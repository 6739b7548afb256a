#!/usr/bin/env python3
"""The folders as libraries, worked out from the sources themselves.

Fails when
- a folder includes a header of a folder that (through any others) includes it back;
- a widget-free folder (data/, tournament/, export/) includes a header of a widget module;
- a folder's library does not link exactly the libraries of the folders whose headers it includes;
- README's layout table and the folders differ.

Usage: check_folders.py SOURCE_DIR [WIDGET_HEADER_DIR ...]
       check_folders.py --self-test [WIDGET_HEADER_DIR ...]
A widget header directory is one of Qt's widget modules (QtWidgets, QtPrintSupport, ...).
"""
import os
import re
import sys
import tempfile

WIDGET_FREE = ("data", "tournament", "export")
WIDGET_MODULES = ("QtWidgets", "QtPrintSupport", "QtWebEngineWidgets", "QtOpenGLWidgets", "QtQuickWidgets")
SOURCE_ENDINGS = (".cpp", ".h")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)


def folders_of(root):
    """The top-level folders that build something: those with a CMakeLists.txt."""
    return sorted(d for d in os.listdir(root)
                  if os.path.isfile(os.path.join(root, d, "CMakeLists.txt")))


def sources(root, folder):
    for base, dirs, files in os.walk(os.path.join(root, folder)):
        dirs.sort()
        for name in sorted(files):
            if name.endswith(SOURCE_ENDINGS):
                yield os.path.join(base, name)


def includes(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        text = f.read()
    for m in INCLUDE.finditer(text):
        line = text.count("\n", 0, m.start()) + 1
        yield m.group(1) == "<", m.group(2), line


def folder_edges(root, folders):
    """{folder: {included folder: first include that shows it}}"""
    edges = {f: {} for f in folders}
    for folder in folders:
        for path in sources(root, folder):
            for angled, name, line in includes(path):
                if angled:
                    continue
                # As the compiler looks: beside the file first, then from the top of the tree.
                for base in (os.path.dirname(path), root):
                    target = os.path.normpath(os.path.join(base, name))
                    if os.path.isfile(target):
                        break
                else:
                    continue  # generated or system headers
                other = os.path.relpath(target, root).split(os.sep)[0]
                if other != folder and other in edges:
                    where = f'{os.path.relpath(path, root)}:{line}: #include "{name}"'
                    edges[folder].setdefault(other, where)
    return edges


def cycles(edges):
    """Strongly connected components of more than one folder (Tarjan), each as a cycle path."""
    index, low, stack, on_stack, found = {}, {}, [], set(), []

    def visit(v):
        index[v] = low[v] = len(index)
        stack.append(v)
        on_stack.add(v)
        for w in sorted(edges[v]):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            component = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                component.append(w)
                if w == v:
                    break
            if len(component) > 1:
                found.append(cycle_in(sorted(component), edges))

    for v in sorted(edges):
        if v not in index:
            visit(v)
    return found


def cycle_in(component, edges):
    """The shortest way from the component's first folder back to it."""
    members = set(component)
    start = component[0]
    came, queue = {start: None}, [start]
    while queue:
        v = queue.pop(0)
        for w in sorted(edges[v]):
            if w == start:
                path = [v]
                while came[path[-1]] is not None:
                    path.append(came[path[-1]])
                return path[::-1] + [start]
            if w in members and w not in came:
                came[w] = v
                queue.append(w)
    return component


def widget_headers(widget_dirs):
    """Header names of the widget modules that QtCore and QtGui do not have too."""
    names, others = set(), set()
    for d in widget_dirs:
        if os.path.isdir(d):
            names.update(os.listdir(d))
            for module in ("QtCore", "QtGui"):
                other = os.path.join(os.path.dirname(os.path.normpath(d)), module)
                if os.path.isdir(other):
                    others.update(os.listdir(other))
    return names - others


def widget_includes(root, widget_names):
    problems = []
    for folder in WIDGET_FREE:
        if not os.path.isdir(os.path.join(root, folder)):
            continue
        for path in sources(root, folder):
            for angled, name, line in includes(path):
                module = name.split("/")[0]
                if angled and (module in WIDGET_MODULES or name in widget_names):
                    problems.append(f"{os.path.relpath(path, root)}:{line}: #include <{name}> "
                                    f"is a widget header in the widget-free {folder}/")
    return problems


def linked_libraries(root, folder):
    """The vantaro_* libraries that the folder's own library links, or None without one."""
    with open(os.path.join(root, folder, "CMakeLists.txt"), encoding="utf-8") as f:
        text = re.sub(r"#[^\n]*", "", f.read())
    library = f"vantaro_{folder}"
    if not re.search(rf"\b(?:qt_)?add_library\(\s*{library}\b", text):
        return None
    linked = set()
    for m in re.finditer(rf"target_link_libraries\(\s*{library}\b([^)]*)\)", text):
        linked.update(re.findall(r"\bvantaro_(\w+)", m.group(1)))
    return linked


def link_problems(root, edges):
    problems = []
    for folder, included in sorted(edges.items()):
        linked = linked_libraries(root, folder)
        if linked is None:
            continue
        wanted = {f for f in included if linked_libraries(root, f) is not None}
        for f in sorted(wanted - linked):
            problems.append(f"{folder}/ includes {f}/ ({included[f]}) but vantaro_{folder} does not link vantaro_{f}")
        for f in sorted(linked - wanted):
            problems.append(f"vantaro_{folder} links vantaro_{f}, but {folder}/ includes no header of {f}/")
    return problems


def readme_problems(root, folders):
    path = os.path.join(root, "README.md")
    if not os.path.isfile(path):
        return []
    with open(path, encoding="utf-8") as f:
        text = f.read()
    section = re.search(r"^## Layout of the source\n(.*?)(?=^## |\Z)", text, re.M | re.S)
    if not section:
        return ["README.md has no \"Layout of the source\" section"]
    rows = re.findall(r"^\|\s*`([^`]+)`\s*\|", section.group(1), re.M)
    listed = {r.rstrip("/") for r in rows}
    problems = [f"README's layout table lists {r}, which is not a folder"
                for r in sorted(listed) if not os.path.isdir(os.path.join(root, r))]
    problems += [f"README's layout table has no row for {f}/" for f in folders if f not in listed]
    return problems


def check(root, widget_dirs):
    folders = folders_of(root)
    edges = folder_edges(root, folders)
    problems = []
    for cycle in cycles(edges):
        steps = [f"  {a}/ -> {b}/   {edges[a][b]}" for a, b in zip(cycle, cycle[1:])]
        problems.append("folders that include each other back: " + " -> ".join(cycle) + "\n" + "\n".join(steps))
    problems += widget_includes(root, widget_headers(widget_dirs))
    problems += link_problems(root, edges)
    problems += readme_problems(root, folders)
    return problems


def self_test(widget_dirs):
    """The checks find what they are for, on small trees of their own."""
    def tree(root, files):
        for name, text in files.items():
            path = os.path.join(root, name)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)

    def lib(name, *links):
        return (f"qt_add_library(vantaro_{name} STATIC {name}.cpp)\n"
                f"target_link_libraries(vantaro_{name} PUBLIC {' '.join('vantaro_' + l for l in links)})\n")

    readme = "## Layout of the source\n\n| folder | what |\n|---|---|\n| `a/` | |\n| `b/` | |\n| `c/` | |\n| `data/` | |\n"
    clean = {
        "README.md": readme,
        "a/CMakeLists.txt": lib("a", "b"), "a/a.h": '#include "b/b.h"\n', "a/a.cpp": '#include "a.h"\n',
        "b/CMakeLists.txt": lib("b", "c"), "b/b.h": "", "b/b.cpp": '#include "b.h"\n#include "c/c.h"\n',
        "c/CMakeLists.txt": lib("c", "data"), "c/c.h": '#include "data/d.h"\n',
        "data/CMakeLists.txt": lib("data"), "data/d.h": "#include <QString>\n#include <QtGui/QImage>\n",
    }
    cases = [
        ("clean", {}, None),
        ("a cycle through three folders", {"c/c.cpp": '#include "a/a.h"\n', "c/CMakeLists.txt": lib("c", "data", "a")},
         "a -> b -> c -> a"),
        ("a widget header", {"data/d.cpp": "#include <QtWidgets/QLabel>\n"}, "widget header in the widget-free data/"),
        ("a widget header by its class name", {"data/d.cpp": "#include <QDialog>\n"} if widget_dirs else {},
         "#include <QDialog>" if widget_dirs else None),
        ("a library missing", {"b/CMakeLists.txt": lib("b")}, "vantaro_b does not link vantaro_c"),
        ("a library too many", {"a/CMakeLists.txt": lib("a", "b", "c")}, "includes no header of c/"),
        ("a folder not in README", {"e/CMakeLists.txt": "", "e/e.cpp": ""}, "no row for e/"),
        ("a README row with no folder", {"README.md": readme + "| `f/` | |\n"}, "lists f, which is not a folder"),
    ]
    failed = 0
    for name, change, expected in cases:
        with tempfile.TemporaryDirectory(prefix="check_folders_") as root:
            tree(root, {**clean, **change})
            problems = "\n".join(check(root, widget_dirs))
        ok = (not problems) if expected is None else (expected in problems)
        print(f"{'ok  ' if ok else 'FAIL'} {name}" + ("" if ok else f": got\n{problems or '(nothing)'}"))
        failed += not ok
    return 1 if failed else 0


def main(argv):
    if len(argv) >= 2 and argv[1] == "--self-test":
        return self_test(argv[2:])
    if len(argv) < 2:
        print(__doc__)
        return 2
    problems = check(argv[1], argv[2:])
    for p in problems:
        print(p)
    if not problems:
        print("folders: no cycle, widget-free folders without widgets, links as included, README in step")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
