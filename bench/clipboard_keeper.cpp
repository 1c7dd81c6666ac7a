// A clipboard manager for the quit benchmark, as desktops run one: it owns the CLIPBOARD_MANAGER
// selection and, when a program that owns the clipboard asks it to keep the contents
// (SAVE_TARGETS, as Qt does at exit), fetches every target the clipboard offers before it
// answers, as gnome-settings-daemon's and xfsettingsd's do. Large targets come in INCR chunks.
// Usage: clipboard_keeper (runs until killed; prints "ready" once it owns the selection)
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

Display* display;
Window window;

Atom Intern(const char* name) { return XInternAtom(display, name, False); }

XEvent NextEvent(int type) {
  XEvent event;
  do XNextEvent(display, &event);
  while (event.type != type);
  return event;
}

// Reads the property's bytes, deleting it, which asks an INCR sender for its next chunk.
std::vector<unsigned char> TakeProperty(Atom property, Atom* type) {
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  XGetWindowProperty(display, window, property, 0, 0x7fffffff, True, AnyPropertyType, type, &format,
                     &items, &after, &data);
  std::vector<unsigned char> bytes(data, data + items * (format / 8));
  if (data) XFree(data);
  return bytes;
}

// The clipboard's contents in `target`; empty when the owner refused it.
std::vector<unsigned char> Fetch(Atom target) {
  const Atom property = Intern("KEEPER_DATA");
  XConvertSelection(display, Intern("CLIPBOARD"), target, property, window, CurrentTime);
  if (NextEvent(SelectionNotify).xselection.property == None) return {};
  Atom type = None;
  std::vector<unsigned char> bytes = TakeProperty(property, &type);
  if (type != Intern("INCR")) return bytes;
  bytes.clear();
  for (;;) {
    XEvent event = NextEvent(PropertyNotify);
    if (event.xproperty.atom != property || event.xproperty.state != PropertyNewValue) continue;
    const std::vector<unsigned char> chunk = TakeProperty(property, &type);
    if (chunk.empty()) return bytes;
    bytes.insert(bytes.end(), chunk.begin(), chunk.end());
  }
}

void KeepEveryTarget() {
  const std::vector<unsigned char> list = Fetch(Intern("TARGETS"));
  std::vector<Atom> targets(list.size() / sizeof(Atom));
  std::memcpy(targets.data(), list.data(), targets.size() * sizeof(Atom));
  for (Atom target : targets) {
    char* name = XGetAtomName(display, target);
    const bool content = std::strcmp(name, "TARGETS") && std::strcmp(name, "MULTIPLE") &&
                         std::strcmp(name, "TIMESTAMP") && std::strcmp(name, "SAVE_TARGETS");
    XFree(name);
    if (content) Fetch(target);
  }
}

void Answer(const XSelectionRequestEvent& request) {
  XEvent reply{};
  reply.xselection.type = SelectionNotify;
  reply.xselection.requestor = request.requestor;
  reply.xselection.selection = request.selection;
  reply.xselection.target = request.target;
  reply.xselection.property = request.property;
  reply.xselection.time = request.time;
  XSendEvent(display, request.requestor, False, NoEventMask, &reply);
  XFlush(display);
}

}  // namespace

int main() {
  display = XOpenDisplay(nullptr);
  if (!display) {
    std::fputs("clipboard_keeper: cannot open the display\n", stderr);
    return 1;
  }
  window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
  XSelectInput(display, window, PropertyChangeMask);
  XSetSelectionOwner(display, Intern("CLIPBOARD_MANAGER"), window, CurrentTime);
  std::puts("ready");
  std::fflush(stdout);
  for (;;) {
    const XSelectionRequestEvent request = NextEvent(SelectionRequest).xselectionrequest;
    if (request.target == Intern("SAVE_TARGETS")) KeepEveryTarget();
    Answer(request);
  }
}
