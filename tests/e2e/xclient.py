# SPDX-License-Identifier: MIT
"""A few Xlib calls through ctypes, for what no command-line tool does.

xdotool's windowclose destroys a window, which no window manager does. A
window manager asks a window to close with a WM_DELETE_WINDOW client
message, and a window it does not manage (override-redirect) can only be
asked the same way; `send_delete_window` sends that message. `MapWatcher`
notes the moment a window is mapped, for start-up measurements accurate to
a millisecond. Standard library only.
"""

import ctypes
import ctypes.util
import os
import select
import struct
import time

_lib_name = ctypes.util.find_library("X11") or "libX11.so.6"
_x11 = ctypes.CDLL(_lib_name)

Window = ctypes.c_ulong
Atom = ctypes.c_ulong

_CLIENT_MESSAGE = 33
_CREATE_NOTIFY = 16
_MAP_NOTIFY = 19
_STRUCTURE_NOTIFY_MASK = 1 << 17
_SUBSTRUCTURE_NOTIFY_MASK = 1 << 19
_SUBSTRUCTURE_REDIRECT_MASK = 1 << 20
_IS_VIEWABLE = 2
_ANY_PROPERTY_TYPE = 0


class _ClientMessageData(ctypes.Union):
    _fields_ = [("b", ctypes.c_char * 20), ("s", ctypes.c_short * 10), ("l", ctypes.c_long * 5)]


class _XClientMessageEvent(ctypes.Structure):
    _fields_ = [
        ("type", ctypes.c_int),
        ("serial", ctypes.c_ulong),
        ("send_event", ctypes.c_int),
        ("display", ctypes.c_void_p),
        ("window", Window),
        ("message_type", Atom),
        ("format", ctypes.c_int),
        ("data", _ClientMessageData),
    ]


class _XAnyEvent(ctypes.Structure):
    _fields_ = [
        ("type", ctypes.c_int),
        ("serial", ctypes.c_ulong),
        ("send_event", ctypes.c_int),
        ("display", ctypes.c_void_p),
        ("event", Window),
        ("window", Window),
    ]


class _XEvent(ctypes.Union):
    _fields_ = [
        ("type", ctypes.c_int),
        ("any", _XAnyEvent),
        ("client", _XClientMessageEvent),
        ("pad", ctypes.c_long * 24),
    ]


class _XImageHead(ctypes.Structure):
    """The leading fields of an XImage."""
    _fields_ = [
        ("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
        ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
        ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int),
        ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
    ]


class _XWindowAttributes(ctypes.Structure):
    _fields_ = [
        ("x", ctypes.c_int), ("y", ctypes.c_int),
        ("width", ctypes.c_int), ("height", ctypes.c_int),
        ("border_width", ctypes.c_int), ("depth", ctypes.c_int),
        ("visual", ctypes.c_void_p), ("root", Window),
        ("class_", ctypes.c_int), ("bit_gravity", ctypes.c_int),
        ("win_gravity", ctypes.c_int), ("backing_store", ctypes.c_int),
        ("backing_planes", ctypes.c_ulong), ("backing_pixel", ctypes.c_ulong),
        ("save_under", ctypes.c_int), ("colormap", ctypes.c_ulong),
        ("map_installed", ctypes.c_int), ("map_state", ctypes.c_int),
        ("all_event_masks", ctypes.c_long), ("your_event_mask", ctypes.c_long),
        ("do_not_propagate_mask", ctypes.c_long), ("override_redirect", ctypes.c_int),
        ("screen", ctypes.c_void_p),
    ]


_x11.XOpenDisplay.restype = ctypes.c_void_p
_x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
_x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
_x11.XInternAtom.restype = Atom
_x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
_x11.XDefaultRootWindow.restype = Window
_x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
_x11.XSendEvent.argtypes = [ctypes.c_void_p, Window, ctypes.c_int, ctypes.c_long,
                            ctypes.POINTER(_XEvent)]
_x11.XFlush.argtypes = [ctypes.c_void_p]
_x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
_x11.XGrabServer.argtypes = [ctypes.c_void_p]
_x11.XUngrabServer.argtypes = [ctypes.c_void_p]
_x11.XSelectInput.argtypes = [ctypes.c_void_p, Window, ctypes.c_long]
_x11.XPending.argtypes = [ctypes.c_void_p]
_x11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(_XEvent)]
_x11.XConnectionNumber.argtypes = [ctypes.c_void_p]
_x11.XGetWindowAttributes.argtypes = [ctypes.c_void_p, Window,
                                      ctypes.POINTER(_XWindowAttributes)]
