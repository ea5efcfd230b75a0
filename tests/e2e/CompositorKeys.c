/* Presses a key combination on GNOME's compositor, mutter, as the user's keyboard would, for end-to-end
 * runs under mutter in its Wayland mode, where no X tool reaches a native window: its own shortcuts
 * (Super+Down unmaximises, Alt+F4 closes) then act on the window that has the focus.
 *
 * usage: compositor_keys <key>[+<key>...]    e.g. compositor_keys Super_L+Down
 *        (X key names; every key is pressed in order, then all are released in reverse order)
 *
 * The keys go through mutter's remote-desktop interface on the session bus (DBUS_SESSION_BUS_ADDRESS),
 * in a session of their own, which ends when this program does. */
#include <gio/gio.h>
#include <stdio.h>
#include <string.h>
#include <X11/Xlib.h>

#define MUTTER_REMOTE_DESKTOP "org.gnome.Mutter.RemoteDesktop"

static GVariant* Call(GDBusConnection* bus, const char* path, const char* interface, const char* method,
                      GVariant* arguments, const GVariantType* reply)
{
    GError* error = NULL;
    GVariant* result = g_dbus_connection_call_sync(bus, MUTTER_REMOTE_DESKTOP, path, interface, method, arguments,
                                                   reply, G_DBUS_CALL_FLAGS_NONE, -1, NULL, &error);
    if (!result) {
        fprintf(stderr, "compositor_keys: %s: %s\n", method, error->message);
        g_error_free(error);
    }
    return result;
}

static int Press(GDBusConnection* bus, const char* session, KeySym key, gboolean down)
{
    GVariant* done = Call(bus, session, MUTTER_REMOTE_DESKTOP ".Session", "NotifyKeyboardKeysym",
                          g_variant_new("(ub)", (guint32)key, down), NULL);
    if (!done) return 0;
    g_variant_unref(done);
    return 1;
}

int main(int argc, char** argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: %s <key>[+<key>...]\n", argv[0]);
        return 2;
    }
    KeySym keys[8];
    int count = 0;
    char* names = g_strdup(argv[1]);
    for (char* name = strtok(names, "+"); name; name = strtok(NULL, "+")) {
        if (count == 8 || (keys[count] = XStringToKeysym(name)) == NoSymbol) {
            fprintf(stderr, "compositor_keys: not a key, or too many: %s\n", name);
            return 2;
        }
        ++count;
    }
    g_free(names);

    GError* error = NULL;
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, NULL, &error);
    if (!bus) {
        fprintf(stderr, "compositor_keys: no session bus: %s\n", error->message);
        return 1;
    }
    GVariant* created = Call(bus, "/org/gnome/Mutter/RemoteDesktop", MUTTER_REMOTE_DESKTOP, "CreateSession", NULL,
                             G_VARIANT_TYPE("(o)"));
    if (!created) return 1;
    const char* session = NULL;
    g_variant_get(created, "(&o)", &session);
    GVariant* started = Call(bus, session, MUTTER_REMOTE_DESKTOP ".Session", "Start", NULL, NULL);
    if (!started) return 1;
    g_variant_unref(started);

    int sent = 1;
    for (int i = 0; i < count && sent; ++i) sent = Press(bus, session, keys[i], TRUE);
    for (int i = count - 1; i >= 0; --i) sent = Press(bus, session, keys[i], FALSE) && sent;
    GVariant* stopped = Call(bus, session, MUTTER_REMOTE_DESKTOP ".Session", "Stop", NULL, NULL);
    if (stopped) g_variant_unref(stopped);
    g_variant_unref(created);
    g_object_unref(bus);
    return sent ? 0 : 1;
}
