"""A stand-in for the desktop's notification server (org.freedesktop.Notifications) on the
test desktop's session bus. Each Notify call is printed as one JSON line; a line "invoke ID"
on its input sends ActionInvoked(ID, "default"), as a click on the notification does."""

import json
import sys

from gi.repository import Gio, GLib

XML = '''<node><interface name="org.freedesktop.Notifications">
<method name="Notify"><arg type="s" direction="in"/><arg type="u" direction="in"/><arg type="s" direction="in"/>
<arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="as" direction="in"/>
<arg type="a{sv}" direction="in"/><arg type="i" direction="in"/><arg type="u" direction="out"/></method>
<method name="CloseNotification"><arg type="u" direction="in"/></method>
<method name="GetCapabilities"><arg type="as" direction="out"/></method>
<method name="GetServerInformation"><arg type="s" direction="out"/><arg type="s" direction="out"/>
<arg type="s" direction="out"/><arg type="s" direction="out"/></method>
<signal name="ActionInvoked"><arg type="u"/><arg type="s"/></signal>
<signal name="NotificationClosed"><arg type="u"/><arg type="u"/></signal>
</interface></node>'''

state = {'next': 1}
bus = Gio.DBusConnection.new_for_address_sync(
    sys.argv[1], Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION,
    None, None)


def on_call(connection, sender, path, interface, method, params, invocation):
    if method == 'Notify':
        app, replaces, icon, summary, body, actions, hints, timeout = params.unpack()
        number = replaces or state['next']
        if not replaces:
            state['next'] += 1
        print(json.dumps({'id': number, 'replaces': replaces, 'summary': summary, 'body': body,
                          'actions': actions}), flush=True)
        invocation.return_value(GLib.Variant('(u)', (number,)))
    elif method == 'GetCapabilities':
        invocation.return_value(GLib.Variant('(as)', (['actions', 'body'],)))
    elif method == 'GetServerInformation':
        invocation.return_value(GLib.Variant('(ssss)', ('fake', 'vimek-tests', '1', '1.2')))
    else:
        invocation.return_value(None)


node = Gio.DBusNodeInfo.new_for_xml(XML)
bus.register_object('/org/freedesktop/Notifications', node.interfaces[0], on_call, None, None)


def on_input(channel, condition):
    line = channel.readline()
    if not line:
        loop.quit()
        return False
    words = line.split()
    if len(words) == 2 and words[0] == 'invoke':
        bus.emit_signal(None, '/org/freedesktop/Notifications', 'org.freedesktop.Notifications', 'ActionInvoked',
                        GLib.Variant('(us)', (int(words[1]), 'default')))
    return True


def on_name(*_):
    print(json.dumps({'ready': True}), flush=True)


Gio.bus_own_name_on_connection(bus, 'org.freedesktop.Notifications', Gio.BusNameOwnerFlags.NONE, on_name, None)
loop = GLib.MainLoop()
GLib.io_add_watch(GLib.IOChannel.unix_new(sys.stdin.fileno()), GLib.PRIORITY_DEFAULT, GLib.IO_IN | GLib.IO_HUP, on_input)
loop.run()
