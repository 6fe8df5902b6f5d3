#!/usr/bin/env python3
"""Every OpenAL call of the game that hands OpenAL memory of ours is made in
engine/sound/MR_AL_HAND_OVER.cpp, where the bytes are declared to
ThreadSanitizer (scripts/tsan.supp hides what OpenAL does with them). The
calls are found from OpenAL's own headers: each function with a pointer to
data among its parameters (a device or a context is a handle, not our
memory). A call elsewhere that passes such a pointer (anything but a null
one) is named with its file and line.
Usage: openal_hand_overs_test.py SOURCE_ROOT AL_INCLUDE_DIR"""
import os
import re
import sys

HAND_OVERS = "engine/sound/MR_AL_HAND_OVER.cpp"
FOLDERS = ("engine", "framework", "game")
HANDLES = ("ALCdevice", "ALCcontext")
NULLS = ("nullptr", "NULL", "0")


def strip_comments(text):
    """The text with its comments blanked, line breaks kept (so lines still count)."""
    def blank(match):
        return re.sub(r"[^\n]", " ", match.group(0))
    return re.sub(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\])*"', blank, text, flags=re.S)


def pointer_parameters(include_dir):
    """OpenAL's functions that take data by pointer, each with the positions of those parameters."""
    functions = {}
    for header in ("al.h", "alc.h"):
        with open(os.path.join(include_dir, "AL", header)) as f:
            text = strip_comments(f.read())
        for match in re.finditer(r"\bALC?_API\b[^;(]*?\bALC?_APIENTRY\s+(\w+)\s*\(([^)]*)\)", text):
            name, parameters = match.group(1), match.group(2).split(",")
            positions = [i for i, p in enumerate(parameters) if "*" in p and not any(h in p for h in HANDLES)]
            if positions:
                functions[name] = positions
    return functions


def arguments(text, open_at):
    """The call's arguments, split at its own commas, from the parenthesis at open_at."""
    depth, current, found = 0, "", []
    for char in text[open_at:]:
        if char in "([{":
            depth += 1
            if depth == 1:
                continue
        elif char in ")]}":
            depth -= 1
            if depth == 0:
                found.append(current.strip())
                return found
        elif char == "," and depth == 1:
            found.append(current.strip())
            current = ""
            continue
        current += char
    return found


def undeclared_calls(root, functions):
    found = []
    call = re.compile(r"\b(" + "|".join(map(re.escape, functions)) + r")\s*\(")
    for folder in FOLDERS:
        for base, _, files in os.walk(os.path.join(root, folder)):
            for name in sorted(files):
                if not name.endswith((".cpp", ".h")):
                    continue
                path = os.path.join(base, name)
                relative = os.path.relpath(path, root)
                if relative == HAND_OVERS:
                    continue
                with open(path, errors="replace") as f:
                    text = strip_comments(f.read())
                for match in call.finditer(text):
                    given = arguments(text, match.end() - 1)
                    pointers = [given[i] for i in functions[match.group(1)] if i < len(given)]
                    if any(argument not in NULLS for argument in pointers):
                        line = text.count("\n", 0, match.start()) + 1
                        found.append(f"{relative}:{line}: {match.group(1)} hands OpenAL {', '.join(pointers)}")
    return found


def main():
    if len(sys.argv) != 3:
        print(__doc__.splitlines()[-1], file=sys.stderr)
        return 2
    root, include_dir = sys.argv[1:]
    functions = pointer_parameters(include_dir)
    if "alBufferData" not in functions or "alListenerfv" not in functions:
        print(f"OpenAL's headers in {include_dir} were not read", file=sys.stderr)
        return 1
    found = undeclared_calls(root, functions)
    for line in found:
        print(line, file=sys.stderr)
    if found:
        print(f"make these calls through {HAND_OVERS}", file=sys.stderr)
        return 1
    print(f"{len(functions)} OpenAL functions take our memory; each call is made through {HAND_OVERS}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