_x11.XGetWindowProperty.argtypes = [
    ctypes.c_void_p, Window, Atom, ctypes.c_long, ctypes.c_long, ctypes.c_int, Atom,
    ctypes.POINTER(Atom), ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_ulong),
    ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_void_p)]
_x11.XFree.argtypes = [ctypes.c_void_p]
_x11.XGetImage.restype = ctypes.c_void_p
_x11.XGetImage.argtypes = [ctypes.c_void_p, Window, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                           ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
_x11.XCreateSimpleWindow.restype = Window
_x11.XCreateSimpleWindow.argtypes = [ctypes.c_void_p, Window, ctypes.c_int, ctypes.c_int,
                                     ctypes.c_uint, ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong,
                                     ctypes.c_ulong]
_x11.XSetSelectionOwner.argtypes = [ctypes.c_void_p, Atom, Window, ctypes.c_ulong]
_x11.XChangeProperty.argtypes = [ctypes.c_void_p, Window, Atom, Atom, ctypes.c_int,
                                 ctypes.c_int, ctypes.c_char_p, ctypes.c_int]
_ALL_PLANES = 0xFFFFFFFF
_Z_PIXMAP = 2

# A window that vanishes while it is looked at makes Xlib call its error
# handler, whose default ends the process; ours ignores the error.
_ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
_ignore_errors = _ERROR_HANDLER(lambda display, error: 0)
_x11.XSetErrorHandler.argtypes = [_ERROR_HANDLER]
_x11.XSetErrorHandler(_ignore_errors)


_xtst_lib = None


def _xtst():
    global _xtst_lib
    if _xtst_lib is None:
        _xtst_lib = ctypes.CDLL(ctypes.util.find_library("Xtst") or "libXtst.so.6")
        _xtst_lib.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int,
                                                   ctypes.c_int, ctypes.c_ulong]
        _xtst_lib.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                                   ctypes.c_ulong]
    return _xtst_lib


class _XRRMonitorInfo(ctypes.Structure):
    _fields_ = [("name", Atom), ("primary", ctypes.c_int), ("automatic", ctypes.c_int),
                ("noutput", ctypes.c_int), ("x", ctypes.c_int), ("y", ctypes.c_int),
                ("width", ctypes.c_int), ("height", ctypes.c_int), ("mwidth", ctypes.c_int),
                ("mheight", ctypes.c_int), ("outputs", ctypes.POINTER(ctypes.c_ulong))]


class _XRRModeInfo(ctypes.Structure):
    _fields_ = [("id", ctypes.c_ulong), ("width", ctypes.c_uint), ("height", ctypes.c_uint),
                ("dotClock", ctypes.c_ulong), ("hSyncStart", ctypes.c_uint),
                ("hSyncEnd", ctypes.c_uint), ("hTotal", ctypes.c_uint), ("hSkew", ctypes.c_uint),
                ("vSyncStart", ctypes.c_uint), ("vSyncEnd", ctypes.c_uint),
                ("vTotal", ctypes.c_uint), ("name", ctypes.c_char_p),
                ("nameLength", ctypes.c_uint), ("modeFlags", ctypes.c_ulong)]


class _XRRScreenResources(ctypes.Structure):
    _fields_ = [("timestamp", ctypes.c_ulong), ("configTimestamp", ctypes.c_ulong),
                ("ncrtc", ctypes.c_int), ("crtcs", ctypes.c_void_p), ("noutput", ctypes.c_int),
                ("outputs", ctypes.POINTER(ctypes.c_ulong)), ("nmode", ctypes.c_int),
                ("modes", ctypes.POINTER(_XRRModeInfo))]


_xrandr_lib = None


