#!/usr/bin/python3
"""A Modbus server on a serial device, for tests against the simulator's
Modbus driver modules. The protocol side (framing, decoding, function
handling, exception replies) is pymodbus's; this script only feeds it the
line's bytes, so it needs nothing beyond pymodbus and the standard library.

Usage:
    /usr/bin/python3 modbus_server.py --port DEVICE --framer rtu|ascii --unit N
                                      [--init INIT.json] [--dump DUMP.json] [--size N]

INIT.json gives the starting memory, 0-based protocol addresses as string
keys, every address not listed is 0:
    {"coils": {"0": 1}, "discrete": {"5": 1}, "input": {"10": 123}, "holding": {"100": 300}}
DUMP.json is rewritten (atomically, by rename) after every request that
changed memory, in the same format, listing every non-zero value; it is also
written once at start. Each area holds N addresses (--size, 65536 unless
given); a range past address N - 1 gets the exception reply "illegal data
address". Requests for
other units get no reply. The line is opened raw at 9600 8N1 (the speed
does not matter on a pseudo-terminal). "ready" is printed on stdout once the
device is open. Runs until killed.
"""

import argparse
import json
import os
import sys
import termios
import tty

from pymodbus.datastore import ModbusSequentialDataBlock, ModbusServerContext, ModbusSlaveContext
from pymodbus.factory import ServerDecoder
from pymodbus.transaction import ModbusAsciiFramer, ModbusRtuFramer

AREAS = {"coils": "co", "discrete": "di", "input": "ir", "holding": "hr"}
SIZE = 0x10000


class WatchedBlock(ModbusSequentialDataBlock):
    """A full-size block that tells the server when a write changed it."""

    def __init__(self, values, changed):
        super().__init__(0, values)
        self._changed = changed

    def setValues(self, address, values):  # noqa: N802 (pymodbus's name)
        if not isinstance(values, list):
            values = [values]
        before = self.getValues(address, len(values))
        super().setValues(address, values)
        if before != list(values):
            self._changed()


def load_init(path):
    memory = {area: [0] * SIZE for area in AREAS}
    if path:
        with open(path, encoding="utf-8") as f:
            init = json.load(f)
        for area, values in init.items():
            for address, value in values.items():
                if int(address) < SIZE:
                    memory[area][int(address)] = int(value)
    return memory


def write_dump(path, blocks):
    if not path:
        return
    dump = {}
    for area, block in blocks.items():
        values = block.getValues(0, SIZE)
        dump[area] = {str(a): int(v) for a, v in enumerate(values) if v}
    temp = path + ".tmp"
    with open(temp, "w", encoding="utf-8") as f:
        json.dump(dump, f, sort_keys=True)
    os.replace(temp, path)


def open_raw(device):
    fd = os.open(device, os.O_RDWR | os.O_NOCTTY)
    tty.setraw(fd)
    attrs = termios.tcgetattr(fd)
    attrs[4] = attrs[5] = termios.B9600
    termios.tcsetattr(fd, termios.TCSANOW, attrs)
    # What was sent to the line while no server ran is not for this one.
    termios.tcflush(fd, termios.TCIFLUSH)
    return fd


def main():
    global SIZE  # noqa: PLW0603 (the size of every area, set once here)
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--port", required=True)
    parser.add_argument("--framer", choices=["rtu", "ascii"], required=True)
    parser.add_argument("--unit", type=int, default=1)
    parser.add_argument("--init")
    parser.add_argument("--dump")
    parser.add_argument("--size", type=int, default=SIZE)
    args = parser.parse_args()
    SIZE = max(1, min(args.size, 0x10000))

    memory = load_init(args.init)
    blocks = {}
    changed = lambda: write_dump(args.dump, blocks)  # noqa: E731
    for area in AREAS:
        blocks[area] = WatchedBlock(memory[area], changed)
    slave = ModbusSlaveContext(zero_mode=True, **{AREAS[a]: b for a, b in blocks.items()})
    context = ModbusServerContext(slaves={args.unit: slave}, single=False)
    framer_class = ModbusAsciiFramer if args.framer == "ascii" else ModbusRtuFramer
    framer = framer_class(ServerDecoder())
    write_dump(args.dump, blocks)

    fd = open_raw(args.port)
    print("ready", flush=True)

    def execute(request):
        response = request.execute(context[request.unit_id])
        response.transaction_id = request.transaction_id
        response.unit_id = request.unit_id
        if response.should_respond:
            os.write(fd, framer.buildPacket(response))

    while True:
        data = os.read(fd, 512)
        if not data:
            return 1
        try:
            framer.processIncomingPacket(data, execute, unit=[args.unit], single=False)
        except Exception as error:  # a broken frame: start over with the next one
            print(f"modbus_server: {error}", file=sys.stderr, flush=True)
            framer.resetFrame()


if __name__ == "__main__":
    sys.exit(main())
