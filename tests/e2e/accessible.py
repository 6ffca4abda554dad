#!/usr/bin/python3
# What a screen reader reads of the running game, through AT-SPI (pyatspi): the end-to-end tests
# screen_reader.sh and keyboard_walkthrough.sh run this with the accessibility bus of their own display.
#
#     accessible.py tree <caption>            the window's tree, one accessible a line, indented
#     accessible.py reader <caption> <game>   the screen reader's checks of the demo (see check_reader)
#     accessible.py walkthrough <caption>     the demo finished with the Tab and Enter keys alone (xdotool)
#
# Every wait has a generous deadline: a busy machine answers late. A failed check prints "FAIL: ..." and
# ends with status 1.
import configparser
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

DEADLINE = 30  # seconds for anything the game is asked to do


def fail(message):
    print("FAIL: " + message, flush=True)
    sys.exit(1)


def log(message):
    print("accessible: " + message, file=sys.stderr, flush=True)


# ---- events: what the game tells a screen reader while it plays

class Events:
    """The events a screen reader hears: texts announced and the focus moving."""

    def __init__(self):
        self.announced = []  # names of notifications as they showed
        self.focused = None  # the accessible that took the focus last
        pyatspi.Registry.registerEventListener(
            self.heard, "object:state-changed:showing", "object:state-changed:focused")

    def heard(self, event):
        try:
            role = event.source.getRole()
            if event.type.startswith("object:state-changed:showing") and event.detail1 and role == pyatspi.ROLE_NOTIFICATION:
                self.announced.append(event.source.name)
            elif event.type.startswith("object:state-changed:focused") and event.detail1:
                self.focused = event.source
        except Exception:  # an accessible that went while its event travelled
            pass

    def pump(self, seconds=0.0):
        context = GLib.MainContext.default()
        end = time.monotonic() + seconds
        while True:
            while context.iteration(False):
                pass
            if time.monotonic() >= end:
                return
            time.sleep(0.02)

    def until(self, condition, what, seconds=DEADLINE):
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            self.pump()
            try:
                if condition():
                    return
            except Exception:
                pass
            time.sleep(0.1)
        self.pump()
        try:
            if condition():
                return
        except Exception:
            pass
        try:
            message = what() if callable(what) else what
        except Exception as e:
            message = str(e)
        fail(message)

    def announced_since(self, start):
        return " | ".join(self.announced[start:])


# ---- the tree

def name(accessible):
    try:
        return accessible.name
    except Exception:
        return None


def children(accessible):
    try:
        return [accessible.getChildAtIndex(i) for i in range(accessible.childCount)]
    except Exception:
        return []


def showing(accessible):
    try:
        return accessible.getState().contains(pyatspi.STATE_SHOWING)
    except Exception:
        return False


def window(caption=None):
    """The game's window, named by the skin's caption (None: whatever the skin names it)."""
    end = time.monotonic() + 60
    while time.monotonic() < end:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in children(desktop):
            if name(app) != "Fabelkraft":
                continue
            for frame in children(app):
                if role_of(frame) == pyatspi.ROLE_FRAME and (caption is None or name(frame) == caption):
                    return frame
        time.sleep(0.5)
    fail("no accessible window named \"%s\"" % caption)


def role_of(accessible):
    try:
        return accessible.getRole()
    except Exception:  # gone meanwhile
        return None


def of_role(parent, role):
    return [c for c in children(parent) if role_of(c) == role]


class Changing(Exception):
    """What a check looks for is being rebuilt (a place change, a skin switch): look again."""


def place(frame):
    """The place: the group of the window that holds the place's objects."""
    groups = [c for c in of_role(frame, pyatspi.ROLE_PANEL) if c.description == "Bild des Ortes"]
    if len(groups) != 1:
        raise Changing("the window holds %d places: %s" % (len(groups), [name(g) for g in groups]))
    return groups[0]


def object_names(frame):
    return [name(o) for o in of_role(place(frame), pyatspi.ROLE_PUSH_BUTTON)]


def slot_names(frame):
    return [name(b) for b in of_role(frame, pyatspi.ROLE_PUSH_BUTTON) if b.description.startswith("Inventarplatz")]


def status_line(frame):
    bars = of_role(frame, pyatspi.ROLE_STATUS_BAR)
    if len(bars) != 1:
        raise Changing("the window holds %d status lines" % len(bars))
    return bars[0]


def press(accessible):
    """Presses a button through its accessible action, as a screen reader's user does."""
    action = accessible.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    if "Press" not in names:
        fail("\"%s\" has no press action (%s)" % (name(accessible), names))
    action.doAction(names.index("Press"))


def find_object(frame, wanted):
    for o in of_role(place(frame), pyatspi.ROLE_PUSH_BUTTON):
        if name(o) == wanted:
            return o
    fail("no object \"%s\" in %s (%s)" % (wanted, name(place(frame)), object_names(frame)))


