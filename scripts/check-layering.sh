#!/usr/bin/env bash
# The layering rules, checked on the sources:
# 1. Logic code (src/NAME/*.{h,cpp}, outside any gtk/ folder) must not include GTK, gtkmm or
#    WebKitGTK. The build already keeps their include paths away from logic targets; this
#    says so plainly when someone tries.
# 2. The modules declared in src/CMakeLists.txt depend on each other without a cycle, so
#    that dependencies point one way.
# 3. The window model, tabs, library, AI and agent code never include the UI kit (src/ui):
#    the ports they need of it (the prompt presenter) live in src/platform, and the kit
#    implements them from above.
# 4. A file includes only headers of its own module and of the modules it declares, directly
#    or through their dependencies. Static libraries would link an undeclared one anyway;
#    this keeps src/CMakeLists.txt the true map of who uses whom.
set -euo pipefail
root=${1:-$(dirname "$0")/..}
cd "$root"
failed=0
hits=$(grep -rnE '#include\s*[<"](gtk|gtkmm|gdk|gdkmm|webkit|jsc)/' src --include='*.h' --include='*.cpp' \
  | grep -v '/gtk/' | grep -v '^src/main.cpp' || true)
if [ -n "$hits" ]; then
  echo "Logic code includes toolkit or engine headers:"
  echo "$hits"
  failed=$((failed + 1))
fi

hits=$(grep -rnE '#include\s*"ui/' src/model src/tab src/library src/ai src/agent --include='*.h' --include='*.cpp' \
  | grep -v '/gtk/' || true)
if [ -n "$hits" ]; then
  echo "Model, tab, library, AI or agent code includes the UI kit:"
  echo "$hits"
  failed=$((failed + 1))
fi

python3 - <<'PY' || failed=$((failed + 1))
import pathlib
import re
import sys

src = pathlib.Path('src')
text = (src / 'CMakeLists.txt').read_text()
text = re.sub(r'#.*', '', text)

# Nodes are target names without the "vimek_" prefix: "agent_server" for the logic of
# src/agent/server, "agent_server_gtk" for its gtk/ folder.
folders = {}   # node -> folder under src/
edges = {}     # node -> declared dependencies (nodes)
for match in re.finditer(r'vimek_module\(([^)]*)\)', text):
    words = match.group(1).split()
    folder, rest = words[0], words[1:]
    node = folder.replace('/', '_')
    deps, gtk_deps, current = [], [], None
    for word in rest:
        if word in ('DEPS', 'GTK_DEPS'):
            current = deps if word == 'DEPS' else gtk_deps
        elif current is not None:
            current.append(word.replace('/', '_'))
    folders[node] = folder
    edges[node] = deps
    if any((src / folder / 'gtk').glob('*.cpp')):
        folders[node + '_gtk'] = folder + '/gtk'
        edges[node + '_gtk'] = [node] + gtk_deps

problems = 0
for node, deps in edges.items():
    for dep in deps:
        if dep not in edges:
            print(f'src/CMakeLists.txt: {node} depends on {dep}, which is no module')
            problems += 1

# Cycles, by depth-first search; each cycle is named once by the path that closes it.
state = {}
def visit(node, path):
    global problems
    state[node] = 'open'
    for dep in edges.get(node, []):
        if state.get(dep) == 'open':
            cycle = path[path.index(dep):] + [dep] if dep in path else [node, dep]
            print('src/CMakeLists.txt: modules depend on each other in a cycle: ' + ' -> '.join(cycle))
            problems += 1
        elif dep in edges and dep not in state:
            visit(dep, path + [dep])
    state[node] = 'done'
for node in edges:
    if node not in state:
        visit(node, [node])

closure_cache = {}
def closure(node):
    if node not in closure_cache:
        seen, stack = set(), [node]
        while stack:
            n = stack.pop()
            if n in seen:
                continue
            seen.add(n)
            stack.extend(edges.get(n, []))
        closure_cache[node] = seen
    return closure_cache[node]

# The module a path under src/ belongs to: the longest declared folder it lies in.
by_length = sorted(folders.items(), key=lambda item: -len(item[1]))
def owner(relative):
    for node, folder in by_length:
        if relative == folder or relative.startswith(folder + '/'):
            return node
    return None

include = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)
for path in sorted(list(src.rglob('*.h')) + list(src.rglob('*.cpp'))):
    relative = path.relative_to(src).as_posix()
    mine = owner(str(pathlib.PurePosixPath(relative).parent))
    if mine is None:
        continue
    for header in include.findall(path.read_text(errors='replace')):
        theirs = owner(str(pathlib.PurePosixPath(header).parent))
        if theirs is None or theirs in closure(mine):
            continue
        print(f'src/{relative}: includes "{header}" of {theirs}, which {mine} does not declare in src/CMakeLists.txt')
        problems += 1
sys.exit(min(problems, 1) * 2)
PY

if [ "$failed" -ne 0 ]; then
  exit 1
fi
echo "layering: 4 passed, 0 failed"