def _xrandr():
    global _xrandr_lib
    if _xrandr_lib is None:
        lib = ctypes.CDLL(ctypes.util.find_library("Xrandr") or "libXrandr.so.2")
        lib.XRRAllocateMonitor.restype = ctypes.POINTER(_XRRMonitorInfo)
        lib.XRRAllocateMonitor.argtypes = [ctypes.c_void_p, ctypes.c_int]
        lib.XRRSetMonitor.argtypes = [ctypes.c_void_p, Window, ctypes.POINTER(_XRRMonitorInfo)]
        lib.XRRGetScreenResources.restype = ctypes.POINTER(_XRRScreenResources)
        lib.XRRGetScreenResources.argtypes = [ctypes.c_void_p, Window]
        lib.XRRGetMonitors.restype = ctypes.POINTER(_XRRMonitorInfo)
        lib.XRRGetMonitors.argtypes = [ctypes.c_void_p, Window, ctypes.c_int,
                                       ctypes.POINTER(ctypes.c_int)]
        lib.XRRFreeMonitors.argtypes = [ctypes.POINTER(_XRRMonitorInfo)]
        lib.XRRDeleteMonitor.argtypes = [ctypes.c_void_p, Window, Atom]
        lib.XRRCreateMode.restype = ctypes.c_ulong
        lib.XRRCreateMode.argtypes = [ctypes.c_void_p, Window, ctypes.POINTER(_XRRModeInfo)]
        lib.XRRAddOutputMode.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong]
        lib.XRRSetCrtcConfig.argtypes = [ctypes.c_void_p, ctypes.POINTER(_XRRScreenResources),
                                         ctypes.c_ulong, ctypes.c_ulong, ctypes.c_int,
                                         ctypes.c_int, ctypes.c_ulong, ctypes.c_ushort,
                                         ctypes.POINTER(ctypes.c_ulong), ctypes.c_int]
        lib.XRRSetScreenSize.argtypes = [ctypes.c_void_p, Window, ctypes.c_int, ctypes.c_int,
                                         ctypes.c_int, ctypes.c_int]
        lib.XRRFreeScreenResources.argtypes = [ctypes.POINTER(_XRRScreenResources)]
        _xrandr_lib = lib
    return _xrandr_lib