def dump(accessible, depth=0):
    print("%s%s \"%s\" %s" % ("  " * depth, accessible.getRoleName(), name(accessible),
                              "(%s)" % accessible.description if accessible.description else ""))
    for child in children(accessible):
        dump(child, depth + 1)


# ---- the demo's script file

class Script:
    def __init__(self, game_folder):
        parser = configparser.ConfigParser(interpolation=None, strict=False, comment_prefixes=(";",))
        parser.optionxform = str
        with open(game_folder + "/data/skript.txt", encoding="cp1252") as f:
            parser.read_string(f.read())
        self.parser = parser

    def get(self, section, key):
        return self.parser.get(section, key, fallback="")

    def object_names(self, place):
        names = []
        n = 1
        while self.get(place, "Image%d" % n):
            names.append(self.get(place, "Name%d" % n))
            n += 1
        return names


# ---- the checks

def check_reader(caption, game_folder):
    """The tree a screen reader reads, a press through an object's action, and what the game announces."""
    script = Script(game_folder)
    events = Events()
    frame = window(caption)
    events.until(lambda: name(place(frame)) == "Die Waldlichtung", "the place is not named \"Die Waldlichtung\"")
    # Place 01: its four objects by their names, in their order; no slot yet; the menu buttons; the line.
    events.until(lambda: object_names(frame) == script.object_names("01"),
                 lambda: "the objects of 01 are %s, not %s" % (object_names(frame), script.object_names("01")))
    buttons = [name(b) for b in of_role(frame, pyatspi.ROLE_PUSH_BUTTON)]
    for menu in ("Beenden", "Speichern", "Laden"):
        if menu not in buttons:
            fail("no button \"%s\" among %s" % (menu, buttons))
    if slot_names(frame):
        fail("slots before anything was taken: %s" % slot_names(frame))
    line = status_line(frame)
    if line.description != "Statuszeile":
        fail("the status line is described as \"%s\"" % line.description)
    chooser = [d for d in of_role(frame, pyatspi.ROLE_DIALOG) if name(d) == "Spielstand speichern"]
    if len(chooser) != 1 or showing(chooser[0]):
        fail("the save chooser is not one hidden dialog: %s" % [name(d) for d in of_role(frame, pyatspi.ROLE_DIALOG)])
    # The first place was announced before this listened: the notification still holds what it said.
    told = [name(n) for n in of_role(frame, pyatspi.ROLE_NOTIFICATION)]
    if len(told) != 1 or not told[0].startswith("Die Waldlichtung."):
        fail("the first place was not announced: %s" % told)

    # The mushroom, pressed through its action: its text on the status line and announced, a slot with the
    # item, and the mushroom gone from the place.
    start = len(events.announced)
    press(find_object(frame, "Fliegenpilz"))
    picked = "Du pflückst den roten Pilz"
    events.until(lambda: name(line).startswith(" " + picked) or name(line).startswith(picked),
                 lambda: "the status line reads \"%s\" after the mushroom" % name(line))
    events.until(lambda: any(picked in a for a in events.announced[start:]),
                 lambda: "the mushroom's text was not announced: %s" % events.announced_since(start))
    events.until(lambda: slot_names(frame) == ["Pilz"], lambda: "the slots are %s, not the mushroom" % slot_names(frame))
    events.until(lambda: "Fliegenpilz" not in object_names(frame), "the picked mushroom is still an object")

    # To the hut: the place's name is announced, then its greeting; the place holds the hut's objects.
    start = len(events.announced)
    press(find_object(frame, "Weg zur Hütte"))
    events.until(lambda: name(place(frame)) == "Die Hütte", lambda: "after the way to the hut the place is \"%s\"" % name(place(frame)))
    greeting = script.get("Sonderaktionen", "HütteBegrüßung").split("mesg", 1)[1]
    events.until(lambda: any(a.startswith("Die Hütte.") and greeting in a for a in events.announced[start:]),
                 lambda: "the hut and its greeting were not announced: %s" % events.announced_since(start))
    hut = [n for n in script.object_names("02") if n not in ("Brennende Kerze", "Offene Truhe")]
    events.until(lambda: object_names(frame) == hut, lambda: "the hut's objects are %s, not %s" % (object_names(frame), hut))

    # An achievement: the stone thrown four times at the lake. The box is an alert named by its heading, and
    # its heading and text are announced.
    press(find_object(frame, "Tür"))
    events.until(lambda: name(place(frame)) == "Die Waldlichtung", "the door did not lead back to the clearing")
    press(find_object(frame, "Weg zum See"))
    events.until(lambda: name(place(frame)) == "Der Bergsee", "the way to the lake did not lead there")
    start = len(events.announced)
    for _ in range(4):
        press(find_object(frame, "Flacher Stein"))
        events.pump(0.5)
    heading = "Meisterwerfer"
    events.until(lambda: any("Achievement: " + heading in a for a in events.announced[start:]),
                 lambda: "the achievement was not announced: %s" % events.announced_since(start))
    alerts = [a for a in of_role(frame, pyatspi.ROLE_ALERT) if showing(a)]
    if [name(a) for a in alerts] != [heading]:
        fail("the alerts showing are %s" % [name(a) for a in alerts])
    log("announced: " + events.announced_since(0))
    print("screen reader: tree, press, announcements ok", flush=True)


