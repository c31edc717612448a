#!/usr/bin/env python3
"""Checks that every test and benchmark file compiles on its own.

The test programs compile in batches of files (one batch per program in
the test command), so a file that leans on an include or a declaration of
a file before it in its batch builds there and breaks in any other
batching. This parses each such file alone (-fsyntax-only) with the flags
its program compiles it with, read from the build's compile_commands.json
(a batch's command serves each of its files), and reports every file that
does not compile alone.

A parse costs seconds, so a file that parsed cleanly is remembered by a
key of everything its parse reads that can change: its own text, the texts
of the project headers it includes (directly or through other project
headers), the compile command, and the compiler's and the system
libraries' identity. Only files whose key is new are parsed again.

A first parse of every file costs more than a test run can spare on a
small machine, so with a time budget the files are parsed newest first:
those changed in the working tree, then by the last commit that touched
the file or a project header it reaches. A fault of this kind comes from
a change, so the files a change reaches are the ones parsed first, and
what the budget leaves is named and parsed by a later run.

Usage: compile_alone.py BUILD_DIR [--jobs N] [--cache DIR] [--budget S] [--as-built] [--only REGEX]
  --cache DIR  where the keys of clean files are kept (none: parse all)
  --budget S   start no parse after S seconds (default: no limit)
  --only REGEX parse only the files whose path in the tree matches
  --as-built   parse each compile command as the build runs it (batches
               whole) instead of each file alone
"""

import argparse
import hashlib
import json
import os
import re
import resource
import shlex
import subprocess
import sys
import time
from concurrent.futures import ThreadPoolExecutor

SOURCE_DIR = os.path.realpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
CHECKED_FOLDERS = ("tests", "bench")

# Flags that write files (objects, dependency lists): a parse writes nothing.
_WRITING_FLAGS_WITH_VALUE = {"-o", "-MF", "-MT", "-MQ"}
_WRITING_FLAGS = {"-c", "-MD", "-MMD"}
_INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.MULTILINE)
_UNITY_MEMBER = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.MULTILINE)


def parse_arguments(args):
    kept = []
    skip_next = False
    for arg in args:
        if skip_next:
            skip_next = False
            continue
        if arg in _WRITING_FLAGS_WITH_VALUE:
            skip_next = True
            continue
        if arg in _WRITING_FLAGS:
            continue
        kept.append(arg)
    return kept + ["-fsyntax-only"]


def in_checked_folders(path):
    relative = os.path.relpath(path, SOURCE_DIR)
    return relative.split(os.sep)[0] in CHECKED_FOLDERS


def unity_members(path):
    """The files a generated batch file includes; empty for any other file."""
    if "/Unity/unity_" not in path:
        return []
    with open(path, encoding="utf-8") as f:
        return [os.path.realpath(member) for member in _UNITY_MEMBER.findall(f.read())]


def checks_of(build_dir, as_built):
    """(path shown, command arguments, source given to the compiler) per parse."""
    with open(os.path.join(build_dir, "compile_commands.json"), encoding="utf-8") as f:
        entries = json.load(f)
    checks = {}
    for entry in entries:
        source = os.path.realpath(os.path.join(entry["directory"], entry["file"]))
        args = entry.get("arguments") or shlex.split(entry["command"])
        members = unity_members(source)
        if as_built:
            if any(in_checked_folders(m) for m in members) or (not members and in_checked_folders(source)):
                checks.setdefault(source, (entry["directory"], args, entry["file"], source))
            continue
        for member in members or [source]:
            # A file several programs share compiles alike in each.
            if in_checked_folders(member) and member.endswith(".cpp") and member not in checks:
                checks[member] = (entry["directory"], args, entry["file"], member)
    return checks


class HeaderTexts:
    """The project headers a file reaches through quoted includes."""

    def __init__(self):
        self._includes = {}
        self._texts = {}

    def _read(self, path):
        if path not in self._texts:
            try:
                with open(path, "rb") as f:
                    self._texts[path] = f.read()
            except OSError:
                self._texts[path] = None
        return self._texts[path]

    def _direct(self, path):
        if path not in self._includes:
            text = self._read(path) or b""
            found = []
            for name in _INCLUDE.findall(text.decode("utf-8", "replace")):
                for base in (os.path.dirname(path), SOURCE_DIR):
                    candidate = os.path.realpath(os.path.join(base, name))
                    if os.path.isfile(candidate):
                        found.append(candidate)
                        break
                else:
                    # Generated or outside the tree: its name still counts.
                    found.append("?" + name)
            self._includes[path] = found
        return self._includes[path]

    def reached(self, path):
        seen = set()
        pending = [path]
        while pending:
            current = pending.pop()
            if current in seen:
                continue
            seen.add(current)
            if not current.startswith("?"):
                pending.extend(self._direct(current))
        return seen

    def digest(self, path):
        seen = self.reached(path)
        digest = hashlib.sha256()
        for name in sorted(seen):
            digest.update(name.replace(SOURCE_DIR, "<source>").encode())
            digest.update(b"\0")
            if not name.startswith("?"):
                digest.update(self._read(name) or b"(missing)")
            digest.update(b"\0")
        return digest.hexdigest()


