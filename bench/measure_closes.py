#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Melorack developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Closes the real program's window at random moments of runs, under a real X server.

For each library and each route of a close request, starts the program (built
in build/) again and again on a fresh profile folder that holds an old page
and an old listing, starts a run with the Enter key, and after a random delay
asks the main window to close:

  wm_close  a WM_DELETE_WINDOW client message sent straight to the window
            (../shared/tools/wm_close.py), as a panel or a session manager does
  wmctrl    through the window manager (wmctrl -i -c), as its close box does

A close that comes while the run's closing message is up must be held until
the message is answered; the script answers it after a pause and times the
end from the answer. It counts the closes that were lost (the program still
there 5 s after the close or the answer), how long the window took to go and
the process to end, and whether the page and the listing are both the old
ones, or both the new ones where the run had put them in place before the
close came (always after a message), with nothing left behind.

Libraries:
  share      10,000 songs on tests/support/core/slow_share_fs.py with 1 ms a request
  lastphase  10,000 local songs, the profile folder and the page on
             tests/support/core/slow_sync_fs.py with every sync of new data 400 ms
             slower, so that the closes fall in the last phase of a run too

Needs Xvfb, openbox, wmctrl, xdotool, fuse3, python3-xlib and python3-fusepy
(Debian), and root for FUSE's allow_other. Usage:

  /usr/bin/python3 bench/measure_closes.py [--closes 50] [--libraries share,lastphase]
