'''A stand-in for fprintd, the fingerprint service, for python3-dbusmock.

Parameters (JSON):
  reader  -- whether a fingerprint reader is present (default true)
  fingers -- the user's enrolled fingers (default ["right-index-finger"])
  verify  -- what a verification reports: "verify-match", "verify-no-match", ...; "" reports
             nothing, like a reader nobody touches (default "verify-match")
'''

import dbus

BUS_NAME = 'net.reactivated.Fprint'
MAIN_OBJ = '/net/reactivated/Fprint/Manager'
MAIN_IFACE = 'net.reactivated.Fprint.Manager'
SYSTEM_BUS = True

DEVICE_PATH = '/net/reactivated/Fprint/Device/0'
DEVICE_IFACE = 'net.reactivated.Fprint.Device'


def load(mock, parameters):
    if not parameters.get('reader', True):
        mock.AddMethod(MAIN_IFACE, 'GetDevices', '', 'ao', 'ret = dbus.Array([], signature="o")')
        mock.AddMethod(MAIN_IFACE, 'GetDefaultDevice', '', 'o',
                       'raise dbus.exceptions.DBusException("No devices available", '
                       'name="net.reactivated.Fprint.Error.NoSuchDevice")')
        return

    fingers = parameters.get('fingers', ['right-index-finger'])
    verify = parameters.get('verify', 'verify-match')
    mock.AddMethod(MAIN_IFACE, 'GetDevices', '', 'ao', f'ret = [dbus.ObjectPath("{DEVICE_PATH}")]')
    mock.AddMethod(MAIN_IFACE, 'GetDefaultDevice', '', 'o', f'ret = dbus.ObjectPath("{DEVICE_PATH}")')

    if fingers:
        list_fingers = f'ret = {fingers!r}'
    else:
        list_fingers = ('raise dbus.exceptions.DBusException("No fingerprints enrolled", '
                        'name="net.reactivated.Fprint.Error.NoEnrolledPrints")')
    if not fingers:
        verify_start = ('raise dbus.exceptions.DBusException("No fingerprints enrolled", '
                        'name="net.reactivated.Fprint.Error.NoEnrolledPrints")')
    elif verify:
        # A retry first, as a real reader sends when a finger slips, then the outcome.
        verify_start = (f'self.EmitSignal("{DEVICE_IFACE}", "VerifyStatus", "sb", ["verify-retry-scan", False]); '
                        f'self.EmitSignal("{DEVICE_IFACE}", "VerifyStatus", "sb", ["{verify}", True])')
    else:
        verify_start = ''
    mock.AddObject(DEVICE_PATH, DEVICE_IFACE, {'name': 'Stand-in reader', 'scan-type': 'press'}, [
        ('ListEnrolledFingers', 's', 'as', list_fingers),
        ('Claim', 's', '', ''),
        ('Release', '', '', ''),
        ('VerifyStart', 's', '', verify_start),
        ('VerifyStop', '', '', ''),
    ])
