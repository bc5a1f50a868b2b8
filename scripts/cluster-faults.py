#!/usr/bin/env python3
"""Fault run against scripts/cluster.sh: a stream of saves through nginx while one instance is killed
with SIGKILL, then PostgreSQL is restarted. Prints how many saves were acknowledged, refused (503) or
failed, and checks that every acknowledged save is there afterwards.
   scripts/cluster-faults.py CLUSTER_DIR [ADDRESS]"""
import json
import os
import signal
import subprocess
import sys
import threading
import time
import urllib.error
import urllib.parse
import urllib.request

folder = sys.argv[1]
address = sys.argv[2] if len(sys.argv) > 2 else "http://127.0.0.1:8090"
players, saves_each = 16, 400


def post(path, fields):
    data = urllib.parse.urlencode(fields).encode()
    try:
        with urllib.request.urlopen(address + path, data, timeout=20) as reply:
            return reply.status, json.loads(reply.read())
    except urllib.error.HTTPError as error:
        return error.code, {"retry_after": error.headers.get("Retry-After")}
    except Exception:
        return 0, {}


ids = [post("/User/Register", {"language": "Japanese", "appVer": "1.0.0", "model": "Fault"})[1]["user"]["generateId"]
       for _ in range(players)]
acked = {gid: -1 for gid in ids}
counts = {"acknowledged": 0, "503": 0, "503 without Retry-After": 0, "other failures": 0}
lock = threading.Lock()


def saver(gid):
    for k in range(saves_each):
        status, body = post("/Save/Save", {"generate_id": gid, "diamond": "1", "stage": "1", "name": "n",
                                           "data": str(k), "star": "1", "unlock_stage": "1"})
        with lock:
            if status == 200 and body.get("eof") and not body.get("error"):
                counts["acknowledged"] += 1
                acked[gid] = k
            elif status == 503:
                counts["503"] += 1
                if not body.get("retry_after"):
                    counts["503 without Retry-After"] += 1
            else:
                counts["other failures"] += 1
        if status == 503:
            time.sleep(0.2)
        time.sleep(0.01)


threads = [threading.Thread(target=saver, args=(gid,)) for gid in ids]
for thread in threads:
    thread.start()
time.sleep(1.5)
victim = int(open(os.path.join(folder, "instance2.pid")).read())
os.kill(victim, signal.SIGKILL)
print(f"killed instance 2 (pid {victim}) with SIGKILL")
time.sleep(1.5)
info = open(os.path.join(folder, "postgres.txt")).read().split("\n")[0]
owner = ["runuser", "-u", "bwtest", "--"] if os.getuid() == 0 else []
subprocess.run(owner + ["/usr/lib/postgresql/15/bin/pg_ctl", "-D", info + "/data", "-m", "fast", "-w", "restart"],
               check=True, stdout=subprocess.DEVNULL)
print("restarted PostgreSQL")
for thread in threads:
    thread.join()
lost = 0
for gid in ids:
    for attempt in range(10):
        status, body = post("/Save/Restore", {"generate_id": gid})
        if status != 503:
            break
        time.sleep(0.5)
    if status != 200 or int(body.get("data", -1)) < acked[gid]:
        lost += 1
print(json.dumps({**counts, "attempted": players * saves_each, "acknowledged saves lost": lost}))
sys.exit(1 if lost else 0)
