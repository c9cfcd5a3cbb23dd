"""What the end-to-end tests hand the program: contact records as the group
files hold them, and a modem on a pseudo-terminal."""

import os
import struct
import threading

RECORD = 4784
WHITE = 0x00FFFFFF


def field(text):
    """A text field of a record: 60 bytes, blank-padded."""
    return text.encode("cp1252").ljust(60, b" ")


def record(colour=WHITE, name="", number="", email="", extras=()):
    """One contact record; `extras` is a list of (colour, name, number, e-mail)."""
    extras = list(extras) + [(WHITE, "", "", "")] * (25 - len(extras))
    data = struct.pack("<i", colour) + field(name) + field(number) + field(email)
    data += b"".join(struct.pack("<i", e[0]) for e in extras)
    for i in (1, 2, 3):
        data += b"".join(field(e[i]) for e in extras)
    assert len(data) == RECORD
    return data


class PtyModem:
    """Answers OK to every AT command and records the command lines."""

    def __init__(self):
        self.master, self.slave = os.openpty()
        self.device = os.ttyname(self.slave)
        self.commands = []
        self.thread = threading.Thread(target=self.serve, daemon=True)
        self.thread.start()

    def serve(self):
        line = b""
        while True:
            try:
                data = os.read(self.master, 256)
            except OSError:
                return
            if not data:
                return
            for byte in data:
                if byte in (13, 10):
                    if line:
                        self.commands.append(line.decode("latin-1"))
                        if line.upper().startswith(b"AT"):
                            os.write(self.master, b"\r\nOK\r\n")
                    line = b""
                else:
                    line += bytes([byte])

    def close(self):
        os.close(self.master)
        os.close(self.slave)