"""

import argparse
import os
import random
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

from Xlib import X, display, error

REPOSITORY = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SHARED_TOOLS = os.path.join(os.path.dirname(REPOSITORY), "shared", "tools")
PROGRAM = os.path.join(REPOSITORY, "build", "src", "melorack")
BENCH = os.path.join(REPOSITORY, "build", "bench", "melorack_bench")
SLOW_SYNC_FS = os.path.join(REPOSITORY, "tests", "support", "core", "slow_sync_fs.py")
SLOW_SHARE_FS = os.path.join(REPOSITORY, "tests", "support", "core", "slow_share_fs.py")
PYTHON = "/usr/bin/python3"
SONGS = 10000
OLD_PAGE = b"the old page\r\n"
OLD_LISTING = b"the old listing\r\n"
GIVE_UP = 5.0


def wait_for(condition, timeout, step=0.002):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        value = condition()
        if value:
            return value
        time.sleep(step)
    return None


def mount_point_ready(path):
    return os.path.ismount(path)


class Screen:
    """Xvfb with openbox on a display of its own."""

    def __init__(self, number):
        self.name = ":%d" % number
        self.server = subprocess.Popen(["Xvfb", self.name, "-screen", "0", "1280x1024x24"],
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.environ["DISPLAY"] = self.name
        self.display = wait_for(self.connect, 10, 0.1)
        if self.display is None:
            sys.exit("Xvfb did not start on " + self.name)
        self.manager = subprocess.Popen(["openbox"], stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        self.client_list = self.display.intern_atom("_NET_CLIENT_LIST")
        self.pid_atom = self.display.intern_atom("_NET_WM_PID")
        self.name_atom = self.display.intern_atom("_NET_WM_NAME")
        self.utf8 = self.display.intern_atom("UTF8_STRING")
        if not wait_for(self.manager_running, 10, 0.1):
            sys.exit("openbox did not start")

    def connect(self):
        try:
            return display.Display(self.name)
        except Exception:
            return None

    def manager_running(self):
        root = self.display.screen().root
        return root.get_full_property(self.display.intern_atom("_NET_SUPPORTING_WM_CHECK"),
                                      X.AnyPropertyType) is not None

    def windows_of(self, pid):
        """The managed windows of a process: (id, title, viewable)."""
        root = self.display.screen().root
        found = []
        try:
            clients = root.get_full_property(self.client_list, X.AnyPropertyType)
            for wid in clients.value if clients else []:
                window = self.display.create_resource_object("window", wid)
                owner = window.get_full_property(self.pid_atom, X.AnyPropertyType)
                if not owner or owner.value[0] != pid:
                    continue
                title = window.get_full_property(self.name_atom, self.utf8)
                text = title.value.decode("utf-8", "replace") if title else ""
                viewable = window.get_attributes().map_state == X.IsViewable
                found.append((wid, text, viewable))
        except error.XError:
            pass
        return found

    def close(self):
        self.manager.terminate()
        self.server.terminate()
        self.manager.wait()
        self.server.wait()


class Library:
    """Where the songs are, where the profile and the page go."""

    def __init__(self, kind, scratch):
        self.kind = kind
        self.scratch = scratch
        self.mounts = []
        self.servers = []
        self.local = os.path.join(scratch, "library")
        if not os.path.isdir(self.local):
            subprocess.run([BENCH, "--make-tree", self.local, str(SONGS)], check=True,
                           stdout=subprocess.DEVNULL)
        if kind == "share":
            self.songs = self.mount([PYTHON, SLOW_SHARE_FS, self.local],
                                    "share", "1")
            self.files = os.path.join(scratch, "files")
            os.makedirs(self.files, exist_ok=True)
        else:
            self.songs = self.local
            disk = os.path.join(scratch, "slow-disk.content")
            os.makedirs(disk, exist_ok=True)
            self.files = self.mount([PYTHON, SLOW_SYNC_FS, disk], "slow-disk", "400")

    def mount(self, command, name, delay):
        point = os.path.join(self.scratch, name)
        os.makedirs(point, exist_ok=True)
        server = subprocess.Popen(command + [point, delay], stdout=subprocess.DEVNULL,
                                  stderr=subprocess.DEVNULL)
        if not wait_for(lambda: mount_point_ready(point), 15, 0.05):
            sys.exit("could not mount " + point)
        self.mounts.append(point)
        self.servers.append(server)
        return point

    def fresh_profile(self, trial):
        profile = os.path.join(self.files, "profile-%d" % trial)
        if os.path.exists(profile):
            shutil.rmtree(profile)
        os.makedirs(profile)
        page = os.path.join(profile, "pages", "mp3s.html")
        os.makedirs(os.path.dirname(page))
        with open(os.path.join(profile, "mp3dir.dat"), "wb") as settings:
            settings.write(("%s\r\n%s\r\nBench\r\n" % (self.songs, page)).encode())
        with open(os.path.join(profile, "mp3s.txt"), "wb") as listing:
            listing.write(OLD_LISTING)
        with open(page, "wb") as old:
            old.write(OLD_PAGE)
        return profile, page

    def close(self):
        for point in self.mounts:
            subprocess.run(["fusermount", "-u", point], stderr=subprocess.DEVNULL)
        for server in self.servers:
            server.wait()


def send_close(route, wid):
    if route == "wm_close":
        subprocess.run([PYTHON, os.path.join(SHARED_TOOLS, "wm_close.py"), str(wid)], check=True)
    else:
        subprocess.run(["wmctrl", "-i", "-c", hex(wid)], check=True)


def press_enter(wid):
    subprocess.run(["xdotool", "windowactivate", "--sync", str(wid), "key", "Return"],
                   check=True, stderr=subprocess.DEVNULL)


def read(path):
    try:
        with open(path, "rb") as f:
            return f.read()
    except OSError:
        return None


def files_state(profile, page):
    """'old', 'new' or 'mixed', and what was left behind."""
    listing, shown = read(os.path.join(profile, "mp3s.txt")), read(page)
    old = listing == OLD_LISTING and shown == OLD_PAGE
    new = (listing is not None and listing.count(b"\r\n") == SONGS and shown is not None and
           (b"\r\n %d  total songs<br>\r\n" % SONGS) in shown)
    left = sorted(set(os.listdir(profile)) - {"mp3dir.dat", "mp3s.txt", "pages"}) + \
        sorted(set(os.listdir(os.path.dirname(page))) - {"mp3s.html"})
    return ("old" if old else "new" if new else "mixed"), left


def start_program(screen, profile):
    environment = dict(os.environ, USERPROFILE=profile)
    program = subprocess.Popen([PROGRAM], env=environment, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    main = wait_for(lambda: [w for w in screen.windows_of(program.pid)
                             if w[1].startswith("Melorack") and w[2]], 20, 0.01)
    if not main:
        program.kill()
        sys.exit("the program's window did not come up")
    return program, main[0][0]


def time_whole_run(screen, library):
    profile, page = library.fresh_profile(0)
    program, wid = start_program(screen, profile)
    press_enter(wid)
    start = time.monotonic()
    wait_for(lambda: [w for w in screen.windows_of(program.pid) if w[1] == "melorack"], 60)
    seconds = time.monotonic() - start
    program.kill()
    program.wait()
    return seconds


def trial(screen, library, route, number, longest_delay):
    profile, page = library.fresh_profile(number)
    program, wid = start_program(screen, profile)
    delay = random.uniform(0.0, longest_delay)
    press_enter(wid)
    time.sleep(delay)
    send_close(route, wid)
    sent = time.monotonic()
    result = {"delay": delay, "at_message": False}

    def window_gone():
        return not any(w[0] == wid and w[2] for w in screen.windows_of(program.pid))

    def message_up():
        return [w for w in screen.windows_of(program.pid) if w[1] == "melorack" and w[2]]

    seen = wait_for(lambda: program.poll() is not None or window_gone() or message_up(),
                    GIVE_UP)
    box = message_up() if program.poll() is None and not window_gone() else None
    if box:
        # The close came at the message: the window must stay until the
        # message is answered.
        result["at_message"] = True
        time.sleep(0.3)
        result["held"] = not window_gone()
        sent = time.monotonic()
        press_enter(box[0][0])
        seen = wait_for(lambda: program.poll() is not None or window_gone(), GIVE_UP)
    result["lost"] = not seen
    result["window_gone"] = time.monotonic() - sent if seen else None
    ended = wait_for(lambda: program.poll() is not None, GIVE_UP)
    result["exit"] = time.monotonic() - sent if ended else None
    if not ended:
        result["lost"] = True
        program.kill()
    program.wait()
    result["files"], result["left"] = files_state(profile, page)
    # A close that came after the run's last check of its stop finds the
    # run completed: both files new, and no message since the window went.
    result["completed_first"] = not result["at_message"] and result["files"] == "new"
    result["files_ok"] = (result["files"] in (("new",) if result["at_message"] else
                                              ("old", "new")) and not result["left"])
    shutil.rmtree(profile)
    return result


def summary(values):
    values = [v for v in values if v is not None]
    if not values:
        return "-"
    return "median %.3f s, slowest %.3f s" % (statistics.median(values), max(values))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--closes", type=int, default=50)
    parser.add_argument("--libraries", default="share,lastphase")
    parser.add_argument("--display", type=int, default=77)
    parser.add_argument("--seed", type=int, default=None)
    arguments = parser.parse_args()
    random.seed(arguments.seed)
    scratch = tempfile.mkdtemp(prefix="melorack-closes-")
    screen = Screen(arguments.display)
    try:
        for kind in arguments.libraries.split(","):
            library = Library(kind, scratch)
            try:
                whole = time_whole_run(screen, library)
                print("== %s: a whole run takes %.2f s (Enter to message); closes at random "
                      "moments from 0 to %.2f s after Enter" % (kind, whole, whole * 1.2))
                for route in ("wm_close", "wmctrl"):
                    results = [trial(screen, library, route, n + 1, whole * 1.2)
                               for n in range(arguments.closes)]
                    during = [r for r in results if not r["at_message"]]
                    at_message = [r for r in results if r["at_message"]]
                    print("  %-9s %d closes: %d lost; %d during the run (%d of them after its "
                          "files were in place), %d at the closing message (held until "
                          "answered: %d)" % (
                              route, len(results), sum(r["lost"] for r in results), len(during),
                              sum(r["completed_first"] for r in during), len(at_message),
                              sum(r.get("held", False) for r in at_message)))
                    print("            window gone after the close: %s" %
                          summary([r["window_gone"] for r in during]))
                    print("            process ended after the close: %s" %
                          summary([r["exit"] for r in during]))
                    if at_message:
                        print("            after answering the message: window gone %s; "
                              "process ended %s" % (summary([r["window_gone"] for r in at_message]),
                                                    summary([r["exit"] for r in at_message])))
                    print("            files as they should be: %d of %d (old page and listing, "
                          "or both new after a completed run; nothing left behind)" % (
                              sum(r["files_ok"] for r in results), len(results)))
                    for r in results:
                        if r["lost"] or not r["files_ok"]:
                            print("            ! at %.3f s: %s" % (r["delay"], r))
            finally:
                library.close()
    finally:
        screen.close()
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    main()
