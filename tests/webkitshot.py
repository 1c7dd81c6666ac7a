#!/usr/bin/python3
"""WebKitGTK's drawing of a page, as a PNG of the given size.

Usage: webkitshot.py PAGE OUT.png WIDTH HEIGHT

Loads the file in a web view of WIDTH x HEIGHT CSS pixels in an offscreen window (it needs an X
display: run it under xvfb-run) and writes the view's snapshot. The view draws without the GPU
(hardware acceleration never), at a device scale of 1, and the snapshot is taken once the page
has loaded and been painted. Exits 1 with the reason on standard error when anything fails.
"""
import sys


def fail(reason):
    sys.stderr.write("webkitshot: %s\n" % reason)
    sys.exit(1)


try:
    import gi

    gi.require_version("Gtk", "3.0")
    gi.require_version("WebKit2", "4.1")
    from gi.repository import GLib, Gtk, WebKit2
except (ImportError, ValueError) as missing:
    fail("%s: the WebKit tests need Debian's packages python3-gi, python3-gi-cairo and "
         "gir1.2-webkit2-4.1 (listed in packages.txt; make test installs them)" % missing)


def main():
    if len(sys.argv) != 5:
        fail("usage: webkitshot.py PAGE OUT.png WIDTH HEIGHT")
    page, out, width, height = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
    result = {"error": "the page did not load within a minute"}

    settings = WebKit2.Settings()
    # The GPU's compositing path draws gradients through GL, which Xvfb only emulates; the
    # software path is the one that every machine has the same.
    settings.set_hardware_acceleration_policy(WebKit2.HardwareAccelerationPolicy.NEVER)
    view = WebKit2.WebView.new_with_settings(settings)
    view.set_size_request(width, height)
    window = Gtk.OffscreenWindow()
    window.set_default_size(width, height)
    window.add(view)
    window.show_all()

    def saved(source, task):
        try:
            surface = view.get_snapshot_finish(task)
            surface.write_to_png(out)
            result["error"] = None
        except GLib.Error as error:
            result["error"] = "no snapshot: " + error.message
        Gtk.main_quit()

    def snapshot():
        view.get_snapshot(WebKit2.SnapshotRegion.VISIBLE, WebKit2.SnapshotOptions.NONE, None,
                          saved)
        return False

    def changed(view, event):
        if event == WebKit2.LoadEvent.FINISHED:
            # Let the page paint before it is read back.
            GLib.timeout_add(300, snapshot)

    def failed(view, event, uri, error):
        result["error"] = "the page did not load: " + error.message
        Gtk.main_quit()
        return True

    def timeout():
        Gtk.main_quit()
        return False

    view.connect("load-changed", changed)
    view.connect("load-failed", failed)
    GLib.timeout_add_seconds(60, timeout)
    view.load_uri(GLib.filename_to_uri(page, None))
    Gtk.main()
    if result["error"]:
        fail(result["error"])


if __name__ == "__main__":
    main()
