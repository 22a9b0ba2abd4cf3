# SPDX-FileCopyrightText: 2026 The Melorack developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""The program's four windows as a screen reader gets them over AT-SPI.

Runs the real program (its path the first argument) on the display and the
D-Bus session it is given, with Qt's accessibility always on, drives it by
the actions a screen reader offers (press a button), and checks the roles,
names, states and descriptions of every window and control. Prints each
window's accessible tree as it reads it. Needs Debian's python3-pyatspi; run
it with /usr/bin/python3 under dbus-run-session and a display (see
CMakeLists.txt).
"""

import os
import subprocess
import sys
import tempfile
import time

import pyatspi
from gi.repository import GLib

WAIT_SECONDS = 20
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print('FAILED: ' + what)


def states_of(accessible):
    return {pyatspi.stateToString(s) for s in accessible.getState().getStates()}


def tree(accessible, depth=0, shown=16):
    text = '  ' * depth + '[%s] "%s"' % (accessible.getRoleName(), accessible.name)
    if accessible.description:
        text += ' (%s)' % accessible.description
    marks = sorted(states_of(accessible) & {'editable', 'read only', 'focused', 'selected',
                                            'enabled'})
    if marks:
        text += ' {' + ', '.join(marks) + '}'
    lines = [text]
    count = accessible.childCount
    for i in range(min(count, shown)):
        child = accessible.getChildAtIndex(i)
        if child is not None:
            lines += tree(child, depth + 1, shown)
    if count > shown:
        lines.append('  ' * (depth + 1) + '... %d more' % (count - shown))
    return lines


def wait_for(find, what):
    deadline = time.monotonic() + WAIT_SECONDS
    while time.monotonic() < deadline:
        found = find()
        if found is not None:
            return found
        time.sleep(0.1)
    raise SystemExit('screen_reader_test: no ' + what)


def application():
    def find():
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == 'melorack':
                return app
        return None
    return wait_for(find, 'melorack on the accessibility bus')


def window(title):
    def find():
        app = application()
        for i in range(app.childCount):
            shown = app.getChildAtIndex(i)
            if shown is not None and shown.name == title and 'showing' in states_of(shown):
                return shown
        return None
    return wait_for(find, 'window ' + title)


def descendants(accessible):
    for i in range(accessible.childCount):
        child = accessible.getChildAtIndex(i)
        if child is not None:
            yield child
            yield from descendants(child)


def control(parent, role, name):
    for found in descendants(parent):
        if found.getRoleName() == role and found.name == name:
            return found
    raise SystemExit('screen_reader_test: no %s "%s" in "%s"' % (role, name, parent.name))


def press(button):
    """Presses the button once it can be pressed: the main window takes a
    moment to come back after a dialog has closed."""
    deadline = time.monotonic() + WAIT_SECONDS
    while True:
        try:
            if 'enabled' in states_of(button):
                actions = button.queryAction()
                names = [actions.getName(i) for i in range(actions.nActions)]
                actions.doAction(names.index('Press') if 'Press' in names else 0)
                return
        except GLib.GError:
            pass
        if time.monotonic() > deadline:
            raise SystemExit('screen_reader_test: could not press "%s"' % button.name)
        time.sleep(0.1)


def answer_message():
    def find():
        app = application()
        for i in range(app.childCount):
            shown = app.getChildAtIndex(i)
            if shown is not None and shown.getRoleName() == 'alert':
                return shown
        return None
    press(control(wait_for(find, 'message box'), 'push button', 'OK'))


def check_window(title, role):
    shown = window(title)
    print('== %s' % title)
    print('\n'.join(tree(shown)))
    check(shown.getRoleName() == role, '%s is a %s, not a %s' % (title, role,
                                                                shown.getRoleName()))
    return shown


def check_pickers_list(picker):
    folders = next(c for c in descendants(picker) if c.getRoleName() == 'list')
    rows = [folders.getChildAtIndex(i) for i in range(folders.childCount)]
    check(len(rows) > 1, 'the folder list shows folders')
    for row in rows:
        check(row.description.startswith('level '),
              'folder "%s" tells its level: "%s"' % (row.name, row.description))
    check(rows[0].description == 'level 1, open', 'the root is level 1, open')


def check_drive_box(picker):
    boxes = [c for c in descendants(picker) if c.getRoleName() == 'combo box']
    check([b.name for b in boxes] == ['Drive'], 'one drop-down, named "Drive"')


def check_song_list_menu(main_window):
    """Opens the song list's context menu by the keyboard, as a screen
    reader's user does, and reads it where a screen reader meets it: Qt lists
    no popup among the application's windows, so the menu is reached through
    the focus its first entry takes."""
    # The main window takes a moment to come back after the artist window.
    wait_for(lambda: next((b for b in descendants(main_window)
                           if b.getRoleName() == 'push button' and b.name == 'Create MP3 List'
                           and 'enabled' in states_of(b)), None),
             'enabled Create MP3 List button')
    time.sleep(0.5)
    songs = control(main_window, 'list', 'Song list')
    # A click gives the list the focus (AT-SPI's grabFocus does not for a
    # list view); the Menu key then opens the menu, and Down enters it.
    extents = songs.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    subprocess.run(['xdotool', 'mousemove', str(extents.x + extents.width // 2),
                    str(extents.y + extents.height - 5), 'click', '1'], check=True)
    focused = []

    def on_focus(event):
        if event.detail1 == 1:
            focused.append(event.source)
    pyatspi.Registry.registerEventListener(on_focus, 'object:state-changed:focused')
    subprocess.run(['xdotool', 'key', 'Menu'], check=True)
    time.sleep(0.3)
    subprocess.run(['xdotool', 'key', 'Down'], check=True)
    loop = GLib.MainLoop()
    GLib.timeout_add(1500, loop.quit)
    loop.run()
    pyatspi.Registry.deregisterEventListener(on_focus, 'object:state-changed:focused')

    entries = [f for f in focused if f.getRoleName() == 'menu item']
    check(entries and entries[0].name == 'Read Tags',
          'Down in the menu brings the focus to "Read Tags": %s'
          % [(f.getRoleName(), f.name) for f in focused])
    if not entries:
        return
    menu = entries[0].parent
    print('== the song list menu')
    print('\n'.join(tree(menu)))
    check(menu.getRoleName() == 'popup menu' and menu.name == 'Song list menu',
          'the menu is a popup menu named "Song list menu"')
    items = {c.name: c for c in descendants(menu) if c.getRoleName() == 'menu item'}
    for name in ('Read Tags', 'Save as Playlist\u2026', 'Save as Table\u2026'):
        check(name in items and 'enabled' in states_of(items[name]),
              'the menu has "%s", enabled after a run' % name)
    subprocess.run(['xdotool', 'key', 'Escape'], check=True)


def main():
    program = sys.argv[1]
    work = tempfile.mkdtemp()
    music = os.path.join(work, 'Music')
    os.makedirs(os.path.join(music, 'Rock'))
    for song in ('Beatles - Help', 'Beatles - Yesterday', 'Prince - Kiss'):
        open(os.path.join(music, song + '.mp3'), 'w').close()
    profile = os.path.join(work, 'profile')
    os.makedirs(profile)
    with open(os.path.join(profile, 'mp3dir.dat'), 'w', newline='') as settings:
        settings.write(music + '\r\n' + os.path.join(work, 'mp3s.html') + '\r\nAnn\r\n')
    open(os.path.join(work, 'mp3s.html'), 'w').close()

    # The accessibility bus is there before the program starts, as on a
    # desktop with a screen reader running.
    pyatspi.Registry.getDesktop(0)
    environment = dict(os.environ, USERPROFILE=profile, QT_LINUX_ACCESSIBILITY_ALWAYS_ON='1')
    started = subprocess.Popen([program], env=environment, cwd=work)
    try:
        main_window = check_window('Melorack', 'frame')
        control(main_window, 'push button', 'Browse for the folder to list')
        control(main_window, 'push button', 'Browse for the file to save the list to')
        count = control(main_window, 'text', 'Total:')
        check('read only' in states_of(count), 'the song count is read-only')

        press(control(main_window, 'push button', 'Browse for the folder to list'))
        picker = check_window('Select Folder to List..', 'dialog')
        check_pickers_list(picker)
        check_drive_box(picker)
        press(control(picker, 'push button', 'Cancel'))

        press(control(main_window, 'push button', 'Browse for the file to save the list to'))
        picker = check_window('Save To File...', 'dialog')
        check_pickers_list(picker)
        check_drive_box(picker)
        control(picker, 'list', 'Files')
        press(control(picker, 'push button', 'Cancel'))

        press(control(main_window, 'push button', 'Create Mp3 List'))
        answer_message()
        press(wait_for(lambda: next((b for b in descendants(main_window)
                                     if b.getRoleName() == 'push button'
                                     and b.name == 'Artist List'
                                     and 'enabled' in states_of(b)), None),
                       'enabled Artist List button'))
        answer_message()
        artists = check_window('Artist List', 'frame')
        total = control(artists, 'text', 'Total Artists:')
        check('read only' in states_of(total), 'the artist count is read-only')
        press(control(artists, 'push button', 'Close'))
        check_song_list_menu(main_window)
    finally:
        started.terminate()
        started.wait()
    if failures:
        raise SystemExit('screen_reader_test: %d failures' % len(failures))


main()
