#!/usr/bin/env python3
"""Moves a pointer onto a point of an X window by the events the X server would send.

Usage: xpointer.py WINDOW X Y

A compositor without input devices (weston's headless backend) gives XWayland no
pointer, and XTest motion cannot move one that does not exist. The program sees
the pointer through the events the X server delivers: an enter notification and a
motion notification at (X, Y) of WINDOW, which this sends with XSendEvent.
"""
import ctypes
import ctypes.util
import sys

ENTER_NOTIFY, MOTION_NOTIFY = 7, 6
ENTER_WINDOW_MASK, POINTER_MOTION_MASK = 1 << 4, 1 << 6


class Crossing(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                ("window", ctypes.c_ulong), ("root", ctypes.c_ulong),
                ("subwindow", ctypes.c_ulong), ("time", ctypes.c_ulong),
                ("x", ctypes.c_int), ("y", ctypes.c_int),
                ("x_root", ctypes.c_int), ("y_root", ctypes.c_int),
                ("mode", ctypes.c_int), ("detail", ctypes.c_int),
                ("same_screen", ctypes.c_int), ("focus", ctypes.c_int),
                ("state", ctypes.c_uint)]


class Motion(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                ("window", ctypes.c_ulong), ("root", ctypes.c_ulong),
                ("subwindow", ctypes.c_ulong), ("time", ctypes.c_ulong),
                ("x", ctypes.c_int), ("y", ctypes.c_int),
                ("x_root", ctypes.c_int), ("y_root", ctypes.c_int),
                ("state", ctypes.c_uint), ("is_hint", ctypes.c_char),
                ("same_screen", ctypes.c_int)]


class Event(ctypes.Union):
    _fields_ = [("crossing", Crossing), ("motion", Motion), ("pad", ctypes.c_long * 24)]


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    window, x, y = int(sys.argv[1], 0), int(sys.argv[2]), int(sys.argv[3])
    xlib = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11") or "libX11.so.6")
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XDefaultRootWindow.restype = ctypes.c_ulong
    xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    xlib.XTranslateCoordinates.argtypes = [
        ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
        ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_ulong)]
    xlib.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                                ctypes.POINTER(Event)]
    xlib.XFlush.argtypes = [ctypes.c_void_p]
    xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
    display = xlib.XOpenDisplay(None)
    if not display:
        sys.exit("cannot open the X display")
    root = xlib.XDefaultRootWindow(display)
    rx, ry, child = ctypes.c_int(), ctypes.c_int(), ctypes.c_ulong()
    xlib.XTranslateCoordinates(display, window, root, x, y, ctypes.byref(rx), ctypes.byref(ry),
                               ctypes.byref(child))

    enter = Event()
    enter.crossing = Crossing(type=ENTER_NOTIFY, send_event=1, display=display, window=window,
                              root=root, x=x, y=y, x_root=rx.value, y_root=ry.value,
                              same_screen=1, focus=1)
    xlib.XSendEvent(display, window, 1, ENTER_WINDOW_MASK, ctypes.byref(enter))
    move = Event()
    move.motion = Motion(type=MOTION_NOTIFY, send_event=1, display=display, window=window,
                         root=root, x=x, y=y, x_root=rx.value, y_root=ry.value, same_screen=1)
    xlib.XSendEvent(display, window, 1, POINTER_MOTION_MASK, ctypes.byref(move))
    xlib.XFlush(display)
    xlib.XCloseDisplay(display)


if __name__ == "__main__":
    main()