class Connection:
    """One connection to an X display."""

    def __init__(self, display):
        self._display = _x11.XOpenDisplay(display.encode())
        if not self._display:
            raise RuntimeError(f"cannot open display {display}")
        self.root = _x11.XDefaultRootWindow(self._display)

    def close(self):
        if self._display:
            _x11.XCloseDisplay(self._display)
            self._display = None

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def atom(self, name):
        return _x11.XInternAtom(self._display, name.encode(), 0)

    def _client_message(self, window, message_type, values):
        event = _XEvent()
        event.client.type = _CLIENT_MESSAGE
        event.client.window = window
        event.client.message_type = message_type
        event.client.format = 32
        for i, value in enumerate(values):
            event.client.data.l[i] = value
        return event

    def send_delete_window(self, window):
        """WM_DELETE_WINDOW, as a window manager sends it on a close."""
        event = self._client_message(window, self.atom("WM_PROTOCOLS"),
                                     [self.atom("WM_DELETE_WINDOW"), 0])
        _x11.XSendEvent(self._display, window, 0, 0, ctypes.byref(event))
        _x11.XSync(self._display, 0)

    def request_close(self, window):
        """_NET_CLOSE_WINDOW: asks the window manager to close a window it manages."""
        event = self._client_message(window, self.atom("_NET_CLOSE_WINDOW"), [0, 2])
        _x11.XSendEvent(self._display, self.root, 0,
                        _SUBSTRUCTURE_NOTIFY_MASK | _SUBSTRUCTURE_REDIRECT_MASK,
                        ctypes.byref(event))
        _x11.XSync(self._display, 0)

    def set_full_screen(self, window, on):
        """_NET_WM_STATE add or remove _NET_WM_STATE_FULLSCREEN, as a
        program asks it of the window manager (F11)."""
        event = self._client_message(window, self.atom("_NET_WM_STATE"),
                                     [1 if on else 0, self.atom("_NET_WM_STATE_FULLSCREEN"), 0, 1])
        _x11.XSendEvent(self._display, self.root, 0,
                        _SUBSTRUCTURE_NOTIFY_MASK | _SUBSTRUCTURE_REDIRECT_MASK,
                        ctypes.byref(event))
        _x11.XSync(self._display, 0)

    def property_bytes(self, window, name):
        """The raw value of a window property, or None."""
        actual_type = Atom()
        actual_format = ctypes.c_int()
        count = ctypes.c_ulong()
        after = ctypes.c_ulong()
        data = ctypes.c_void_p()
        status = _x11.XGetWindowProperty(
            self._display, window, self.atom(name), 0, 1 << 16, 0, _ANY_PROPERTY_TYPE,
            ctypes.byref(actual_type), ctypes.byref(actual_format), ctypes.byref(count),
            ctypes.byref(after), ctypes.byref(data))
        if status != 0 or not data.value:
            return None
        try:
            if actual_format.value == 32:
                # Xlib hands 32-bit items as longs.
                longs = ctypes.cast(data, ctypes.POINTER(ctypes.c_ulong))
                return [longs[i] for i in range(count.value)]
            return ctypes.string_at(data, count.value * actual_format.value // 8)
        finally:
            _x11.XFree(data)

    def screen_bytes(self, x, y, width, height):
        """The pixels of an area of the screen as the server holds them, or None."""
        image = _x11.XGetImage(self._display, self.root, x, y, width, height, _ALL_PLANES,
                               _Z_PIXMAP)
        if not image:
            return None
        head = ctypes.cast(image, ctypes.POINTER(_XImageHead)).contents
        try:
            return ctypes.string_at(head.data, head.bytes_per_line * head.height)
        finally:
            # What XDestroyImage does for an image Xlib allocated.
            _x11.XFree(head.data)
            _x11.XFree(image)

    def set_monitors(self, monitors):
        """Splits the screen into RandR monitors (heads), as a desktop of
        several heads has them: (name, x, y, width, height, primary) each.
        The first takes the screen's output, so that the output's own
        monitor over the whole screen goes. The server must not reset when
        its last client leaves (-noreset), or they go with it."""
        xrandr = _xrandr()
        resources = xrandr.XRRGetScreenResources(self._display, self.root)
        output = resources.contents.outputs[0] if resources.contents.noutput > 0 else 0
        for number, (name, x, y, width, height, primary) in enumerate(monitors):
            outputs = 1 if number == 0 and output else 0
            monitor = xrandr.XRRAllocateMonitor(self._display, outputs)
            info = monitor.contents
            info.name = self.atom(name)
            info.primary, info.automatic, info.noutput = int(primary), 0, outputs
            info.x, info.y, info.width, info.height = x, y, width, height
            info.mwidth, info.mheight = width * 254 // 960, height * 254 // 960
            if outputs:
                info.outputs[0] = output
            xrandr.XRRSetMonitor(self._display, self.root, monitor)
        _x11.XSync(self._display, 0)

    def own_xsettings(self, strings):
        """Acts as the XSETTINGS manager of screen 0, as a desktop's settings
        daemon does, publishing these string settings ({name: value}) for
        as long as this connection stays open."""
        def padded(data):
            return data + b"\0" * (-len(data) % 4)
        body = b""
        for name, value in strings.items():
            name, value = name.encode(), value.encode()
            body += struct.pack("<BxH", 1, len(name)) + padded(name) + struct.pack("<I", 1)
            body += struct.pack("<I", len(value)) + padded(value)
        data = struct.pack("<Bxxx II", 0, 1, len(strings)) + body
        window = _x11.XCreateSimpleWindow(self._display, self.root, -10, -10, 1, 1, 0, 0, 0)
        settings = self.atom("_XSETTINGS_SETTINGS")
        _x11.XChangeProperty(self._display, window, settings, settings, 8, 0, data, len(data))
        _x11.XSetSelectionOwner(self._display, self.atom("_XSETTINGS_S0"), window, 0)
        _x11.XSync(self._display, 0)
        return window

    def replace_monitors(self, monitors):
        """The heads change under running programs: every monitor goes and
        these come instead, as set_monitors makes them. The server tells
        clients of monitors added and deleted (a change of an existing
        one's primary flag it keeps to itself). The server is held the
        while, as a real change of outputs is one step: a client that
        reads the monitors at the first notice must not find them half
        replaced, and take that for the new layout."""
        xrandr = _xrandr()
        _x11.XGrabServer(self._display)
        try:
            self._replace_monitors(xrandr, monitors)
        finally:
            _x11.XUngrabServer(self._display)
            _x11.XSync(self._display, 0)

    def _replace_monitors(self, xrandr, monitors):
        count = ctypes.c_int(0)
        current = xrandr.XRRGetMonitors(self._display, self.root, 0, ctypes.byref(count))
        names = [current[i].name for i in range(count.value)] if current else []
        if current:
            xrandr.XRRFreeMonitors(current)
        for name in names:
            xrandr.XRRDeleteMonitor(self._display, self.root, name)
        self.set_monitors(monitors)

    def add_mode(self, width, height):
        """A mode of this size for the screen's one output, as a monitor
        that offers it; its id."""
        xrandr = _xrandr()
        resources = xrandr.XRRGetScreenResources(self._display, self.root)
        try:
            output = resources.contents.outputs[0]
            name = f"{width}x{height}-mendle".encode()
            for i in range(resources.contents.nmode):
                if resources.contents.modes[i].name == name:
                    return resources.contents.modes[i].id
            info = _XRRModeInfo(width=width, height=height, dotClock=width * height * 60,
                                hSyncStart=width, hSyncEnd=width, hTotal=width,
                                vSyncStart=height, vSyncEnd=height, vTotal=height,
                                name=name, nameLength=len(name))
            mode = xrandr.XRRCreateMode(self._display, self.root, ctypes.byref(info))
            xrandr.XRRAddOutputMode(self._display, output, mode)
        finally:
            xrandr.XRRFreeScreenResources(resources)
        _x11.XSync(self._display, 0)
        return mode

    def resize_screen(self, width, height):
        """A resolution change: the screen's one output takes a mode of this
        size and the screen that size, as a display settings dialog does.
        Xvfb lets the screen shrink below the size it started with and grow
        back to it."""
        mode = self.add_mode(width, height)
        xrandr = _xrandr()
        resources = xrandr.XRRGetScreenResources(self._display, self.root)
        try:
            crtc = ctypes.cast(resources.contents.crtcs, ctypes.POINTER(ctypes.c_ulong))[0]
            outputs = (ctypes.c_ulong * 1)(resources.contents.outputs[0])
            # The output leaves the screen's old edge before the screen shrinks.
            xrandr.XRRSetCrtcConfig(self._display, resources, crtc, 0, 0, 0, 0, 1, None, 0)
            xrandr.XRRSetScreenSize(self._display, self.root, width, height,
                                    width * 254 // 960, height * 254 // 960)
            xrandr.XRRSetCrtcConfig(self._display, resources, crtc, 0, 0, 0, mode, 1, outputs, 1)
        finally:
            xrandr.XRRFreeScreenResources(resources)
        _x11.XSync(self._display, 0)

    def xtest_move(self, x, y):
        """Moves the pointer through XTest, as a real mouse does (no warp)."""
        _xtst().XTestFakeMotionEvent(self._display, -1, x, y, 0)
        _x11.XFlush(self._display)

    def xtest_click(self, button=1):
        """Presses and releases a pointer button through XTest."""
        for pressed in (1, 0):
            _xtst().XTestFakeButtonEvent(self._display, button, pressed, 0)
            _x11.XFlush(self._display)

    def viewable(self, window):
        attributes = _XWindowAttributes()
        if not _x11.XGetWindowAttributes(self._display, window, ctypes.byref(attributes)):
            return False
        return attributes.map_state == _IS_VIEWABLE


class MapWatcher:
    """Watches for the first window of a process with a given name to be mapped.

    Start it before the program, so no map can slip by; `wait` gives the
    time.monotonic() at which the window was mapped.
    """

    def __init__(self, display, name):
        self._connection = Connection(display)
        self._name = name.encode()
        self._display = self._connection._display
        _x11.XSelectInput(self._display, self._connection.root, _SUBSTRUCTURE_NOTIFY_MASK)
        _x11.XSync(self._display, 0)
        self._fd = _x11.XConnectionNumber(self._display)

    def close(self):
        self._connection.close()

    def _matches(self, window, pid):
        name = self._connection.property_bytes(window, "WM_NAME")
        if name != self._name:
            return False
        if pid is None:
            return True
        pids = self._connection.property_bytes(window, "_NET_WM_PID")
        return bool(pids) and pids[0] == pid

    def wait(self, pid, timeout):
        deadline = time.monotonic() + timeout
        candidates = set()
        event = _XEvent()
        while True:
            while _x11.XPending(self._display):
                _x11.XNextEvent(self._display, ctypes.byref(event))
                now = time.monotonic()
                if event.type == _CREATE_NOTIFY:
                    window = event.any.window
                    candidates.add(window)
                    # Its own map shows even inside a window manager's frame.
                    _x11.XSelectInput(self._display, window, _STRUCTURE_NOTIFY_MASK)
                    _x11.XSync(self._display, 0)
                    if self._connection.viewable(window) and self._matches(window, pid):
                        return time.monotonic()
                elif event.type == _MAP_NOTIFY:
                    window = event.any.window
                    if window in candidates and self._matches(window, pid):
                        return now
            remaining = deadline - time.monotonic()
            if remaining <= 0:
                raise TimeoutError("no window mapped in time")
            select.select([self._fd], [], [], min(remaining, 0.05))