def toolchain_identity(compiler):
    parts = []
    for command in ([compiler, "--version"],
                    ["dpkg-query", "-W", "-f=${Package} ${Version}\n", "qt6-base-dev", "libgtest-dev",
                     "libbenchmark-dev", "libstdc++-12-dev"]):
        try:
            parts.append(subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                        text=True).stdout)
        except OSError:
            parts.append("")
    return "\n".join(parts)


def last_changes():
    """Commit time of the last change of each tracked path; changes in the
    working tree count as newer than any commit."""
    times = {}
    try:
        log = subprocess.run(["git", "-C", SOURCE_DIR, "log", "--format=%x00%ct", "--name-only"],
                             stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True).stdout
        stamp = 0
        for line in log.splitlines():
            if line.startswith("\0"):
                stamp = int(line[1:])
            elif line and line not in times:
                times[os.path.join(SOURCE_DIR, line)] = stamp
        status = subprocess.run(["git", "-C", SOURCE_DIR, "status", "--porcelain", "--untracked-files=all"],
                                stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True).stdout
        for line in status.splitlines():
            times[os.path.join(SOURCE_DIR, line[3:].split(" -> ")[-1])] = float("inf")
    except (OSError, ValueError):
        pass
    return times


def run_check(directory, args, given, path):
    command = [path if arg == given else arg for arg in parse_arguments(args)]
    if path not in command:
        command.append(path)
    result = subprocess.run(command, cwd=directory, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                            text=True)
    return result.returncode, result.stdout


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("build_dir")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    parser.add_argument("--cache")
    parser.add_argument("--budget", type=float)
    parser.add_argument("--as-built", action="store_true")
    parser.add_argument("--only")
    options = parser.parse_args()

    checks = checks_of(options.build_dir, options.as_built)
    if options.only:
        wanted = re.compile(options.only)
        checks = {path: check for path, check in checks.items()
                  if wanted.search(os.path.relpath(path, SOURCE_DIR))}
    if not checks:
        print(f"compile_alone: no test or benchmark files in {options.build_dir}/compile_commands.json",
              file=sys.stderr)
        return 2

    keys = {}
    known = set()
    cache_file = None
    headers = HeaderTexts()
    if options.cache and not options.as_built:
        os.makedirs(options.cache, exist_ok=True)
        cache_file = os.path.join(options.cache, "clean-keys")
        if os.path.exists(cache_file):
            with open(cache_file, encoding="utf-8") as f:
                known = set(f.read().split())
        toolchain = toolchain_identity(next(iter(checks.values()))[1][0])
        build_dir = os.path.realpath(options.build_dir)
        for path, (directory, args, given, member) in checks.items():
            # Where the tree and the build lie does not change a parse.
            command = shlex.join(args).replace(build_dir, "<build>").replace(SOURCE_DIR, "<source>")
            key = hashlib.sha256()
            for part in (toolchain, command, os.path.relpath(member, SOURCE_DIR), headers.digest(member)):
                key.update(part.encode())
                key.update(b"\0")
            keys[path] = key.hexdigest()

    pending = sorted(path for path in checks if keys.get(path) not in known)
    if options.budget is not None:
        changed = last_changes()

        def newest(path):
            reached = headers.reached(path) if not options.as_built else [path]
            return max(changed.get(name, 0) for name in reached)
        pending.sort(key=newest, reverse=True)
    started = time.monotonic()
    failed = []
    skipped = []

    def check_within_budget(path):
        if options.budget is not None and time.monotonic() - started > options.budget:
            skipped.append(path)
            return path, 0, None
        return (path, *run_check(*checks[path]))

    with ThreadPoolExecutor(max_workers=max(1, options.jobs)) as pool:
        results = pool.map(check_within_budget, pending)
        for path, code, output in results:
            if output is None:
                continue
            if code != 0:
                failed.append(os.path.relpath(path, SOURCE_DIR))
                sys.stdout.write(output)
            elif path in keys:
                known.add(keys[path])
    if cache_file is not None:
        # Keys no file has now are dropped, unless only some files were asked.
        kept = known if options.only else known & set(keys.values())
        with open(cache_file + ".new", "w", encoding="utf-8") as f:
            f.write("\n".join(sorted(kept)) + "\n")
        os.replace(cache_file + ".new", cache_file)

    usage = resource.getrusage(resource.RUSAGE_CHILDREN)
    what = "batches" if options.as_built else "test and benchmark files"
    print(f"compile_alone: parsed {len(pending) - len(skipped)} of {len(checks)} {what} in "
          f"{time.monotonic() - started:.0f} s ({usage.ru_utime + usage.ru_stime:.0f} s of processor time)")
    if skipped:
        print(f"compile_alone: {len(skipped)} left for a later run by the {options.budget:.0f} s budget, "
              f"among them {', '.join(os.path.relpath(p, SOURCE_DIR) for p in sorted(skipped)[:5])}"
              f"{' ...' if len(skipped) > 5 else ''}")
    if failed:
        alone = "as built" if options.as_built else "on their own"
        print(f"{len(failed)} do not compile {alone}:")
        for path in failed:
            print(f"  {path}")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