# The demo's end with the keys alone: each step tabs to a target, which the screen reader hears as the
# focus that the highlight gives it, and presses Enter there; then it waits for where that leads.
WALKTHROUGH = [
    ("Weg zum See", "place", "Der Bergsee"),
    ("Schlüssel", "slots", ["Schlüssel"]),
    ("Weg zur Lichtung", "place", "Die Waldlichtung"),
    ("Weg zur Hütte", "place", "Die Hütte"),
    ("slot:Schlüssel", "held", None),                 # picked up: it is held
    ("Truhe", "slots", ["Karte"]),                   # the key opens the chest: the map
    ("Tür", "place", "Die Waldlichtung"),
    ("Weg zum See", "place", "Der Bergsee"),
    ("Ruderboot", "place", "Die Höhle"),              # the map shows the way
    ("Kristall", "status", "Der Kristall leuchtet"),  # after its video, in the crystal's skin
    ("Inschrift", "status", "Die Zeichen glühen"),    # the riddle solved
    ("Steinernes Tor", "place", "Das Herz des Waldes"),
    ("Wegweiser nach Hause", "end", None),
]


def press_key(key_name):
    subprocess.run(["xdotool", "key", "--clearmodifiers", key_name], check=True)


def focused_name(events):
    return name(events.focused) if events.focused is not None else None


def tab_to(events, wanted, is_slot):
    """Tab until the highlight, and with it the focus, is on the target."""
    for _ in range(40):
        heard = len(events.announced), events.focused
        press_key("Tab")
        events.until(lambda: events.focused is not heard[1], "Tab moved no focus (on the way to \"%s\")" % wanted,
                     seconds=15)
        focused = events.focused
        if name(focused) == wanted and (focused.description.startswith("Inventarplatz") == is_slot):
            return
    fail("40 Tabs never reached \"%s\"" % wanted)


def arrived(kind, what):
    frame = window()
    if kind == "place":
        return name(place(frame)) == what
    if kind == "slots":
        return slot_names(frame) == what
    if kind == "held":
        return any(b.description.endswith("in der Hand") for b in of_role(frame, pyatspi.ROLE_PUSH_BUTTON))
    if kind == "status":
        return what in (name(status_line(frame)) or "")
    return True


def message_list():
    """The list of the last messages, while it is open: the dialog's list."""
    for app in children(pyatspi.Registry.getDesktop(0)):
        if name(app) != "Fabelkraft":
            continue
        for dialog in of_role(app, pyatspi.ROLE_DIALOG):
            if name(dialog) == "Die letzten Meldungen":
                lists = of_role(dialog, pyatspi.ROLE_LIST)
                if lists:
                    return lists[0]
    return None


def check_message_list(events):
    """L lists what the game said, the newest last, as a list; Escape closes it."""
    press_key("l")
    events.until(lambda: message_list() is not None, "L showed no list of the last messages")
    items = [name(i) for i in children(message_list())]
    for said in ("Achievement: Schatzsucher", "Achievement: Rätsel gelöst", "Die Zeichen glühen"):
        if not any(said in item for item in items):
            fail("the list of messages misses \"%s\": %s" % (said, items))
    if "Die Zeichen glühen" not in items[-1] and "Das Herz des Waldes" not in items[-1]:
        fail("the newest message is not the last: %s" % items[-3:])
    press_key("Escape")
    events.until(lambda: message_list() is None, "Escape did not close the list of messages")


def check_walkthrough(caption):
    events = Events()
    window(caption)
    events.until(lambda: name(place(window())) == "Die Waldlichtung", "the game did not start at the clearing")
    for target, kind, what in WALKTHROUGH:
        if kind == "end":
            check_message_list(events)
        is_slot = target.startswith("slot:")
        wanted = target[len("slot:"):] if is_slot else target
        tab_to(events, wanted, is_slot)
        log("Enter on \"%s\"" % wanted)
        press_key("Return")
        if kind == "end":
            return
        events.until(lambda: arrived(kind, what),
                     lambda: "Enter on \"%s\" did not lead to %s %s (place %s, slots %s, status line \"%s\")"
                     % (wanted, kind, what, name(place(window())), slot_names(window()), name(status_line(window()))),
                     seconds=60)
    print("keyboard: the demo finished with Tab and Enter", flush=True)


def main():
    try:
        run()
    except Changing as e:
        fail(str(e))


def run():
    if len(sys.argv) < 3:
        fail("usage: accessible.py tree|reader|walkthrough <caption> [game folder]")
    mode, caption = sys.argv[1], sys.argv[2]
    if mode == "tree":
        dump(window(caption))
    elif mode == "reader":
        check_reader(caption, sys.argv[3])
    elif mode == "walkthrough":
        check_walkthrough(caption)
    else:
        fail("unknown mode " + mode)


if __name__ == "__main__":
    main()
