"""Reads the main window as a screen reader does (AT-SPI over D-Bus) and checks
that every control can be told apart by what the reader says of it.

Run by screen_reader_test.sh inside its own D-Bus session and X server.
Arguments: the window's program and the configuration to open.
"""
import subprocess
import sys
import time

import pyatspi

CONTROL_ROLES = {
    "push button", "check box", "combo box", "text", "spin button", "radio button",
    "toggle button", "slider", "page tab", "menu item", "password text",
}

# What a listener must hear for a few controls of the opened configuration:
# (role, what tells it apart).
EXPECTED = [
    ("text", "Way A Left, 2 Poles Low Pass Freq. (Hz)"),
    ("text", "Way B Right, 2 Poles High Pass Freq. (Hz)"),
    ("text", "Way C Right, Gain (dB)"),
    ("check box", "Way B Right, Inverting"),
    ("check box", "Way A Left, All-pass"),
    ("push button", "Apply Way C Left"),
    ("push button", "Way A Right, Crossover Designer"),
    ("combo box", "Way A Left, Filter Type"),
    ("combo box", "Way C Right, Filter Design"),
    ("menu item", "File"),
]


def find_application(pid, seconds):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        for app in pyatspi.Registry.getDesktop(0):
            try:
                if app is not None and app.get_process_id() == pid and app.childCount > 0:
                    return app
            except Exception:
                pass
        time.sleep(0.2)
    return None


def labels_of(node):
    names = []
    for relation in node.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            names += [relation.getTarget(i).name for i in range(relation.getNTargets())]
    return names


def what_tells_apart(node, role, frame_title):
    """A combo box is read by its current entry on Linux: its label (the
    labelled-by relation) and description tell it apart instead."""
    if role == "combo box":
        own = [n for n in labels_of(node) if n and n != frame_title]
        return own[0] if own else node.description
    return node.name


def controls(node, frame_title, found):
    try:
        role = node.getRoleName()
        showing = node.getState().contains(pyatspi.STATE_SHOWING)
    except Exception:
        return
    if not showing:
        return
    if role == "panel" and node.name:
        frame_title = node.name
    if role in CONTROL_ROLES:
        found.append((role, what_tells_apart(node, role, frame_title)))
    if role == "combo box":
        return  # its entries are the list, not controls of the window
    for i in range(node.childCount):
        controls(node.getChildAtIndex(i), frame_title, found)


def main():
    program, configuration = sys.argv[1], sys.argv[2]
    window = subprocess.Popen([program, configuration])
    try:
        app = find_application(window.pid, 30)
        if app is None:
            print("the window never reached the screen reader's registry")
            return 1
        frame = None
        deadline = time.monotonic() + 30
        found = []
        while time.monotonic() < deadline:
            frames = [app.getChildAtIndex(i) for i in range(app.childCount)]
            frame = next((f for f in frames if f is not None and f.getRoleName() == "frame"), None)
            found = []
            if frame is not None:
                controls(frame, "", found)
            if len(found) > 40:
                break
            time.sleep(0.3)
        faults = []
        unnamed = [role for role, key in found if not key]
        if unnamed:
            faults.append(f"{len(unnamed)} controls without a name or label: {sorted(set(unnamed))}")
        seen = {}
        for role, key in found:
            seen.setdefault(key, []).append(role)
        for key, roles in seen.items():
            if key and len(roles) > 1:
                faults.append(f"{len(roles)} controls are read alike as {key!r} ({', '.join(roles)})")
        for role, key in EXPECTED:
            if (role, key) not in found:
                faults.append(f"no {role} read as {key!r}")
        print(f"{len(found)} controls read in {frame.name!r}" if frame else "no frame")
        for fault in faults:
            print("FAULT:", fault)
        return 1 if faults or len(found) <= 40 else 0
    finally:
        window.terminate()
        try:
            window.wait(10)
        except subprocess.TimeoutExpired:
            window.kill()


if __name__ == "__main__":
    sys.exit(main())
