#!/usr/bin/python3
"""Reads the running setup program through AT-SPI, as a screen reader does.

Opens each option popup through the Settings menu, checks names, roles, states,
values and the links between number labels and jumpers, then toggles switch A9,
presses a jumper, JP3 and a ring through their AT-SPI actions and sees the states
and the address follow. Prints the
accessible tree of the IRQ Level popup. Exits non-zero at the first failure.
"""

import sys
import time

import pyatspi
from gi.repository import GLib

TIMEOUT = 20.0
FAILURES = []


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def check(condition, message):
    if not condition:
        fail(message)
    print("ok: " + message)


def wait_for(what, probe, timeout=TIMEOUT):
    end = time.time() + timeout
    while time.time() < end:
        try:
            found = probe()
        except Exception:  # objects come and go while windows open
            found = None
        if found:
            return found
        time.sleep(0.2)
    fail("timed out waiting for " + what)


HEARD = []


def hear(event):
    try:
        name = event.source.name
    except Exception:
        name = None
    HEARD.append((event.type, name, event.detail1))


def listen():
    pyatspi.Registry.registerEventListener(hear, "object:state-changed:checked",
                                           "object:text-changed", "focus:",
                                           "object:state-changed:focused")


def heard(kind, name, detail1=None, timeout=5.0):
    """Whether an event of `kind` from the object named `name` has arrived, waiting
    for the program's events while the main context has some."""
    end = time.time() + timeout
    context = GLib.MainContext.default()
    while True:
        while context.pending():
            context.iteration(False)
        if any(str(t).startswith(kind) and n == name and (detail1 is None or d == detail1)
               for t, n, d in HEARD):
            return True
        if time.time() >= end:
            return False
        time.sleep(0.1)


def fresh(acc):
    # Read past the client-side cache: every state and text read asks the program.
    try:
        acc.clearCache()
    except Exception:
        pass
    return acc


def role(acc):
    return fresh(acc).getRoleName()


def states(acc):
    return fresh(acc).getState()


def has(acc, state):
    return states(acc).contains(state)


def children(acc):
    return [acc.getChildAtIndex(i) for i in range(fresh(acc).childCount)]


def descendants(acc):
    out = []
    for child in children(acc):
        if child is None:
            continue
        out.append(child)
        out.extend(descendants(child))
    return out


def find(root, name, role_name=None):
    for acc in descendants(root):
        if acc.name == name and (role_name is None or role(acc) == role_name):
            return acc
    return None


def text_of(acc):
    try:
        text = acc.queryText()
    except NotImplementedError:
        return None
    return text.getText(0, -1)


def do_action(acc, wanted):
    action = acc.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    for i, name in enumerate(names):
        if name.lower() == wanted.lower():
            action.doAction(i)
            return
    fail("%s %r has no action %r (it has %r)" % (role(acc), acc.name, wanted, names))


def action_names(acc):
    try:
        action = acc.queryAction()
    except NotImplementedError:
        return []
    return [action.getName(i) for i in range(action.nActions)]


def the_app():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == "Setup":
            return app
    return None


def window(app, title):
    for acc in children(app):
        if acc is not None and acc.name == title:
            return acc
    return None


def showing_window(app, title):
    acc = window(app, title)
    return acc if acc is not None and has(acc, pyatspi.STATE_SHOWING) else None


def menu_entry(app, caption):
    main = window(app, "Setup")
    for acc in descendants(main):
        if role(acc) == "menu item" and acc.name.replace("&", "") == caption:
            return acc
    return None


def open_popup(app, title):
    entry = wait_for("the Settings entry " + title, lambda: menu_entry(app, title))
    do_action(entry, "Press" if "Press" in action_names(entry) else action_names(entry)[0])
    return wait_for("the popup " + title, lambda: showing_window(app, title))


def named_list(root, name):
    """The edit line of an editable list, which Qt names by what the list sets (the
    list itself is named by its text on Linux)."""
    for acc in descendants(root):
        if role(acc) == "combo box":
            for child in children(acc):
                if role(child) == "text" and child.name == name:
                    return child
    return None


def state_words(acc):
    words = []
    for state, word in ((pyatspi.STATE_CHECKED, "checked"), (pyatspi.STATE_PRESSED, "pressed"),
                        (pyatspi.STATE_FOCUSABLE, "focusable"), (pyatspi.STATE_FOCUSED, "focused"),
                        (pyatspi.STATE_EDITABLE, "editable"),
                        (pyatspi.STATE_READ_ONLY, "read-only")):
        if has(acc, state):
            words.append(word)
    return words


