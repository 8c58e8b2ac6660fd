#!/usr/bin/python3
"""An X display that hangs up on its first clients, as a busy server now and then does, and
serves the rest through a real one.

    dropping_display.py REAL PROXY DROPS

Listens on display PROXY (its abstract socket, the one X clients try first), closes the
first DROPS connections at once and passes every later one, file descriptors included, to
display REAL. Prints "listening" once it listens, and a line for every client."""
import array
import os
import selectors
import socket
import sys

real, proxy, drops = sys.argv[1], sys.argv[2], int(sys.argv[3])
listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
listener.bind(f"\0/tmp/.X11-unix/X{proxy}")
listener.listen(16)
print("listening", flush=True)

sel = selectors.DefaultSelector()
sel.register(listener, selectors.EVENT_READ)
peers = {}
clients = 0
FDS = socket.CMSG_SPACE(64 * array.array("i").itemsize)


def close(sock):
    other = peers.pop(sock, None)
    for s in (sock, other):
        if s is not None:
            sel.unregister(s)
            s.close()
            peers.pop(s, None)


while True:
    for key, _ in sel.select():
        sock = key.fileobj
        if sock is listener:
            client, _ = listener.accept()
            clients += 1
            if clients <= drops:
                print(f"client {clients}: hung up", flush=True)
                client.close()
                continue
            server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
            server.connect(f"\0/tmp/.X11-unix/X{real}")
            print(f"client {clients}: served", flush=True)
            peers[client], peers[server] = server, client
            sel.register(client, selectors.EVENT_READ)
            sel.register(server, selectors.EVENT_READ)
            continue
        if sock not in peers:
            continue
        try:
            data, anc, _, _ = sock.recvmsg(65536, FDS)
        except OSError:
            close(sock)
            continue
        if not data:
            close(sock)
            continue
        fds = array.array("i")
        for level, kind, payload in anc:
            if level == socket.SOL_SOCKET and kind == socket.SCM_RIGHTS:
                fds.frombytes(payload[: len(payload) - len(payload) % fds.itemsize])
        try:
            peers[sock].sendmsg([data], [(socket.SOL_SOCKET, socket.SCM_RIGHTS, fds)] if fds else [])
        except OSError:
            close(sock)
        for fd in fds:
            os.close(fd)
