#!/usr/bin/python3
# mutagen's save of a changed title into a 10 MB file, in the shapes
# tag_save_bench uses: a tag with 4096 bytes of padding (room for the change)
# and one without padding, whose new title is over 4 KB so the tag must grow.
# Prints "room <median ms>" and "noroom <median ms>".
#   bench/mutagen_save.py [MEGABYTES] [RUNS]
import os, statistics, struct, sys, tempfile, time
from mutagen.id3 import ID3, TIT2

megabytes = int(sys.argv[1]) if len(sys.argv) > 1 else 10
runs = int(sys.argv[2]) if len(sys.argv) > 2 else 9

def syncsafe(n): return bytes([(n >> 21) & 0x7F, (n >> 14) & 0x7F, (n >> 7) & 0x7F, n & 0x7F])

def make(path, padding):
    frame = b'TIT2' + struct.pack('>IH', 10, 0) + b'\0Old title'
    body = frame + bytes(padding)
    with open(path, 'wb') as f:
        f.write(b'ID3\3\0\0' + syncsafe(len(body)) + body)
        chunk = b'\xE3' * (1 << 20)
        for _ in range(megabytes):
            f.write(chunk)

def save(path, title):
    tag = ID3(path)
    tag.add(TIT2(encoding=0, text=title))
    tag.save(path, v2_version=3)  # as Velkaro writes: ID3v2.3

folder = tempfile.mkdtemp(prefix='velkaro-mutagen-')
path = os.path.join(folder, 'song.mp3')
try:
    for name, padding in (('room', 4096), ('noroom', 0)):
        times = []
        make(path, padding)
        for n in range(runs):
            if not padding:
                make(path, 0)
            title = 'Title %d' % (n % 10) if padding else 't' * (4096 + 1024 * (n % 2))
            start = time.perf_counter()
            save(path, title)
            times.append((time.perf_counter() - start) * 1000)
        print(name, '%.3f' % statistics.median(times))
finally:
    for f in os.listdir(folder):
        os.remove(os.path.join(folder, f))
    os.rmdir(folder)