def tree(acc, depth=0):
    value = text_of(acc) if role(acc) not in ("dialog", "panel", "push button") else None
    line = "%s%s %r" % ("  " * depth, role(acc), acc.name)
    if acc.description:
        line += " description=%r" % acc.description
    if value:
        line += " text=%r" % value
    words = state_words(acc)
    if words:
        line += " [" + ", ".join(words) + "]"
    acts = action_names(acc)
    if acts:
        line += " actions=" + ",".join(acts)
    for relation in acc.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABEL_FOR:
            line += " label-for=%r" % relation.getTarget(0).name
    print(line)
    for child in children(acc):
        if child is not None:
            tree(child, depth + 1)


def ring_pinned(ring):
    return has(ring, pyatspi.STATE_PRESSED) and has(ring, pyatspi.STATE_CHECKED)


def main():
    app = wait_for("the program on the accessibility bus", the_app)
    main_window = wait_for("the main window", lambda: window(app, "Setup"))

    # The photograph and its rings.
    photo = wait_for("the photograph", lambda: find(main_window, "Photograph of the GRD-KTX card"))
    check(role(photo) == "image", "the photograph is an image")
    rings = [acc for acc in children(photo) if role(acc) == "push button"]
    check(sorted(r.name for r in rings)
          == ["Base Address", "IRQ Level", "IRQ Level", "Relay Enabling"],
          "the photograph holds four ring buttons named by their titles")
    for ring in rings:
        check(ring.description == "opens its settings window", "ring %r is described" % ring.name)
        check("Press" in action_names(ring), "ring %r can be pressed" % ring.name)
        check(not ring_pinned(ring), "ring %r starts neither pressed nor checked" % ring.name)
        check(has(ring, pyatspi.STATE_FOCUSABLE), "ring %r takes the keyboard focus" % ring.name)

    # The help and support windows are dialogs that carry their text.
    help_window = wait_for("the help window", lambda: showing_window(app, "Instructions for Settings utility"))
    check(role(help_window) == "dialog", "the help window is a dialog")
    check(help_window.description.startswith("Norvale GRD-KTX Series Settings Program"),
          "the help window's description is its text")
    do_action(wait_for("the Technical Support entry", lambda: menu_entry(app, "Technical Support")),
              "Press")
    tech = wait_for("the support window", lambda: showing_window(app, "Technical Support"))
    check(role(tech) == "dialog", "the support window is a dialog")
    check(tech.description.startswith("There are several ways to get technical support."),
          "the support window's description is its text")

    # Base Address.
    base = open_popup(app, "Base Address")
    check(role(base) == "dialog", "the Base Address popup is a dialog")
    check(base.description.startswith("Enter the base address(in hex, from 100 to 3F8)"),
          "the Base Address popup's description is its explanation")
    edit = find(base, "Base address (hex)")
    check(edit is not None and role(edit) == "text", "the edit box is named by what it sets")
    switch = find(base, "Address switch")
    check(switch is not None, "the address switch is named")
    check(text_of(switch) == "A3 ON, A4 ON, A5 ON, A6 ON, A7 ON, A8 ON, A9 OFF: address 200",
          "the switch reads as text: %r" % text_of(switch))
    levers = children(switch)
    check([l.name for l in levers] == ["A%d" % b for b in range(3, 10)],
          "the switch has one child per switch, A3 to A9")
    check(all(role(l) == "check box" for l in levers), "each switch is a check box")
    check([has(l, pyatspi.STATE_CHECKED) for l in levers] == [True] * 6 + [False],
          "A3 to A8 are checked (ON), A9 is not")
    # A9 toggled through AT-SPI, as a click on its lever: the address becomes 0.
    a9 = levers[6]
    check(action_names(a9) == ["Toggle"] and not has(a9, pyatspi.STATE_READ_ONLY),
          "A9 can be toggled and is not read-only")
    listen()
    del HEARD[:]
    do_action(a9, "Toggle")
    wait_for("A9 ON", lambda: has(a9, pyatspi.STATE_CHECKED), 5)
    check(text_of(switch) == "A3 ON, A4 ON, A5 ON, A6 ON, A7 ON, A8 ON, A9 ON: address 0",
          "the switch reads the new address: %r" % text_of(switch))
    check(text_of(edit) == "0", "the edit box shows the new address: %r" % text_of(edit))
    check(heard("object:state-changed:checked", "A9", 1), "a screen reader hears A9 turn ON")
    check(heard("object:text-changed", "Address switch"),
          "a screen reader hears the switch's text change")
    # The keyboard focus on the switch: the marked switch, A3 at the top, is the
    # focused child.
    do_action(switch, "SetFocus")
    check(heard("object:state-changed:focused", "A3", 1), "a screen reader hears A3 take the focus")
    check(has(levers[0], pyatspi.STATE_FOCUSED) and not has(levers[6], pyatspi.STATE_FOCUSED),
          "A3 reads as focused, A9 does not")
    base_ring = [r for r in rings if r.name == "Base Address"][0]
    check(wait_for("the Base ring pinned", lambda: ring_pinned(base_ring), 5),
          "the Base ring is pressed and checked while its popup is pinned")

    # IRQ Level.
    irq = open_popup(app, "IRQ Level")
    check(role(irq) == "dialog", "the IRQ Level popup is a dialog")
    check(irq.description.startswith("Set these jumpers to specify what IRQ"),
          "the IRQ Level popup's description is its explanation")
    check(named_list(irq, "Interrupt level") is not None, "the list is named Interrupt level")
    numbers = ["2", "3", "4", "5", "6", "7", "10", "11", "12", "14", "15"]
    jumpers = {}
    for n in numbers:
        jumpers[n] = wait_for("IRQ %s jumper" % n, lambda n=n: find(irq, "IRQ %s jumper" % n), 5)
        check(role(jumpers[n]) == "check box" and not has(jumpers[n], pyatspi.STATE_CHECKED),
              "IRQ %s jumper is an open check box" % n)
        label = find(irq, n, "label")
        targets = [r.getTarget(0) for r in label.getRelationSet()
                   if r.getRelationType() == pyatspi.RELATION_LABEL_FOR]
        check([t.name for t in targets] == ["IRQ %s jumper" % n], "label %s is linked to its jumper" % n)
    do_action(jumpers["5"], "Toggle")
    wait_for("IRQ 5 closed", lambda: has(jumpers["5"], pyatspi.STATE_CHECKED), 5)
    check(True, "Toggle closes IRQ 5 jumper")
    do_action(jumpers["12"], "Toggle")
    wait_for("IRQ 12 closed", lambda: has(jumpers["12"], pyatspi.STATE_CHECKED), 5)
    check(not has(jumpers["5"], pyatspi.STATE_CHECKED), "Toggle on IRQ 12 closes it and opens IRQ 5")
    combo_text = text_of(named_list(irq, "Interrupt level"))
    check(combo_text == "IRQ12", "the list follows the jumper: %r" % combo_text)
    print("--- accessible tree of the IRQ Level popup ---")
    tree(irq)
    print("---")

    # Relay Enabling.
    relay = open_popup(app, "Relay Enabling")
    check(role(relay) == "dialog", "the Relay Enabling popup is a dialog")
    check(named_list(relay, "Relay mode") is not None, "the list is named Relay mode")
    jp3 = find(relay, "JP3", "push button")
    check(jp3 is not None, "JP3 is a button named JP3")
    check(text_of(jp3) == "cap on left and middle pins", "JP3 reads %r" % text_of(jp3))
    do_action(jp3, "Press")
    wait_for("JP3 stepped", lambda: text_of(jp3) == "cap on middle and right pins", 5)
    check(True, "Press steps JP3 to the middle and right pins")
    jp3_label = find(relay, "JP3", "label")
    check([r.getTarget(0).name for r in jp3_label.getRelationSet()
           if r.getRelationType() == pyatspi.RELATION_LABEL_FOR] == ["JP3"],
          "the JP3 label is linked to the jumper")

    # A ring pressed through AT-SPI: Done first closes the Base Address popup.
    done = find(base, "Done", "push button")
    do_action(done, "Press")
    wait_for("the Base popup closed", lambda: not has(base, pyatspi.STATE_SHOWING), 5)
    wait_for("the Base ring released", lambda: not ring_pinned(base_ring), 5)
    check(True, "Done closes the popup and the ring is neither pressed nor checked")
    do_action(base_ring, "Press")
    wait_for("the Base popup again", lambda: showing_window(app, "Base Address"), 5)
    wait_for("the Base ring pinned again", lambda: ring_pinned(base_ring), 5)
    check(True, "Press on the ring opens and pins its popup again")
    return 0


if __name__ == "__main__":
    sys.exit(main())
