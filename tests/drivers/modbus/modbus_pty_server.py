#!/usr/bin/python3
"""Starts a pseudo-terminal pair (socat) with a Modbus server on one end and
prints the other end, the device path to give the simulator's Modbus driver
module (OnlineCommopen, or Designer's port setting). Parity none: a
pseudo-terminal refuses parity.

Usage:
    /usr/bin/python3 modbus_pty_server.py --framer rtu|ascii --unit N
        [--init INIT.json] [--dump DUMP.json] [--size N] [--dir DIR] [--rtu-server PATH]

  --init, --dump  the server's memory files (see modbus_server.py)
  --size          addresses per area (65536 unless given)
  --dir           where the two device links go (DIR/designer, DIR/server) and
                  the logs (socat.log, server.log); default a new temporary folder
  --rtu-server    the libmodbus RTU server (zd740_modbus_rtu_server, built
                  into the build folder's tests/bin); the environment variable
                  ZD740_MODBUS_RTU_SERVER does the same. Without it an RTU
                  server is pymodbus's, as an ASCII server always is.

Stdout: the Designer-side device path as the first line, once the server
has opened its end. Then it runs until SIGTERM or SIGINT, which end socat and
the server. SIGUSR1 stops the server (the line stays) and prints "paused";
SIGUSR2 starts it again, from DUMP.json when there is one (so memory
survives), else from INIT.json, and prints "resumed" once it is ready.

Example:
    exec 3< <(/usr/bin/python3 modbus_pty_server.py --framer ascii --unit 1 --dump /tmp/d.json)
    read -r DEVICE <&3        # e.g. /tmp/zd740-modbus-xyz/designer
"""

import argparse
import ctypes
import os
import signal
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
SIGNALS = {signal.SIGTERM, signal.SIGINT, signal.SIGUSR1, signal.SIGUSR2}
PR_SET_PDEATHSIG = 1


def child_setup():
    # Children get the signals back and end with this helper.
    signal.pthread_sigmask(signal.SIG_SETMASK, set())
    ctypes.CDLL(None).prctl(PR_SET_PDEATHSIG, signal.SIGTERM)


def wait_for(check, seconds, what):
    deadline = time.monotonic() + seconds
    while not check():
        if time.monotonic() > deadline:
            sys.exit(f"modbus_pty_server: {what}")
        time.sleep(0.02)


def start_socat(folder):
    designer = os.path.join(folder, "designer")
    server = os.path.join(folder, "server")
    for link in (designer, server):
        if os.path.lexists(link):
            os.unlink(link)
    log = open(os.path.join(folder, "socat.log"), "ab")
    socat = subprocess.Popen(
        ["socat", "-d", "-d", f"pty,raw,echo=0,link={designer}", f"pty,raw,echo=0,link={server}"],
        stdin=subprocess.DEVNULL, stdout=log, stderr=log, preexec_fn=child_setup)
    wait_for(lambda: os.path.exists(designer) and os.path.exists(server), 10, "socat made no pseudo-terminals")
    return socat, designer, server


def start_server(args, device, init):
    if args.framer == "rtu" and args.rtu_server:
        command = [args.rtu_server]
    else:
        command = [sys.executable, os.path.join(HERE, "modbus_server.py"), "--framer", args.framer]
    command += ["--port", device, "--unit", str(args.unit)]
    if init:
        command += ["--init", init]
    if args.dump:
        command += ["--dump", args.dump]
    if args.size:
        command += ["--size", str(args.size)]
    log = open(os.path.join(args.dir, "server.log"), "ab")
    server = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=log,
                              preexec_fn=child_setup)
    if server.stdout.readline().strip() != b"ready":
        sys.exit("modbus_pty_server: the server did not start; see " + log.name)
    return server


def stop(process):
    if process and process.poll() is None:
        process.terminate()
        try:
            process.wait(5)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--framer", choices=["rtu", "ascii"], required=True)
    parser.add_argument("--unit", type=int, default=1)
    parser.add_argument("--init")
    parser.add_argument("--dump")
    parser.add_argument("--size", type=int)
    parser.add_argument("--dir")
    parser.add_argument("--rtu-server", default=os.environ.get("ZD740_MODBUS_RTU_SERVER"))
    args = parser.parse_args()
    args.dir = os.path.abspath(args.dir or tempfile.mkdtemp(prefix="zd740-modbus-"))
    os.makedirs(args.dir, exist_ok=True)
    if args.dump:
        args.dump = os.path.abspath(args.dump)
        if os.path.exists(args.dump):
            os.unlink(args.dump)

    signal.pthread_sigmask(signal.SIG_BLOCK, SIGNALS)
    socat, designer, device = start_socat(args.dir)
    server = start_server(args, device, args.init)
    print(designer, flush=True)
    while True:
        received = signal.sigwait(SIGNALS)
        if received == signal.SIGUSR1:
            stop(server)
            server = None
            print("paused", flush=True)
        elif received == signal.SIGUSR2:
            if server is None:
                from_dump = args.dump and os.path.exists(args.dump)
                server = start_server(args, device, args.dump if from_dump else args.init)
            print("resumed", flush=True)
        else:
            stop(server)
            stop(socat)
            return 0


if __name__ == "__main__":
    sys.exit(main())
